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
