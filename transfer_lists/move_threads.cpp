#include "move_threads.h"

#include <condition_variable>
#include <mutex>

namespace {

// A move writes several files at once, on the pool's threads, each beside the
// file it replaces and on disk, so that each file's reading and rewriting go on
// while the files before it wait for the disk; but puts them in their places one
// at a time, in the move's order, each only once every file before it has been.
// A file that fails, or a cancel, stops the files after it before they are
// compared or touched. Four at once did best (bench/README.md, run O).
constexpr int files_at_once = 4;

// Whose turn it is to be put in place, and whether the files still have turns.
struct FileTurns {
    std::mutex mutex;
    std::condition_variable turn_changed;
    std::size_t turn = 0;
    std::atomic<bool> stopped{false};
};

} // namespace

MoveThreads::MoveThreads() {
    pool.setMaxThreadCount(files_at_once);
}

MoveThreads::~MoveThreads() {
    if (running)
        running->cancelled = true;
    pool.waitForDone();
}

void MoveThreads::start(
    std::shared_ptr<MoveWork> work,
    std::function<void(std::size_t file, const FileWritten &written)> file_written,
    std::function<void()> finished) {
    running = work;
    const auto deliver = [this](auto step) {
        QMetaObject::invokeMethod(&receiver, std::move(step), Qt::QueuedConnection);
    };
    const auto finish = [this, deliver, finished = std::move(finished)] {
        deliver([this, finished] {
            running.reset();
            finished();
        });
    };
    if (work->files.empty()) {
        finish();
        return;
    }
    auto turns = std::make_shared<FileTurns>();
    // Started in the move's order, so that the file whose turn it is always has a
    // thread, however many files wait for theirs.
    for (std::size_t file = 0; file < work->files.size(); ++file) {
        pool.start([work, turns, file, deliver, file_written, finish] {
            std::unique_lock lock(turns->mutex, std::defer_lock);
            std::optional<bool> goes_on;
            const auto wait_for_turn = [&] {
                lock.lock();
                turns->turn_changed.wait(lock, [&] { return turns->turn == file; });
                goes_on = !turns->stopped && !work->cancelled;
                return *goes_on;
            };
            const FileMove &move = work->files[file];
            FileWritten written;
            if (!turns->stopped && !work->cancelled)
                written.update = update_vehicles_file(move.file, move.ids, work->code,
                                                      work->only_from, wait_for_turn);
            // Not replaced (it failed before, or had nothing to change): its outcome
            // still comes in its turn.
            if (!goes_on)
                wait_for_turn();
            const bool ok = written.update.outcome.ok();
            if (*goes_on) {
                if (ok)
                    written.written = file_stamp(move.file);
                deliver([file_written, file, written = std::move(written)] {
                    file_written(file, written);
                });
            }
            if (!*goes_on || !ok)
                turns->stopped = true;
            ++turns->turn;
            lock.unlock();
            turns->turn_changed.notify_all();
            if (file + 1 == work->files.size())
                finish();
        });
    }
}
