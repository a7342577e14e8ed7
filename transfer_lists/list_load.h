#pragma once

#include <QString>

struct VehicleLists;

// Replaces the records, the rows of both lists and the thumbnails with those of
// the vehicle files in `new_data_dir`, shown for the current view mode. Returns
// at once with both lists empty: the files are read on a thread of the lists'
// own, then every row comes in one step with the placeholder as its thumbnail,
// then the thumbnails as they are made, those of the rows on screen first. A
// load started meanwhile cancels this one, and nothing of it reaches the lists.
void load_data(VehicleLists &lists, const QString &new_data_dir);

// Loads the loaded Vehicles folder again for the current view mode, if there is one.
void reload_view(VehicleLists &lists);
