#pragma once

#include <QString>

class QTreeView;

// Sorts the list on the column "#0" (the ID column) or one of the data columns,
// ascending or, with `reverse`, descending. By numeric value when every key is a
// whole number, else by text in code point order; stable in both directions, so
// equal keys keep their order. Rows keep their selection. The heading's next
// click then sorts the other way, and the heading shows the sort indicator in the
// direction of this sort, the other headings none.
void sort_column(QTreeView *tree, const QString &col, bool reverse);

// Takes the sort indicator off the list's headings, as for rows in load order.
void clear_sort_indicator(QTreeView *tree);

// Makes every heading of the list sort it on a click, ascending first.
void connect_sort_headings(QTreeView *tree);
