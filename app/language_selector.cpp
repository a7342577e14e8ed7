#include "language_selector.h"

#include "app_state.h"
#include "picture_thumbnail.h"
#include "screen_fit.h"
#include "update_language.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

namespace {

QImage lettered_placeholder(const QString &lang_code) {
    QImage image = placeholder_image(flag_box);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    const QFontMetrics metrics(painter.font());
    // The text's top-left corner at (5, 2): the baseline lies one ascent lower.
    painter.drawText(QPoint(5, 2 + metrics.ascent()), lang_code.toUpper());
    return image;
}

} // namespace

QPixmap create_flag_image(const QString &lang_code, const QString &flag_dir) {
    const QString path =
        QDir(flag_dir).filePath(QStringLiteral("flag_") + lang_code + QStringLiteral(".png"));
    if (!QFileInfo::exists(path))
        return QPixmap::fromImage(lettered_placeholder(lang_code));
    const QImage flag = read_thumbnail(path, flag_box);
    if (flag.isNull())
        return QPixmap::fromImage(placeholder_image(flag_box));
    return QPixmap::fromImage(flag);
}

void set_language(App &app, const QString &lang_code) {
    app.current_lang = lang_code;
    update_language(app);
    fit_to_screen(app);
}
