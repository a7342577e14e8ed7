#include "thumbnail_pool.h"

#include "thumbnails.h"

#include <QtConcurrent/QtConcurrentMap>

QFuture<void> start_thumbnail_reads(std::vector<ThumbnailRead> &reads,
                                    const QString &lokbilder_dir) {
    return QtConcurrent::map(reads, [lokbilder_dir](ThumbnailRead &read) {
        read.thumbnail = vehicle_thumbnail(lokbilder_dir, read.picture_name);
    });
}
