#pragma once

#include <QImage>
#include <QSize>
#include <QString>

inline constexpr QSize thumbnail_box{64, 64};

// A plain mid-gray image, for a picture that is missing or cannot be used.
QImage placeholder_image(QSize size);

// The picture at `path` shrunk to fit within `box`, keeping its aspect ratio and
// never enlarged; a null image when it cannot be read. Where the format allows,
// the picture is decoded at the reduced size, so a large JPEG costs little.
QImage read_thumbnail(const QString &path, QSize box = thumbnail_box);

// The thumbnail of the picture a vehicle line names, from the picture folder; a
// null image when there is no such file or it cannot be read. Safe to call from
// any thread, as it touches nothing but the file.
QImage vehicle_thumbnail(const QString &lokbilder_dir, const QString &picture_name);
