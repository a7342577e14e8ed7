#pragma once

#include <Qt>

class QBoxLayout;
class QLayout;
class QWidget;

// Empty space around a widget, in pixels.
struct Pad {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

inline Pad pad(int x, int y) {
    return {x, y, x, y};
}

// A layout holding `widget` with `space` around it, placed by `alignment` within
// whatever room its cell has; centred by default, as a widget without sticky sides.
QLayout *padded(QWidget *widget, Pad space, Qt::Alignment alignment = Qt::AlignCenter);

// A frame that lines up its children left to right (or top to bottom), just
// large enough for them and their space.
QWidget *make_frame(QWidget *parent, Qt::Orientation orientation, const char *name);
void add_to_frame(QWidget *frame, QWidget *child, Pad space);
