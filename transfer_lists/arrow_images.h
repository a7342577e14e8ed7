#pragma once

#include <QPixmap>

// Where an arrow between the two lists points: toward the list it moves to.
enum class ArrowDirection { left, right };

// A black arrow on a transparent `size` × `size` square: a shaft of width
// max(2, size / 12) from 0.2 to 0.8 of the width at half height, and a head from
// 0.7 to 0.9. At 48: the shaft 4 wide from (9.6, 24) to (38.4, 24), the head
// (33.6, 16.8), (33.6, 31.2), (43.2, 24); the left arrow is its mirror image.
QPixmap create_arrow_image(int size = 48, ArrowDirection direction = ArrowDirection::right);

// The same arrow bent back on itself, pointing down at its left end: taking the
// last move back.
QPixmap create_undo_image(int size = 48);
