#pragma once

#include <QString>

struct App;

// Makes the lists follow what other programs write to the vehicle files of
// `data_dir`, the Vehicles folder about to be loaded, while the window is open:
// each change, once settled, refreshes the lists (refresh_files). Called before
// the load, so that a change between the load's read and the watch's start is
// seen too; the folder already followed goes on being followed as it was.
void follow_vehicle_files(App &app, const QString &data_dir);
