/*
 * Turns a picture file into a small image in memory. The file is read whole under a size cap, its
 * suffix is offered as the format, and decoding shrinks the result to the box. Failure at any step
 * comes back as a null image, so callers supply the placeholder themselves.
 */
#include "picture_thumbnail.h"

#include "bounded_read.h"
#include "project_layout.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

QImage placeholder_image(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(128, 128, 128));
    return image;
}

namespace {

QImage read_within(QImageReader &reader, QSize box) {
    const QSize full = reader.size();
    if (full.isValid() && (full.width() > box.width() || full.height() > box.height())) {
        // Keeping the ratio can round a side down to 0: 4000x3 in a 64x64 box gives 64x0, which is
        // raised to 64x1 so that there is still something to decode.
        QSize scaled = full.scaled(box, Qt::KeepAspectRatio);
        reader.setScaledSize(scaled.expandedTo(QSize(1, 1)));
    }
    QImage image = reader.read();
    if (image.isNull())
        return image;
    // Catches pictures whose size the reader could not tell before decoding, as these skipped the
    // reduction above.
    if (image.width() > box.width() || image.height() > box.height())
        image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace

QImage decode_thumbnail(const QByteArray &bytes, const QByteArray &format, QSize box) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader named(&buffer, format);
    if (named.canRead())
        return read_within(named, box);
    // A reader told the format does not look at the content: a PNG named .jpg
    // would fail to decode.
    buffer.seek(0);
    QImageReader guessed(&buffer);
    return read_within(guessed, box);
}

QByteArray picture_format(const QString &path) {
    return QFileInfo(path).suffix().toLower().toLatin1();
}

QImage read_thumbnail(const QString &path, QSize box, FileStamp *stamp) {
    if (stamp)
        *stamp = {};
    QByteArray bytes;
    if (!read_bounded_file(path, max_picture_file_size, bytes, stamp).ok())
        return {};
    return decode_thumbnail(bytes, picture_format(path), box);
}

QImage vehicle_thumbnail(const QString &lokbilder_dir, const QString &picture_name) {
    return read_thumbnail(picture_path(lokbilder_dir, picture_name));
}
