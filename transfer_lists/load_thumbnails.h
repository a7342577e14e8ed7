#pragma once

#include "thumbnail_pool.h"

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <vector>

struct VehicleLists;

// A thumbnail made by one of the last loads, kept so that a later load of the same
// picture file, unchanged, shows it without reading the file again.
struct KeptThumbnail {
    FileStamp stamp;
    QPixmap thumbnail; // null: the picture could not be used, the row shows the placeholder
    // The icon its rows show, made once: making one for each row of a click back
    // again took the window's thread about 1 µs a row.
    QIcon icon;
    // The last load whose rows asked for it: marked through the load's copy of the
    // table, which shares its entries with `kept_thumbnails`.
    mutable int load = 0;
};

// Picture path to a kept thumbnail.
using KeptThumbnails = QHash<QString, KeptThumbnail>;

// Starts making the thumbnails of the rows a load is putting into the lists, in
// the order of `jobs`. The thumbnails replace the rows' placeholders and kept
// thumbnails, in `image_cache` too, a few at a time between the window's other
// events once the rows are in, and the rows on screen, wherever a sort or a scroll
// has put them, are made first. A picture whose stamp is that of its kept
// thumbnail is not read again, and its row keeps that thumbnail. Each thumbnail
// made is kept with its picture's stamp. Each row of the load knows its job
// (VehicleRow::thumbnail_job) and is found by it in `row_of_job`.
void start_thumbnails(VehicleLists &lists, std::vector<ThumbnailJob> jobs);

// Makes `kept`, the copy of `kept_thumbnails` in which a load found and marked the
// kept thumbnails its rows show, the lists' table again, and forgets those that
// neither this load nor the one before asked for.
void take_back_kept_thumbnails(VehicleLists &lists, KeptThumbnails kept);

// Takes the thumbnails that waited for the load's rows, if any did.
void take_waiting_thumbnails(VehicleLists &lists);
