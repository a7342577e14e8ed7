#pragma once

class QTreeView;
struct VehicleLists;

// Moves the rows selected in the layout list into the display-case list, in the
// order they stand, writing the vehicles' new location code to their files before
// their rows move: each file once, for all its rows, the files in the order of
// their first rows. Stops at the first file that cannot be rewritten: its rows and
// those of the files after it stay.
void move_right(VehicleLists &lists);

// The same from the display-case list into the layout list, while the layout list
// holds fewer than MAX_LEFT rows.
void move_left(VehicleLists &lists);

// Moves the rows selected in `from`, one of the two lists, into the other: what
// the arrow toward the other list does. The arrows, a drag onto the other list
// and a double-click all move through here.
void move_selected_rows(VehicleLists &lists, const QTreeView *from);

// Whether that would move a row now: one is selected in `from`, and the other
// list has room for it.
bool would_move_rows(const VehicleLists &lists, const QTreeView *from);

// Moves the row at `row` of `from` alone into the other list, as if it were the
// only selected row of its list; it stays the only selected one if it cannot move.
void move_row(VehicleLists &lists, QTreeView *from, int row);
