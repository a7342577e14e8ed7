#pragma once

#include <QString>

class QMimeData;
class QTreeView;
struct VehicleLists;

// The type of a drag of rows between the two lists.
inline const QString row_drag_type = QStringLiteral("application/x-vitrine-vehicle-rows");

// Lets the user drag the selected rows of either list onto the other, which
// moves them as the arrow toward that list does (move_selected_rows). While a drop
// would move a row, the target list takes the drag and shows its marker, the
// child "drop_marker"; it refuses a drag onto the list it came from, into a full
// layout list, from another program and of files. The lists' own drag and drop
// stays off, so rows change lists only through the move. A double-click with the
// left button moves the row alone (move_row). Once per window, after both lists
// are set up.
void connect_drag_moves(VehicleLists &lists);

// What a drag of the rows selected in `source`, one of the two lists, carries:
// this process and the list, so that a drop tells a drag of this window's rows
// from any other. The rows themselves are the list's selection at the drop, which
// a drag leaves as it is.
QMimeData *row_drag_data(const VehicleLists &lists, const QTreeView *source);
