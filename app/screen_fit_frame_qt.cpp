// Elsewhere than on Windows, the platform tells Qt the frame's margins.

#include "screen_fit_frame.h"

#include <QWidget>
#include <QWindow>

QMargins system_frame(const QWidget &window) {
    const QWindow *handle = window.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}
