#pragma once

#include <QPixmap>
#include <QString>

struct VehicleLists;

// The most rows that moves bring the layout list to; a load may leave it fuller.
inline constexpr int MAX_LEFT = 250;

// Moves the rows selected in the layout list into the display-case list, top to
// bottom, writing each vehicle's new location code to its file before its row
// moves. Stops at the first vehicle whose file cannot be rewritten.
void move_right(VehicleLists &lists);

// The same from the display-case list into the layout list, while the layout list
// holds fewer than MAX_LEFT rows.
void move_left(VehicleLists &lists);

// A black arrow on a transparent `size` × `size` square, pointing "right" or
// "left"; any other direction gives the empty square.
QPixmap create_arrow_image(int size = 48, const QString &direction = QStringLiteral("right"));
