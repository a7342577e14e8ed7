/*
 * Rewrites the files of a move one after another on a single thread and posts each outcome, then
 * the end, to the receiver's thread.
 */
#include "move_thread.h"

MoveThread::MoveThread() {
    pool.setMaxThreadCount(1);
}

MoveThread::~MoveThread() {
    // The flag is read between files, so a rewrite under way is completed before the wait ends.
    if (running)
        running->cancelled = true;
    pool.waitForDone();
}

void MoveThread::start(
    std::shared_ptr<MoveWork> work,
    std::function<void(std::size_t file, const FileWritten &written)> file_written,
    std::function<void()> finished) {
    running = work;
    const auto deliver = [this](auto step) {
        QMetaObject::invokeMethod(&receiver, std::move(step), Qt::QueuedConnection);
    };
    pool.start([work, deliver, file_written = std::move(file_written),
                finished = std::move(finished), this] {
        for (std::size_t file = 0; file < work->files.size() && !work->cancelled; ++file) {
            const FileMove &move = work->files[file];
            FileWritten written;
            written.update = update_vehicles_file(move.file, move.ids, work->code, work->only_from);
            const bool ok = written.update.outcome.ok();
            if (ok)
                written.written = file_stamp(move.file);
            deliver([file_written, file, written = std::move(written)] {
                file_written(file, written);
            });
            // The failed file has been reported by now; those after it stay untouched, and
            // `finished` still follows.
            if (!ok)
                break;
        }
        deliver([this, finished] {
            // Cleared first, so that `finished` already finds no move running.
            running.reset();
            finished();
        });
    });
}
