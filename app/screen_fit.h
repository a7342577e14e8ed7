#pragma once

#include <QSize>

struct App;
class QWidget;

// What the window's screen leaves for the window's contents: the screen's
// available area (without the task bar) less the window's whole frame, title bar
// included, as the system draws it.
QSize room_on_screen(const QWidget &window);

// Fits the window to its screen after its texts changed: each list as many rows
// as the screen has room for, the project path no wider than that room, and the
// window at its natural size. A window that lay inside the screen, frame and
// all, stays inside.
void fit_to_screen(App &app);

// Once, at the end of start-up: fits the window to its screen again whenever it
// is shown, moves to another screen, or that screen's work area or scale changes,
// and shows the flags made for the device pixel ratio of the screen it is on.
void keep_on_screen(App &app);
