/*
 * Fetches thumbnails for refreshed rows in batches and puts them on screen bit by bit. Each
 * request becomes one batch whose jobs run on the decoding pool; waiting results schedule a take,
 * which fills the rows and schedules itself again while more remain. A job and its row share one
 * index in the batch, so neither list may be reordered or shortened while the batch lives.
 */
#include "refresh_pictures.h"

#include "load_state.h"
#include "thumbnail_arrival.h"
#include "vehicle_lists.h"

#include <QElapsedTimer>
#include <QTreeView>
#include <algorithm>

namespace {

// Taking the pictures that came leaves the window to its other events after this long.
constexpr qint64 turn_ms = 5;
constexpr std::size_t take_step = 32;

// The pictures being read for the rows of the last load; those of an earlier one
// are dropped, as their rows went with it.
std::vector<std::shared_ptr<RefreshPictures>> &current_pictures(VehicleLists &lists) {
    RefreshState &refresh = lists.refreshing;
    // A new generation cancels and drops the old batches here, before anyone can reach row
    // pointers that the load made stale.
    if (refresh.pictures_since != lists.loading.generation) {
        for (const std::shared_ptr<RefreshPictures> &pictures : refresh.pictures)
            pictures->work->cancelled = true;
        refresh.pictures.clear();
        refresh.pictures_since = lists.loading.generation;
    }
    return refresh.pictures;
}

// The row's entry is set to null, not erased, because results find their row by job index.
void forget_row(VehicleLists &lists, const VehicleRow *row) {
    for (const std::shared_ptr<RefreshPictures> &pictures : current_pictures(lists))
        std::replace_if(
            pictures->rows.begin(), pictures->rows.end(),
            [row](const VehicleRow *wanting) { return wanting == row; }, nullptr);
}

// `taken` only identifies the batch and is not followed: the batch may be finished or dropped by
// the time this call runs.
void take_pictures(VehicleLists &lists, const RefreshPictures *taken) {
    std::vector<std::shared_ptr<RefreshPictures>> &all = current_pictures(lists);
    const auto found = std::find_if(all.begin(), all.end(),
                                    [taken](const auto &one) { return one.get() == taken; });
    if (found == all.end())
        return;
    RefreshPictures &pictures = **found;
    ThumbnailWork &work = *pictures.work;
    LoadState &state = lists.loading;
    QElapsedTimer turn;
    turn.start();
    bool more = true;
    bool shown = false;
    // The clock is checked only between steps, so a step once begun is finished even past the
    // limit.
    while (more && turn.elapsed() < turn_ms) {
        for (MadeThumbnail &made : take_results(work, take_step, more)) {
            // Counted before any skip: of 40 jobs with 3 forgotten rows, all 40 must count, or the
            // batch would never be erased below.
            ++work.taken;
            VehicleRow *row = pictures.rows[made.job];
            if (!row || made.kept)
                continue;
            const ThumbnailJob &job = work.jobs[made.job];
            ArrivedThumbnail arrived = arrived_thumbnail(state, made, job);
            // The row showed the placeholder or another picture's thumbnail.
            if (arrived.thumbnail.isNull()) {
                arrived.thumbnail = placeholder_thumbnail();
                arrived.icon = QIcon(arrived.thumbnail);
            }
            state.image_cache.insert(job.row_id, arrived.thumbnail);
            row->thumbnail = arrived.icon;
            shown = true;
        }
    }
    if (shown) {
        for (QTreeView *tree : {lists.left_tree, lists.right_tree})
            tree->viewport()->update();
    }
    if (work.taken == work.jobs.size())
        all.erase(found);
    else if (more)
        later(state, state.generation, [&lists, taken] { take_pictures(lists, taken); });
}

} // namespace

void read_refresh_pictures(VehicleLists &lists, std::vector<WantedPicture> wanted) {
    if (wanted.empty())
        return;
    LoadState &state = lists.loading;
    auto pictures = std::make_shared<RefreshPictures>();
    auto work = std::make_shared<ThumbnailWork>();
    for (WantedPicture &one : wanted) {
        // An earlier batch may still deliver this row's old picture; forgetting the row there
        // keeps that from replacing the new one.
        forget_row(lists, one.row);
        work->jobs.push_back({row_id(one.row->key), std::move(one.picture), one.kept});
        pictures->rows.push_back(one.row);
    }
    work->read = thumbnail_reader(state);
    // Captures a plain pointer, since the batch owns the work and a shared one would keep both
    // alive in a circle.
    work->results_waiting = [&lists, taken = pictures.get(), generation = state.generation] {
        later(lists.loading, generation, [&lists, taken] { take_pictures(lists, taken); });
    };
    pictures->work = work;
    // The batch is listed before its threads start, so that the first result finds it.
    current_pictures(lists).push_back(pictures);
    const int threads = std::min(int(work->jobs.size()), state.threads.decoding.maxThreadCount());
    start_thumbnail_work(state.threads.decoding, work, threads);
}

void forget_picture_rows(VehicleLists &lists, const std::vector<RowPointer> &rows) {
    for (const RowPointer &row : rows)
        forget_row(lists, row.get());
}
