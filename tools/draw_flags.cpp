// Paints the flag pictures of the language selector into a folder. Their output
// is kept in assets/, so the program itself never draws a flag.

#include "picture_program.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <iterator>
#include <optional>

namespace {

constexpr const char *program = "vitrine-draw-flags";

// The size the window shows the flags at, in logical pixels (flag_box in
// app/language_selector.h).
constexpr QSize button_size{32, 20};

// The device pixel ratios of common screen scales, 100 to 200 %. Each flag is
// drawn for the device pixels its button takes at each of them, so that no
// picture is shrunk on those screens and no stripe's edge blurs.
constexpr qreal ratios[] = {1, 1.25, 1.5, 2};

// The largest picture, at the last of the ratios, also serves screens of any
// other ratio, shrunk to their pixels; it bears the plain name.
constexpr qreal largest_ratio = ratios[std::size(ratios) - 1];

const QColor danish_red(200, 16, 46);
const QColor union_blue(1, 33, 105);
const QColor union_red(200, 16, 46);
const QColor german_red(221, 0, 0);
const QColor german_gold(255, 206, 0);

// Dannebrog: a white Nordic cross on red, its upright closer to the hoist. The
// arms are whole pixels wide at every size, both equally wide.
void paint_danish(QPainter &painter, QSize size) {
    painter.fillRect(QRect(QPoint(0, 0), size), danish_red);
    const int bar = qRound(size.height() * 3 / 20.0);
    painter.fillRect(QRect(qRound(size.width() * 5 / 16.0), 0, bar, size.height()), Qt::white);
    painter.fillRect(QRect(0, qRound((size.height() - bar) / 2.0), size.width(), bar), Qt::white);
}

// The Union Jack, drawn in its usual 60 × 30 units and stretched onto the picture.
void paint_union_jack(QPainter &painter, QSize size) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size.width() / 60.0, size.height() / 30.0);
    painter.fillRect(QRectF(0, 0, 60, 30), union_blue);

    QPainterPath diagonals;
    diagonals.moveTo(0, 0);
    diagonals.lineTo(60, 30);
    diagonals.moveTo(60, 0);
    diagonals.lineTo(0, 30);
    painter.strokePath(diagonals, QPen(Qt::white, 6));

    // The red saltire is counterchanged: in each quarter it keeps to one side of
    // the white diagonal, turning clockwise round the centre.
    QPainterPath counterchange;
    counterchange.addPolygon(QPolygonF({{30, 15}, {60, 15}, {60, 30}}));
    counterchange.addPolygon(QPolygonF({{30, 15}, {30, 30}, {0, 30}}));
    counterchange.addPolygon(QPolygonF({{30, 15}, {0, 15}, {0, 0}}));
    counterchange.addPolygon(QPolygonF({{30, 15}, {30, 0}, {60, 0}}));
    painter.save();
    painter.setClipPath(counterchange);
    painter.strokePath(diagonals, QPen(union_red, 4));
    painter.restore();

    QPainterPath cross;
    cross.moveTo(30, 0);
    cross.lineTo(30, 30);
    cross.moveTo(0, 15);
    cross.lineTo(60, 15);
    painter.strokePath(cross, QPen(Qt::white, 10, Qt::SolidLine, Qt::FlatCap));
    painter.strokePath(cross, QPen(union_red, 6, Qt::SolidLine, Qt::FlatCap));
}

// Black, red and gold in three horizontal stripes.
void paint_german(QPainter &painter, QSize size) {
    const QColor stripes[] = {Qt::black, german_red, german_gold};
    const int height = size.height();
    for (int i = 0; i < 3; ++i) {
        const int top = i * height / 3;
        const int bottom = (i + 1) * height / 3;
        painter.fillRect(QRect(0, top, size.width(), bottom - top), stripes[i]);
    }
}

struct Flag {
    const char *code;
    void (*paint)(QPainter &, QSize);
};

// flag_<code>.png at the largest ratio, flag_<code>_<width>x<height>.png at the others.
QString file_name(const Flag &flag, qreal ratio, QSize size) {
    const QString name = QStringLiteral("flag_") + QLatin1String(flag.code);
    if (ratio == largest_ratio)
        return name + QStringLiteral(".png");
    return name + QStringLiteral("_%1x%2.png").arg(size.width()).arg(size.height());
}

// Writes the flag's picture for each ratio; the path of the first that cannot be
// written, or nothing.
std::optional<QString> save_flag(const QDir &out_dir, const Flag &flag) {
    for (const qreal ratio : ratios) {
        const QSize size = (QSizeF(button_size) * ratio).toSize();
        QImage image(size, QImage::Format_RGB32);
        {
            QPainter painter(&image);
            flag.paint(painter, size);
        }
        const QString path = out_dir.filePath(file_name(flag, ratio, size));
        if (!image.save(path, "PNG"))
            return path;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char *argv[]) {
    paint_off_screen();
    QGuiApplication app(argc, argv);
    const std::optional<QDir> out_dir = output_folder(program);
    if (!out_dir)
        return 1;

    const Flag flags[] = {
        {"da", paint_danish},
        {"en", paint_union_jack},
        {"de", paint_german},
    };
    for (const Flag &flag : flags) {
        if (const std::optional<QString> failed = save_flag(*out_dir, flag)) {
            print_error(program, QStringLiteral("cannot write ") % *failed);
            return 1;
        }
    }
    return 0;
}
