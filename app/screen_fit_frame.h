#pragma once

// The frame that the system draws round the window, as the fit to the screen
// measures it. Each platform has its own way to know it.

#include <QMargins>

class QWidget;

// How far the frame, title bar included, reaches beyond the window's contents on
// each side, in the window's logical pixels, rounded up: under Wine at 150 %, a
// frame of 5 device pixels at the sides and the bottom and 33 at the top gives
// (4, 22, 4, 4).
QMargins system_frame(const QWidget &window);
