// Paints the program's icon, two lists with an arrow each way between them, at
// every size Windows asks for, and packs the sizes into one .ico. Its output is
// kept in app/icon/, so neither the build nor the program draws it.

#include "picture_program.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>

namespace {

constexpr const char *program = "vitrine-draw-icon";

constexpr int icon_sizes[] = {16, 24, 32, 48, 64, 256};

// Drawn on a grid of 16 units, so that at 16 pixels every edge falls on a whole pixel.
constexpr qreal grid = 16;

const QColor frame(64, 76, 90);
const QColor heading(47, 111, 176);
const QColor row(150, 162, 175);
const QColor arrow_fill(240, 140, 0);
const QColor arrow_edge(120, 62, 0);

// A list as the window shows it: a white box with a blue heading and grey rows.
void paint_list(QPainter &painter, qreal left) {
    const QRectF box(left + 0.5, 1.5, 6, 13);
    painter.setPen(QPen(frame, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    painter.fillRect(QRectF(left + 1, 2, 5, 2), heading);
    for (qreal y : {6.0, 9.0, 12.0})
        painter.fillRect(QRectF(left + 2, y, 3, 1), row);
}

// A broad arrow along the line at height `middle`, from `tail` to `tip`.
void paint_arrow(QPainter &painter, qreal middle, qreal tail, qreal tip) {
    const qreal direction = tip > tail ? 1 : -1;
    const qreal neck = tip - direction * 3;
    QPainterPath arrow;
    arrow.moveTo(tail, middle - 1);
    arrow.lineTo(neck, middle - 1);
    arrow.lineTo(neck, middle - 2.5);
    arrow.lineTo(tip, middle);
    arrow.lineTo(neck, middle + 2.5);
    arrow.lineTo(neck, middle + 1);
    arrow.lineTo(tail, middle + 1);
    arrow.closeSubpath();
    painter.setPen(QPen(arrow_edge, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(arrow_fill);
    painter.drawPath(arrow);
}

QImage draw_icon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / grid, size / grid);
    paint_list(painter, 0);
    paint_list(painter, 9);
    // The arrows lie over both lists, as the moves run between them.
    paint_arrow(painter, 5.5, 3.5, 13.5);
    paint_arrow(painter, 10.5, 12.5, 2.5);
    return image;
}

QByteArray png_bytes(const QImage &image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void append_u8(QByteArray &bytes, quint8 value) {
    bytes.append(char(value));
}

void append_u16(QByteArray &bytes, quint16 value) {
    char raw[2];
    qToLittleEndian(value, raw);
    bytes.append(raw, 2);
}

void append_u32(QByteArray &bytes, quint32 value) {
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

// An icon image as Windows has always read it: a BITMAPINFOHEADER of twice the
// height, the BGRA rows bottom up, then the 1-bit mask of the transparent pixels.
QByteArray dib_bytes(const QImage &image) {
    const int width = image.width();
    const int height = image.height();
    const int mask_stride = (width + 31) / 32 * 4;
    QByteArray bytes;
    append_u32(bytes, 40);
    append_u32(bytes, quint32(width));
    append_u32(bytes, quint32(2 * height));
    append_u16(bytes, 1);  // planes
    append_u16(bytes, 32); // bits per pixel
    append_u32(bytes, 0);  // BI_RGB
    append_u32(bytes, quint32((width * 4 + mask_stride) * height));
    for (int i = 0; i < 4; ++i)
        append_u32(bytes, 0); // resolution and palette: none
    for (int y = height - 1; y >= 0; --y) {
        const auto *pixels = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            append_u8(bytes, quint8(qBlue(pixels[x])));
            append_u8(bytes, quint8(qGreen(pixels[x])));
            append_u8(bytes, quint8(qRed(pixels[x])));
            append_u8(bytes, quint8(qAlpha(pixels[x])));
        }
    }
    for (int y = height - 1; y >= 0; --y) {
        const auto *pixels = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        QByteArray mask_row(mask_stride, '\0');
        for (int x = 0; x < width; ++x) {
            if (qAlpha(pixels[x]) == 0)
                mask_row[x / 8] = char(mask_row.at(x / 8) | (0x80 >> (x % 8)));
        }
        bytes.append(mask_row);
    }
    return bytes;
}

// The ICO container: a directory of the images, then the images. The 256-pixel
// image is stored as PNG, which Windows reads since Vista and which keeps the file
// small; the smaller ones as bitmaps, which every reader of icons knows.
QByteArray ico_bytes(const QList<QImage> &images) {
    QList<QByteArray> entries;
    for (const QImage &image : images)
        entries.append(image.width() < 256 ? dib_bytes(image) : png_bytes(image));

    QByteArray bytes;
    append_u16(bytes, 0); // reserved
    append_u16(bytes, 1); // an icon, not a cursor
    append_u16(bytes, quint16(images.size()));
    quint32 offset = quint32(6 + 16 * images.size());
    for (int i = 0; i < images.size(); ++i) {
        const int size = images.at(i).width();
        append_u8(bytes, quint8(size < 256 ? size : 0)); // 0 stands for 256
        append_u8(bytes, quint8(size < 256 ? size : 0));
        append_u8(bytes, 0);  // no palette
        append_u8(bytes, 0);  // reserved
        append_u16(bytes, 1); // planes
        append_u16(bytes, 32);
        append_u32(bytes, quint32(entries.at(i).size()));
        append_u32(bytes, offset);
        offset += quint32(entries.at(i).size());
    }
    for (const QByteArray &entry : std::as_const(entries))
        bytes.append(entry);
    return bytes;
}

bool write_file(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush())
        return true;
    print_error(program, QStringLiteral("cannot write ") % path);
    return false;
}

} // namespace

int main(int argc, char *argv[]) {
    paint_off_screen();
    QGuiApplication app(argc, argv);
    const std::optional<QDir> out_dir = output_folder(program);
    if (!out_dir)
        return 1;

    QList<QImage> images;
    for (int size : icon_sizes) {
        images.append(draw_icon(size));
        const QString name = QStringLiteral("vitrine_%1.png").arg(size);
        if (!write_file(out_dir->filePath(name), png_bytes(images.last())))
            return 1;
    }
    return write_file(out_dir->filePath(QStringLiteral("vitrine.ico")), ico_bytes(images)) ? 0 : 1;
}
