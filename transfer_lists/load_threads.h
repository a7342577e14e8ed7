#pragma once

#include <QObject>
#include <QThreadPool>
#include <memory>

struct ThumbnailWork;

// The threads of the lists' loads, the program's own: Qt's global pool is left to
// Qt, whose painting waits on it. The vehicle files are read on one thread that
// stays and takes over or frees the records of the last load; the files are
// parsed on as many threads as the machine runs at once, and so are the
// thumbnails made.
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
    QThreadPool parsing; // the reading thread's helpers: it parses the files on them at once
    QThreadPool decoding;
    std::shared_ptr<ThumbnailWork> thumbnails; // the running load's, until all have arrived
};
