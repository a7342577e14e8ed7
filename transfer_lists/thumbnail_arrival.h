#pragma once

#include "load_state.h"

#include <vector>

// Starts making the thumbnails of the rows a load is putting into the lists, in
// the order of `jobs`. The thumbnails replace the rows' placeholders and kept
// thumbnails, in `image_cache` too, a few at a time between the window's other
// events once the rows are in, and the rows on screen, wherever a sort or a scroll
// has put them, are made first. A picture whose stamp is that of its kept
// thumbnail is not read again, and its row keeps that thumbnail. Each thumbnail
// made is kept with its picture's stamp. Each row of the load knows its job
// (VehicleRow::thumbnail_job) and is found by it in `row_of_job`.
void start_thumbnails(LoadState &state, std::vector<ThumbnailJob> jobs);

// Makes `kept`, the copy of `kept_thumbnails` in which a load found and marked the
// kept thumbnails its rows show, the state's table again, and forgets those that
// neither this load nor the one before asked for.
void take_back_kept_thumbnails(LoadState &state, KeptThumbnails kept);

// Takes the thumbnails that waited for the load's rows, if any did.
void take_waiting_thumbnails(LoadState &state);

// A thumbnail as it arrives: for image_cache, and the icon its row shows.
struct ArrivedThumbnail {
    QPixmap thumbnail; // null: the row keeps what it shows
    QIcon icon;
};

// What the row of `job` shows of what the pool made of it, kept with its
// picture's stamp: null where nothing was made and the row had no kept thumbnail
// (it shows the placeholder), the placeholder where the kept one must go.
ArrivedThumbnail arrived_thumbnail(LoadState &state, MadeThumbnail &made, const ThumbnailJob &job);

// What makes a thumbnail from a picture file on the lists' pool: read_thumbnail
// unless the state sets another.
ThumbnailReader thumbnail_reader(const LoadState &state);
