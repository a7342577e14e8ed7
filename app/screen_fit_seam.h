#pragma once

#include <QMargins>
#include <functional>

class QWidget;

// Test seam, unset in the program: the fit to the screen takes the window's frame
// (as system_frame gives it) from the hook, so that a test can give the windows
// of the offscreen platform, which have none, the frame of a system.
void set_window_frame(std::function<QMargins(const QWidget &window)> frame);
