#pragma once

#include "file_stamp.h"

#include <QElapsedTimer>
#include <QImage>
#include <QMutex>
#include <QString>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QThreadPool;

// One row whose thumbnail a load makes.
struct ThumbnailJob {
    QString row_id;
    QString picture_path;
    std::optional<FileStamp> kept; // of the thumbnail kept for the picture, if there is one
};

// What the pool made of a job.
struct MadeThumbnail {
    std::size_t job = 0; // its index in the load's jobs
    FileStamp stamp;     // of the picture file, before it was read
    QImage image;        // null: no usable picture, or `kept`
    bool kept = false;   // the thumbnail kept from an earlier load stands: nothing was read
};

// Makes the thumbnail of a picture file: on a pool thread, so it may touch
// nothing but the file. A null image when there is no usable picture. Sets `stamp`
// to the file's as it was opened, before it was read, or leaves it without a file
// when the file could not be read.
using ThumbnailReader = std::function<QImage(const QString &picture_path, FileStamp &stamp)>;

// The thumbnails of one load, shared by the window's thread, which hands the jobs
// out and takes the results, and the pool threads that make them.
struct ThumbnailWork {
    std::vector<ThumbnailJob> jobs;
    ThumbnailReader read;
    // Called on a pool thread when a result is ready and the window's thread has
    // not been asked to take results since it last took them all, and again when
    // the last job is made.
    std::function<void()> results_waiting;

    std::atomic<bool> cancelled{false};
    QMutex mutex;                  // guards the members below
    std::size_t next = 0;          // the first job in order not yet handed out
    std::deque<std::size_t> first; // jobs to hand out before that one
    std::vector<bool> handed_out;
    // Taken from the front: a click back brings 10,000 kept thumbnails within
    // milliseconds, and taking them from the front of a vector moved all the others.
    std::deque<MadeThumbnail> results;
    std::size_t made = 0;    // jobs made, results taken or not
    bool take_asked = false; // results_waiting called since the results were all taken

    // Of the window's thread alone: the results taken, whether it was asked to
    // take some before it could, since when it last took some, and since when the
    // rows on screen were last put first.
    std::size_t taken = 0;
    bool take_held = false;
    QElapsedTimer since_taken;
    QElapsedTimer since_rows_on_screen;
};

// Starts `threads` workers on the pool, which make the jobs' thumbnails in order
// (those asked for with make_first before the others) until all are made or the
// load is cancelled. A file whose stamp is the kept one is not read again.
void start_thumbnail_work(QThreadPool &pool, const std::shared_ptr<ThumbnailWork> &work,
                          int threads);

// Puts these jobs before all others not yet handed out: the rows the user sees.
void make_first(ThumbnailWork &work, const std::vector<std::size_t> &jobs);

// Takes at most `most` of the results made since the last call; `more` tells
// whether others are still waiting.
std::vector<MadeThumbnail> take_results(ThumbnailWork &work, std::size_t most, bool &more);

// Whether every job has been made, its result taken or not.
bool all_made(ThumbnailWork &work);
