// Paints the flag pictures of the language selector into a folder. Their output
// is kept in assets/, so the program itself never draws a flag.

#include "picture_program.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr const char *program = "vitrine-draw-flags";

// Twice the size the window shows them at, so that the shrunk picture stays sharp.
constexpr QSize flag_size{64, 40};

const QColor danish_red(200, 16, 46);
const QColor union_blue(1, 33, 105);
const QColor union_red(200, 16, 46);
const QColor german_red(221, 0, 0);
const QColor german_gold(255, 206, 0);

// Dannebrog: a white Nordic cross on red, its upright closer to the hoist.
void paint_danish(QPainter &painter) {
    painter.fillRect(QRect(QPoint(0, 0), flag_size), danish_red);
    constexpr int bar = 6;
    painter.fillRect(QRect(20, 0, bar, flag_size.height()), Qt::white);
    painter.fillRect(QRect(0, (flag_size.height() - bar) / 2, flag_size.width(), bar), Qt::white);
}

// The Union Jack, drawn in its usual 60 × 30 units and stretched onto the picture.
void paint_union_jack(QPainter &painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(flag_size.width() / 60.0, flag_size.height() / 30.0);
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
void paint_german(QPainter &painter) {
    const QColor stripes[] = {Qt::black, german_red, german_gold};
    const int height = flag_size.height();
    for (int i = 0; i < 3; ++i) {
        const int top = i * height / 3;
        const int bottom = (i + 1) * height / 3;
        painter.fillRect(QRect(0, top, flag_size.width(), bottom - top), stripes[i]);
    }
}

struct Flag {
    const char *file_name;
    void (*paint)(QPainter &);
};

bool save_flag(const QDir &out_dir, const Flag &flag) {
    QImage image(flag_size, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        flag.paint(painter);
    }
    return image.save(out_dir.filePath(QLatin1String(flag.file_name)), "PNG");
}

} // namespace

int main(int argc, char *argv[]) {
    paint_off_screen();
    QGuiApplication app(argc, argv);
    const std::optional<QDir> out_dir = output_folder(program);
    if (!out_dir)
        return 1;

    const Flag flags[] = {
        {"flag_da.png", paint_danish},
        {"flag_en.png", paint_union_jack},
        {"flag_de.png", paint_german},
    };
    for (const Flag &flag : flags) {
        if (!save_flag(*out_dir, flag)) {
            print_error(program, QStringLiteral("cannot write ") %
                                     out_dir->filePath(QLatin1String(flag.file_name)));
            return 1;
        }
    }
    return 0;
}
