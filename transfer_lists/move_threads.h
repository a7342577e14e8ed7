#pragma once

#include "file_stamp.h"
#include "vehicle_files.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct VehicleRow;

// One vehicle file's part of a move: its vehicles and their rows, top to bottom.
struct FileMove {
    QString file;
    QStringList ids;
    std::vector<VehicleRow *> rows;
};

// What became of one file of a move, and its stamp as the replacement left it:
// no other program wrote the file in between if the stamp it had when read
// (`update.read`) is the one the watch of the files last saw.
struct FileWritten {
    VehiclesUpdate update;
    FileStamp written;
};

// The files of one move, in the order of their first rows, and the code it writes.
struct MoveWork {
    std::vector<FileMove> files;
    int code = 0;
    // Taking a move back: only the vehicles whose lines still carry this code.
    std::optional<int> only_from;
    // Set on the window's thread: no file after the one being put in place is put
    // in its place.
    std::atomic<bool> cancelled{false};
};

// The threads that write the moves' vehicle files, the lists' own: a move of many
// rows rewrites many files, and the window's thread goes on with its events
// meanwhile. Never Qt's global pool, which Qt's own painting waits on.
//
// Going away, it lets the file being put in place finish, puts no other there,
// and delivers nothing more.
struct MoveThreads {
    MoveThreads();
    ~MoveThreads();
    MoveThreads(const MoveThreads &) = delete;
    MoveThreads &operator=(const MoveThreads &) = delete;

    // Writes the work's files, in their order, until one fails or the work is
    // cancelled. What became of each file reaches `file_written` on the window's
    // thread, file by file in order, and then `finished`. One move at a time.
    void start(std::shared_ptr<MoveWork> work,
               std::function<void(std::size_t file, const FileWritten &written)> file_written,
               std::function<void()> finished);

    // Whether a move's files are being written or its rows have yet to move.
    bool busy() const { return running != nullptr; }

    // The move under way, from its start until `finished` is called.
    std::shared_ptr<MoveWork> running;
    QObject receiver; // what the threads post to, on the window's thread
    QThreadPool pool;
};
