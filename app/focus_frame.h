#pragma once

class QAbstractButton;

// Draws a frame in the highlight colour around the button while it has the focus
// and the keyboard has moved the focus in its window, as the styles mark a focused
// button after a Tab: a flat button that shows only an image shows no focus of its
// own in Qt's styles, or a dotted line over its image.
void show_keyboard_focus(QAbstractButton *button);
