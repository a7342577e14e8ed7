#pragma once

#include "file_stamp.h"
#include "vehicle_list_model.h"

#include <QString>
#include <optional>
#include <vector>

struct VehicleLists;

// A row of a refresh whose picture is to be read: a new row, or one whose
// picture's name changed. It shows the thumbnail kept of the picture meanwhile,
// if there is one, else the placeholder.
struct WantedPicture {
    VehicleRow *row;
    QString picture;               // the picture's path
    std::optional<FileStamp> kept; // of the thumbnail kept for the picture, if there is one
};

// Reads the pictures on the lists' pool and gives each row its thumbnail as it
// comes, unless a later refresh has asked for another one for the row or taken
// the row out meanwhile; a picture whose stamp is that of its kept thumbnail is
// not read again. Each thumbnail made is kept with its picture's stamp, as a
// load's are.
void read_refresh_pictures(VehicleLists &lists, std::vector<WantedPicture> wanted);

// Forgets these rows in the pictures being read: they are leaving the lists.
void forget_picture_rows(VehicleLists &lists, const std::vector<RowPointer> &rows);
