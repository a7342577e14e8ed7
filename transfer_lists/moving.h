#pragma once

class QTreeView;
struct VehicleLists;

// Moves the rows selected in the layout list into the display-case list, in the
// order they stand, writing the vehicles' new location code to their files before
// their rows move: each file once, for all its rows, the files in the order of
// their first rows, on the lists' move threads. Returns at once; the rows move
// when the files are written. Stops at the first file that cannot be rewritten:
// its rows and those of the files after it stay, selected.
void move_right(VehicleLists &lists);

// The same from the display-case list into the layout list, for as many of the
// topmost selected rows as bring the layout list to MAX_LEFT rows; when the limit
// keeps any from moving, move_limited tells so once the others have moved.
void move_left(VehicleLists &lists);

// Moves the rows selected in `from`, one of the two lists, into the other: what
// the arrow toward the other list does. The arrows, a drag onto the other list
// and a double-click all move through here. While a move runs, nothing moves.
void move_selected_rows(VehicleLists &lists, const QTreeView *from);

// Whether that would move a row now: one is selected in `from`, and the other
// list has room for it.
bool would_move_rows(const VehicleLists &lists, const QTreeView *from);

// Moves the row at `row` of `from` alone into the other list, as if it were the
// only selected row of its list; it stays the only selected one if it cannot move.
void move_row(VehicleLists &lists, QTreeView *from, int row);

// Whether a move can be taken back: one has moved rows since the last load.
bool can_take_back(const VehicleLists &lists);

// Takes the latest move not yet taken back back, as a move of its own: each of its
// rows still in the list it went to is written back to the code it had, with the
// same safety and the layout list's limit, and returns to the list it came from,
// at the place it stood there if that list has not been sorted or loaded since,
// else at its end. A vehicle that another program has given another code since,
// or whose row is gone, is left as it is (take_back_refused). The rows that a
// failure, a cancel or the limit kept back stay to be taken back by the next call,
// and are the ones left selected in the list they went to.
void take_back_move(VehicleLists &lists);

// Whether a move is writing its files, or its rows are still to move.
bool move_running(const VehicleLists &lists);

// Stops the running move after the file being written: the rows of the files
// written move, the others stay selected.
void cancel_move(VehicleLists &lists);
