#pragma once

#include "refresh_pictures.h"
#include "refresh_read.h"

#include <vector>

struct VehicleLists;

// What a refresh changed in the lists beyond their rows' places.
struct RefreshedRows {
    std::vector<RowPointer> removed; // out of the lists, to be deleted
    std::vector<WantedPicture> wanted;
};

// Puts the rows of the changed and gone files into the lists, as refresh_files
// says, in one step for each list: the rows that leave a list are taken out at
// once, its selection given back to those that stay, and its top row kept at the
// top; the rows that come are appended at once. Then the counts.
// The files are those of `read` that changed or went; the rows of each list are
// looked for where they stood as the refresh began, while they still stand there.
RefreshedRows place_refreshed_rows(VehicleLists &lists, RefreshRead &read);

// Makes the records and file contents of the last load those of the files as
// read: a changed file's records take the place of its earlier ones, or come
// last; a gone file's go. Each file is left with the records replaced.
void take_refreshed_records(VehicleLists &lists, const std::vector<RefreshedFile *> &files);
