/*
 * Makes a load's thumbnails on pool threads, which share one ThumbnailLoad with the thread that
 * takes the results. Each worker claims a job under the mutex, reads the picture without holding
 * it, then queues the result under the mutex again. The workers use the jobs and both callbacks
 * without the lock, so these have to be set before the start and left alone afterwards.
 */
#include "thumbnail_pool.h"

#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QThreadPool>
#include <algorithm>
#include <optional>

namespace {

std::optional<std::size_t> hand_out(ThumbnailLoad &load) {
    QMutexLocker lock(&load.mutex);
    while (!load.first.empty()) {
        const std::size_t job = load.first.front();
        load.first.pop_front();
        // A job can be queued here twice, or be claimed in order meanwhile, so the flag decides
        // and not the queue.
        if (!load.handed_out[job]) {
            load.handed_out[job] = true;
            return job;
        }
    }
    while (load.next < load.jobs.size()) {
        const std::size_t job = load.next++;
        if (!load.handed_out[job]) {
            load.handed_out[job] = true;
            return job;
        }
    }
    return std::nullopt;
}

MadeThumbnail make(const ThumbnailLoad &load, std::size_t job) {
    MadeThumbnail made;
    made.job = job;
    const ThumbnailJob &todo = load.jobs[job];
    // Stamped before the read: a file changed during it keeps the older stamp, which a later
    // comparison can then tell from the new one.
    made.stamp = file_stamp(todo.picture_path);
    if (made.stamp.size < 0)
        return made;
    made.kept = todo.kept == made.stamp;
    if (!made.kept)
        made.image = load.read(todo.picture_path);
    return made;
}

void work(ThumbnailLoad &load) {
    while (!load.cancelled.load(std::memory_order_relaxed)) {
        const std::optional<std::size_t> job = hand_out(load);
        if (!job)
            return;
        MadeThumbnail made = make(load, *job);
        bool ask = false;
        {
            QMutexLocker lock(&load.mutex);
            load.results.push_back(std::move(made));
            const bool last = ++load.made == load.jobs.size();
            // One call stands for all results until they are taken, but the last job asks
            // regardless.
            ask = !load.take_asked || last;
            load.take_asked = true;
        }
        if (ask && !load.cancelled.load(std::memory_order_relaxed))
            load.results_waiting();
    }
}

} // namespace

FileStamp file_stamp(const QString &path) {
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    // The file's time as it is kept, in UTC: QFileInfo's local time took 3.5 µs a
    // picture to convert, more than the second look at the file this costs.
    return {info.size(), QFile(path).fileTime(QFileDevice::FileModificationTime)};
}

void start_thumbnail_load(QThreadPool &pool, const std::shared_ptr<ThumbnailLoad> &load,
                          int threads) {
    // Sized before a worker can index it. Each worker's copy of the pointer keeps the load alive
    // until it returns.
    load->handed_out.assign(load->jobs.size(), false);
    for (int i = 0; i < threads; ++i)
        pool.start([load] { work(*load); });
}

void make_first(ThumbnailLoad &load, const std::vector<std::size_t> &jobs) {
    QMutexLocker lock(&load.mutex);
    // Walked backwards, as each push goes to the front: 4, 5, 6 stay in that order, ahead of
    // earlier requests.
    for (auto job = jobs.rbegin(); job != jobs.rend(); ++job) {
        if (!load.handed_out[*job])
            load.first.push_front(*job);
    }
}

std::vector<MadeThumbnail> take_results(ThumbnailLoad &load, std::size_t most, bool &more) {
    std::vector<MadeThumbnail> taken;
    QMutexLocker lock(&load.mutex);
    const auto end = load.results.begin() + std::ptrdiff_t(std::min(most, load.results.size()));
    taken.assign(std::make_move_iterator(load.results.begin()), std::make_move_iterator(end));
    load.results.erase(load.results.begin(), end);
    more = !load.results.empty();
    // While results remain the flag stays set, so the caller has to come back for them by itself.
    load.take_asked = more;
    return taken;
}

bool all_made(ThumbnailLoad &load) {
    QMutexLocker lock(&load.mutex);
    return load.made == load.jobs.size();
}
