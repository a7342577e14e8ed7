#pragma once

#include "file_stamp.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

inline constexpr QSize thumbnail_box{64, 64};

// The largest picture file read for a thumbnail: a photo of many megapixels is
// far smaller, and a larger file (a damaged one, or no picture at all) is not
// worth the memory of holding it whole.
inline constexpr qint64 max_picture_file_size = 32 * 1024 * 1024;

// A plain mid-gray image, for a picture that is missing or cannot be used.
QImage placeholder_image(QSize size);

// The format a picture file's name gives its reader: its suffix ("jpg", "png").
QByteArray picture_format(const QString &path);

// The picture in `bytes` shrunk to fit within `box`, keeping its aspect ratio and
// never enlarged; a null image when it cannot be decoded. `format` ("jpg", "png")
// spares the reader guessing it; the content decides when it is wrong. Where the
// format allows, the picture is decoded at the reduced size, so a large JPEG
// costs little.
QImage decode_thumbnail(const QByteArray &bytes, const QByteArray &format,
                        QSize box = thumbnail_box);

// The picture file at `path`, read whole (a regular file of at most
// max_picture_file_size bytes) and decoded with its suffix as the format, shrunk
// as decode_thumbnail does; a null image when it cannot be read. Reading the file
// first and decoding from memory is faster than letting the decoder pull from the
// file in small pieces. Safe to call from any thread, as it touches nothing but the file.
// `stamp`, if given, is set to the picture file's as it was opened, or to no file
// when the file could not be read.
QImage read_thumbnail(const QString &path, QSize box = thumbnail_box, FileStamp *stamp = nullptr);

// The thumbnail of the picture a vehicle line names, from the picture folder.
QImage vehicle_thumbnail(const QString &lokbilder_dir, const QString &picture_name);
