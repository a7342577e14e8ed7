#pragma once

#include <QString>

class QTreeView;

// Sorts the list on the column "#0" (the ID column) or one of the data columns,
// ascending or, with `reverse`, descending. By numeric value when every key is a
// whole number, else by text in code point order; stable in both directions, so
// equal keys keep their order. Rows keep their selection. The heading's next
// click then sorts the other way.
void sort_column(QTreeView *tree, const QString &col, bool reverse);

// Makes every heading of the list sort it on a click, ascending first.
void connect_sort_headings(QTreeView *tree);
