#include "thumbnail_pool.h"

#include <QMutexLocker>
#include <QThreadPool>
#include <algorithm>
#include <optional>

namespace {

// Checks of a kept thumbnail's stamp handed out to a thread at once: each takes a
// few microseconds, and handed out one by one, the pool's threads spent most of a
// click back at 20,000 vehicles waiting for the load's lock.
constexpr std::size_t checks_at_once = 32;

// Of hand_out, with the lock held.
std::optional<std::size_t> next_job(ThumbnailLoad &load) {
    while (!load.first.empty()) {
        const std::size_t job = load.first.front();
        load.first.pop_front();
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

// The next jobs to make, in order: the checks of kept thumbnails' stamps, up to
// checks_at_once, and at most one job without a kept thumbnail, last.
std::vector<std::size_t> hand_out(ThumbnailLoad &load) {
    std::vector<std::size_t> jobs;
    QMutexLocker lock(&load.mutex);
    while (jobs.size() < checks_at_once) {
        const std::optional<std::size_t> job = next_job(load);
        if (!job)
            break;
        jobs.push_back(*job);
        if (!load.jobs[*job].kept)
            break;
    }
    return jobs;
}

// A picture read takes its stamp from the file it opened: looked up by its path
// before, the stamp took two more lookups of the file than its read.
MadeThumbnail make(const ThumbnailLoad &load, std::size_t job) {
    MadeThumbnail made;
    made.job = job;
    const ThumbnailJob &todo = load.jobs[job];
    if (todo.kept) {
        const FileStamp stamp = file_stamp(todo.picture_path);
        made.kept = *todo.kept == stamp;
        if (made.kept || stamp.size < 0) {
            made.stamp = stamp;
            return made;
        }
    }
    made.image = load.read(todo.picture_path, made.stamp);
    return made;
}

void deliver(ThumbnailLoad &load, std::vector<MadeThumbnail> &made) {
    if (made.empty())
        return;
    bool ask = false;
    {
        QMutexLocker lock(&load.mutex);
        load.made += made.size();
        for (MadeThumbnail &result : made)
            load.results.push_back(std::move(result));
        ask = !load.take_asked || load.made == load.jobs.size();
        load.take_asked = true;
    }
    made.clear();
    if (ask && !load.cancelled.load(std::memory_order_relaxed))
        load.results_waiting();
}

// A picture read goes to the window's thread at once; checks that found the kept
// thumbnail standing wait for the rest of their batch.
void work(ThumbnailLoad &load) {
    std::vector<MadeThumbnail> made;
    while (!load.cancelled.load(std::memory_order_relaxed)) {
        const std::vector<std::size_t> jobs = hand_out(load);
        if (jobs.empty())
            return;
        for (std::size_t job : jobs) {
            if (load.cancelled.load(std::memory_order_relaxed))
                return;
            made.push_back(make(load, job));
            if (!made.back().kept)
                deliver(load, made);
        }
        deliver(load, made);
    }
}

// Starts a worker that starts the other `threads` - 1 before it begins. Waking the
// pool's 15 threads one after another took the window's thread 1.1 to 4.2 ms of a
// load at 20,000 vehicles, on the way to its rows; with each worker starting the
// next, the last began 12 to 15 ms after the first, as each woken thread waited
// to be run before it could wake the next.
void start_workers(QThreadPool &pool, const std::shared_ptr<ThumbnailLoad> &load, int threads) {
    if (threads < 1)
        return;
    pool.start([&pool, load, threads] {
        for (int other = 1; other < threads; ++other)
            pool.start([load] { work(*load); });
        work(*load);
    });
}

} // namespace

void start_thumbnail_load(QThreadPool &pool, const std::shared_ptr<ThumbnailLoad> &load,
                          int threads) {
    load->handed_out.assign(load->jobs.size(), false);
    start_workers(pool, load, threads);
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
