#pragma once

// The screens of the offscreen platform, set through its configuration, for tests
// of the window on screens of many sizes and scales. Qt scales each screen by
// its logical DPI over 96, and every screen once more by QT_SCALE_FACTOR when
// that is set.

#include <QList>
#include <QRect>
#include <QString>

class QScreen;

// A screen: its name, its place and size in device pixels, and its scale.
struct ScreenSpec {
    QString name;
    QRect geometry;
    int scale_percent = 100;
};

// The scale Qt gives every screen besides the screen's own.
qreal scale_factor();

// Whether the platform lets a test give it screens: only the offscreen one does.
bool screens_can_be_set();

// Gives the platform these screens, the first one primary, and waits until Qt
// has taken them over; false when it did not.
bool set_screens(const QList<ScreenSpec> &screens);

// The screen of that name, or none.
QScreen *screen_named(const QString &name);
