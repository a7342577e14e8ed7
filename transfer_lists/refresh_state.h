#pragma once

#include "thumbnail_making.h"
#include "vehicle_row.h"

#include <QStringList>
#include <memory>
#include <vector>

// The pictures one refresh reads for its rows, on the lists' pool.
struct RefreshPictures {
    std::shared_ptr<ThumbnailWork> work;
    // The row of each job; null once a later refresh has removed the row or asked
    // for another picture for it.
    std::vector<VehicleRow *> rows;
};

// What the lists' refreshes keep from one to the next. A refresh belongs to the
// load it followed: once another load has started, nothing of it reaches the
// lists, as that load reads every file anew.
struct RefreshState {
    // Files to refresh once no load, move or other refresh is under way, since
    // the load of generation `waiting_since`.
    QStringList waiting;
    int waiting_since = 0;
    // A refresh reading its files, since the load of generation `running_since`.
    bool running = false;
    int running_since = 0;
    // Moves under way, and moves begun: a refresh that read its files before a
    // move reads them again, as they may say what the move has changed since.
    int holds = 0;
    int moves = 0;
    // The pictures being read for the rows of the load of generation `pictures_since`.
    std::vector<std::shared_ptr<RefreshPictures>> pictures;
    int pictures_since = 0;
    int refreshed = 0; // refreshes that have reached the lists
};
