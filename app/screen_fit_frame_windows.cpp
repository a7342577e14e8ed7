// The frame on Windows, from the window's own rectangle. Qt's frame margins
// there leave out the borders at the sides and the bottom, which Windows 10 and
// 11 draw invisible (they only take the mouse for resizing) but Wine draws as a
// visible border. The window's rectangle holds them: counting them keeps the
// window inside the work area under both, at the cost of a few pixels of room
// on Windows.

#include "screen_fit_frame.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <windows.h>

QMargins system_frame(const QWidget &window) {
    const QWindow *handle = window.windowHandle();
    const QMargins qt_margins = handle ? handle->frameMargins() : QMargins();
    // Under another platform plugin, such as the tests' offscreen one, the window
    // has no window of the system's. A minimized one has no contents to measure.
    const auto hwnd = reinterpret_cast<HWND>(window.internalWinId());
    if (QGuiApplication::platformName() != QLatin1String("windows") || !hwnd || IsIconic(hwnd))
        return qt_margins;
    RECT outer;
    RECT contents;
    POINT origin{0, 0};
    if (!GetWindowRect(hwnd, &outer) || !GetClientRect(hwnd, &contents) ||
        !ClientToScreen(hwnd, &origin))
        return qt_margins;
    // The program is aware of each monitor's DPI: the system measures in device pixels.
    const qreal ratio = window.devicePixelRatioF();
    const auto logical = [ratio](LONG pixels) { return int(std::ceil(pixels / ratio)); };
    return QMargins(logical(origin.x - outer.left), logical(origin.y - outer.top),
                    logical(outer.right - origin.x - contents.right),
                    logical(outer.bottom - origin.y - contents.bottom));
}
