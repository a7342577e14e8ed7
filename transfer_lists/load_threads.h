#pragma once

#include <QObject>
#include <QThreadPool>
#include <memory>

struct ThumbnailLoad;

// The threads of the lists' loads, the program's own: Qt's global pool is left to
// Qt, whose painting waits on it. The vehicle files are read on one thread that
// stays, so the records of every load lie in that thread's heap and a load
// reuses the memory the last one freed there; the thumbnails are made on as many
// threads as the machine runs at once.
//
// Going away, it cancels the thumbnails not yet begun and waits only for those
// being made and for a read under way; nothing it ran reaches the lists after.
struct LoadThreads {
    LoadThreads();
    ~LoadThreads();
    LoadThreads(const LoadThreads &) = delete;
    LoadThreads &operator=(const LoadThreads &) = delete;

    // Stops the running load's thumbnails: none not yet begun is made, and none
    // made reaches the lists.
    void cancel_thumbnails();

    QObject receiver; // what the threads post their results to, on the window's thread
    QThreadPool reading;
    QThreadPool decoding;
    std::shared_ptr<ThumbnailLoad> thumbnails; // the running load's, until all have arrived
};
