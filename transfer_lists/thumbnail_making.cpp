#include "thumbnail_making.h"

#include <QMutexLocker>
#include <QThreadPool>
#include <algorithm>
#include <optional>

namespace {

// Checks of a kept thumbnail's stamp handed out to a thread at once: each is
// quick, and handed out one by one, the pool's threads spent most of a click back
// waiting for the work's lock (bench/README.md, run E).
constexpr std::size_t checks_at_once = 32;

// Of hand_out, with the lock held.
std::optional<std::size_t> next_job(ThumbnailWork &work) {
    while (!work.first.empty()) {
        const std::size_t job = work.first.front();
        work.first.pop_front();
        if (!work.handed_out[job]) {
            work.handed_out[job] = true;
            return job;
        }
    }
    while (work.next < work.jobs.size()) {
        const std::size_t job = work.next++;
        if (!work.handed_out[job]) {
            work.handed_out[job] = true;
            return job;
        }
    }
    return std::nullopt;
}

// The next jobs to make, in order: the checks of kept thumbnails' stamps, up to
// checks_at_once, and at most one job without a kept thumbnail, last.
std::vector<std::size_t> hand_out(ThumbnailWork &work) {
    std::vector<std::size_t> jobs;
    QMutexLocker lock(&work.mutex);
    while (jobs.size() < checks_at_once) {
        const std::optional<std::size_t> job = next_job(work);
        if (!job)
            break;
        jobs.push_back(*job);
        if (!work.jobs[*job].kept)
            break;
    }
    return jobs;
}

// A picture read takes its stamp from the file it opened: looked up by its path
// before, the stamp took two more lookups of the file than its read.
MadeThumbnail make(const ThumbnailWork &work, std::size_t job) {
    MadeThumbnail made;
    made.job = job;
    const ThumbnailJob &todo = work.jobs[job];
    if (todo.kept) {
        const FileStamp stamp = file_stamp(todo.picture_path);
        made.kept = *todo.kept == stamp;
        if (made.kept || stamp.size < 0) {
            made.stamp = stamp;
            return made;
        }
    }
    made.image = work.read(todo.picture_path, made.stamp);
    return made;
}

void deliver(ThumbnailWork &work, std::vector<MadeThumbnail> &made) {
    if (made.empty())
        return;
    bool ask = false;
    {
        QMutexLocker lock(&work.mutex);
        work.made += made.size();
        for (MadeThumbnail &result : made)
            work.results.push_back(std::move(result));
        ask = !work.take_asked || work.made == work.jobs.size();
        work.take_asked = true;
    }
    made.clear();
    if (ask && !work.cancelled.load(std::memory_order_relaxed))
        work.results_waiting();
}

// A picture read goes to the window's thread at once; checks that found the kept
// thumbnail standing wait for the rest of their batch.
void make_jobs(ThumbnailWork &work) {
    std::vector<MadeThumbnail> made;
    while (!work.cancelled.load(std::memory_order_relaxed)) {
        const std::vector<std::size_t> jobs = hand_out(work);
        if (jobs.empty())
            return;
        for (std::size_t job : jobs) {
            if (work.cancelled.load(std::memory_order_relaxed))
                return;
            made.push_back(make(work, job));
            if (!made.back().kept)
                deliver(work, made);
        }
        deliver(work, made);
    }
}

// Starts a worker that starts the other `threads` - 1 before it begins: waking
// them all from the window's thread delayed a load's rows, and each worker
// starting the next delayed the last one's start, as each woken thread waited to
// be run before it could wake the next (bench/README.md, runs E to G).
void start_workers(QThreadPool &pool, const std::shared_ptr<ThumbnailWork> &work, int threads) {
    if (threads < 1)
        return;
    pool.start([&pool, work, threads] {
        for (int other = 1; other < threads; ++other)
            pool.start([work] { make_jobs(*work); });
        make_jobs(*work);
    });
}

} // namespace

void start_thumbnail_work(QThreadPool &pool, const std::shared_ptr<ThumbnailWork> &work,
                          int threads) {
    work->handed_out.assign(work->jobs.size(), false);
    start_workers(pool, work, threads);
}

void make_first(ThumbnailWork &work, const std::vector<std::size_t> &jobs) {
    QMutexLocker lock(&work.mutex);
    for (auto job = jobs.rbegin(); job != jobs.rend(); ++job) {
        if (!work.handed_out[*job])
            work.first.push_front(*job);
    }
}

std::vector<MadeThumbnail> take_results(ThumbnailWork &work, std::size_t most, bool &more) {
    std::vector<MadeThumbnail> taken;
    QMutexLocker lock(&work.mutex);
    const auto end = work.results.begin() + std::ptrdiff_t(std::min(most, work.results.size()));
    taken.assign(std::make_move_iterator(work.results.begin()), std::make_move_iterator(end));
    work.results.erase(work.results.begin(), end);
    more = !work.results.empty();
    work.take_asked = more;
    return taken;
}

bool all_made(ThumbnailWork &work) {
    QMutexLocker lock(&work.mutex);
    return work.made == work.jobs.size();
}
