#pragma once

#include "thumbnail_pool.h"

#include <vector>

struct VehicleLists;

// Starts making the thumbnails of the rows a load has just put into the lists, in
// the order of `jobs`. The thumbnails replace the rows' placeholders, in
// `image_cache` too, a few at a time between the window's other events, and the
// rows on screen, wherever a sort or a scroll has put them, are made first.
// Pictures unchanged since one of the last two loads are not read again. Each row
// of the load knows its job (VehicleRow::thumbnail_job) and, once made, is found
// by it in `row_of_job`.
void start_thumbnails(VehicleLists &lists, std::vector<ThumbnailJob> jobs);
