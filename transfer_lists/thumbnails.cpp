/*
 * Turns a picture file into a small image: the path is built and checked first, then the size is
 * read before any pixels, so that shrinking can happen during decoding.
 */
#include "thumbnails.h"

#include "project_layout.h"

#include <QFileInfo>
#include <QImageReader>

QImage placeholder_image(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(128, 128, 128));
    return image;
}

QImage read_thumbnail(const QString &path, QSize box) {
    QImageReader reader(path);
    const QSize full = reader.size();
    if (full.isValid() && (full.width() > box.width() || full.height() > box.height())) {
        QSize scaled = full.scaled(box, Qt::KeepAspectRatio);
        // Whole-number scaling can round a side to zero: 1000x5 in a 64x64 box gives 64x0, raised
        // here to 64x1.
        reader.setScaledSize(scaled.expandedTo(QSize(1, 1)));
    }
    QImage image = reader.read();
    if (image.isNull())
        return image;
    // Still too large when the reader could not tell the size beforehand.
    if (image.width() > box.width() || image.height() > box.height())
        image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

QImage vehicle_thumbnail(const QString &lokbilder_dir, const QString &picture_name) {
    const QString path = picture_path(lokbilder_dir, picture_name);
    // Only a regular file: a pipe named like a picture would block the read for ever.
    if (!QFileInfo(path).isFile())
        return {};
    return read_thumbnail(path);
}
