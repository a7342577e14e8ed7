#pragma once

#include <vector>

class QTreeView;

// A list's selection as one flag per row, for the operations that take many rows
// out of a list: they drop the selection in one step first, as every row that
// leaves with it in place would make Qt walk all the selection's ranges, and
// give it back in one step afterwards.

// Whether each top-level row is selected and shown, read from the selection's
// ranges at once rather than row by row. A row the filter hides does not count:
// what is done with the selected rows is done with those the user sees.
std::vector<bool> selected_rows(const QTreeView *tree);

// Adds the flagged rows, whole rows, to the selection, each run of neighbouring
// rows as one range.
void select_rows(QTreeView *tree, const std::vector<bool> &selected);
