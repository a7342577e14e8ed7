#include "language_selector.h"

#include "app_state.h"
#include "picture_thumbnail.h"
#include "screen_fit.h"
#include "translations.h"
#include "update_language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <array>

namespace {

// The device pixels of a flag at the ratio.
QSize flag_pixels(qreal ratio) {
    return (QSizeF(flag_box) * ratio).toSize();
}

// The picture drawn for `pixels` device pixels if there is one, else the plain
// one, the largest.
QString flag_path(const QString &lang_code, const QString &flag_dir, QSize pixels) {
    const QDir dir(flag_dir);
    const QString name = QStringLiteral("flag_") + lang_code;
    const QString drawn =
        dir.filePath(name + QStringLiteral("_%1x%2.png").arg(pixels.width()).arg(pixels.height()));
    return QFileInfo::exists(drawn) ? drawn : dir.filePath(name + QStringLiteral(".png"));
}

QImage placeholder_at(qreal ratio) {
    QImage image = placeholder_image(flag_pixels(ratio));
    image.setDevicePixelRatio(ratio);
    return image;
}

QImage lettered_placeholder(const QString &lang_code, qreal ratio) {
    QImage image = placeholder_at(ratio);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    const QFontMetrics metrics(painter.font());
    // The text's top-left corner at (5, 2): the baseline lies one ascent lower.
    painter.drawText(QPoint(5, 2 + metrics.ascent()), lang_code.toUpper());
    return image;
}

// A picture read to fit a flag's device pixels, as a pixmap `flag_box` large in
// logical pixels: at the ratio of its pixels to the box, or 1 where it is smaller.
QPixmap fitted_to_box(QImage picture) {
    picture.setDevicePixelRatio(std::max({1.0, qreal(picture.width()) / flag_box.width(),
                                          qreal(picture.height()) / flag_box.height()}));
    return QPixmap::fromImage(picture);
}

// The flag button of each language, in the order of language_codes.
std::array<QPushButton *, std::size(language_codes)> flag_buttons(const App &app) {
    return {app.da_button, app.en_button, app.de_button};
}

} // namespace

QPixmap create_flag_image(const QString &lang_code, const QString &flag_dir, qreal ratio) {
    const QSize pixels = flag_pixels(ratio);
    const QString path = flag_path(lang_code, flag_dir, pixels);
    if (!QFileInfo::exists(path))
        return QPixmap::fromImage(lettered_placeholder(lang_code, ratio));
    const QImage flag = read_thumbnail(path, pixels);
    if (flag.isNull())
        return QPixmap::fromImage(placeholder_at(ratio));
    return fitted_to_box(flag);
}

void show_flags_for_screen(App &app) {
    const qreal ratio = app.root->devicePixelRatioF();
    const QString flag_dir = QCoreApplication::applicationDirPath();
    const auto buttons = flag_buttons(app);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const QString code = QLatin1String(language_codes[i]);
        if (qFuzzyCompare(app.flag_images.value(code).devicePixelRatio(), ratio))
            continue;
        const QPixmap flag = create_flag_image(code, flag_dir, ratio);
        app.flag_images.insert(code, flag);
        buttons[i]->setIcon(QIcon(flag));
    }
}

void set_language(App &app, const QString &lang_code) {
    app.current_lang = lang_code;
    update_language(app);
    fit_to_screen(app);
}
