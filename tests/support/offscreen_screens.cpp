/*
 * Replaces the offscreen platform's screens while the test runs. set_screens describes them in
 * JSON, hands that to a function the platform offers by name, and then polls until Qt's own screen
 * list matches. Call it only after screens_can_be_set has returned true, as it uses that function
 * directly.
 */
#include "offscreen_screens.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QScreen>
#include <QTest>
#include <qpa/qplatformnativeinterface.h>

using namespace Qt::StringLiterals;

namespace {

// The offscreen platform's entry for a new configuration of its screens.
using SetConfiguration = void (*)(const QJsonObject &, QPlatformNativeInterface *);

// The lookup yields an untyped pointer, so SetConfiguration must match the platform's own
// signature; the compiler cannot check it.
SetConfiguration set_configuration() {
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    return native ? reinterpret_cast<SetConfiguration>(
                        native->nativeResourceForIntegration("setConfiguration"))
                  : nullptr;
}

} // namespace

qreal scale_factor() {
    bool ok = false;
    const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    // An unset, malformed, zero or negative value counts as 1, so callers can divide by the
    // result.
    return ok && factor > 0 ? factor : 1.0;
}

bool screens_can_be_set() {
    return set_configuration() != nullptr;
}

bool set_screens(const QList<ScreenSpec> &screens) {
    QJsonArray list;
    for (const ScreenSpec &screen : screens) {
        // Divides out the factor Qt will multiply in again. For 200 percent with QT_SCALE_FACTOR
        // 1.25, 96 * 2 / 1.25 = 153.6 rounds to 154, which Qt turns into a ratio of about 2.005,
        // within the 0.01 allowed below.
        const int dpi = qRound(96 * screen.scale_percent / 100.0 / scale_factor());
        list.append(QJsonObject{{u"name"_s, screen.name},
                                {u"x"_s, screen.geometry.x()},
                                {u"y"_s, screen.geometry.y()},
                                {u"width"_s, screen.geometry.width()},
                                {u"height"_s, screen.geometry.height()},
                                {u"logicalDpi"_s, dpi}});
    }
    set_configuration()(QJsonObject{{u"screens"_s, list}},
                        QGuiApplication::platformNativeInterface());
    return QTest::qWaitFor([&screens] {
        const QList<QScreen *> present = QGuiApplication::screens();
        // Checked first, because the loop indexes both lists with the same i.
        if (present.size() != screens.size())
            return false;
        for (int i = 0; i < screens.size(); ++i) {
            const qreal scale = screens[i].scale_percent / 100.0;
            // Qt reports sizes in scaled pixels, rounded: 1366 pixels at 150 percent become 911,
            // and 911 * 1.5 gives 1367, hence the tolerance of 2.
            const QSize native = present[i]->geometry().size() * present[i]->devicePixelRatio();
            if (present[i]->name() != screens[i].name ||
                qAbs(present[i]->devicePixelRatio() - scale) > 0.01 ||
                qAbs(native.width() - screens[i].geometry.width()) > 2 ||
                qAbs(native.height() - screens[i].geometry.height()) > 2)
                return false;
        }
        return true;
    });
}

QScreen *screen_named(const QString &name) {
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    return nullptr;
}
