#pragma once

#include <QFuture>
#include <QImage>
#include <QString>
#include <vector>

// One picture a load needs the thumbnail of.
struct ThumbnailRead {
    QString picture_name; // as the vehicle line names it
    QImage thumbnail;     // null until read, and when there is no usable picture
};

// Starts reading the thumbnail of every entry of `reads` from the picture folder,
// several at a time on Qt's global thread pool, so that a load of many pictures
// takes a fraction of the time one thread needs. Each entry gets the image
// vehicle_thumbnail gives. `reads` must stay as it is, and alive, until the
// future has finished.
QFuture<void> start_thumbnail_reads(std::vector<ThumbnailRead> &reads,
                                    const QString &lokbilder_dir);
