#include "thumbnail_arrival.h"

#include "picture_thumbnail.h"

#include <QElapsedTimer>
#include <QTreeView>

namespace {

// A batch of arrivals leaves the window to its other events after this long.
constexpr qint64 batch_ms = 5;
constexpr std::size_t batch_step = 32;
// Results that come after the window's thread has taken all waiting ones wait this
// long before it takes them, unless the load's last one is among them: waking it
// for each of them took much of the time the pool had for decoding on two cores
// (bench/README.md, "How a load runs").
constexpr qint64 take_interval_ms = 5;

// Drops the kept thumbnails that no load since `generation` has asked for.
void forget_thumbnails_before(LoadState &state, int generation) {
    for (auto kept = state.kept_thumbnails.begin(); kept != state.kept_thumbnails.end();) {
        if (kept->asked_by < generation)
            kept = state.kept_thumbnails.erase(kept);
        else
            ++kept;
    }
}

void take_thumbnails(LoadState &state, ThumbnailWork &work);

// Takes the waiting results at a later turn, `delay_ms` from now, if the load's
// thumbnails are still being taken.
void take_later(LoadState &state, int delay_ms = 0) {
    later(
        state, state.generation,
        [&state] {
            if (state.threads.thumbnails)
                take_thumbnails(state, *state.threads.thumbnails);
        },
        delay_ms);
}

// A pool thread's word that results wait after the window's thread took them all:
// they are taken at once if it last took some long enough ago, else once it has.
void take_when_due(LoadState &state, int generation) {
    later(state, generation, [&state] {
        ThumbnailWork *work = state.threads.thumbnails.get();
        if (!work)
            return;
        const qint64 since =
            work->since_taken.isValid() ? work->since_taken.elapsed() : take_interval_ms;
        if (since >= take_interval_ms || all_made(*work))
            take_thumbnails(state, *work);
        else
            take_later(state, int(take_interval_ms - since));
    });
}

// The rows the list shows now, top to bottom; those the filter hides between them
// are not on screen.
QList<const VehicleRow *> rows_on_screen(const QTreeView *tree) {
    QList<const VehicleRow *> rows;
    const QModelIndex top = tree->indexAt(QPoint(0, 0));
    if (!top.isValid())
        return rows;
    const VehicleListModel &list = list_rows(tree);
    const QModelIndex bottom = tree->indexAt(QPoint(0, tree->viewport()->height() - 1));
    const int last = bottom.isValid() ? bottom.row() : list.size() - 1;
    for (int row = top.row(); row <= last; ++row) {
        if (!tree->isRowHidden(row, {}))
            rows.append(&list.row(row));
    }
    return rows;
}

// The jobs of the rows the list shows now that are still to be made.
void add_rows_on_screen(const ThumbnailWork &work, const QTreeView *tree,
                        std::vector<std::size_t> &jobs) {
    for (const VehicleRow *row : rows_on_screen(tree)) {
        if (row->thumbnail_job < work.jobs.size())
            jobs.push_back(row->thumbnail_job);
    }
}

// Asked now and then, not at every arrival: a sort or a scroll is seen within a
// few hundredths of a second all the same.
void put_rows_on_screen_first(const LoadState &state, ThumbnailWork &work) {
    if (work.since_rows_on_screen.isValid() && work.since_rows_on_screen.elapsed() < 20)
        return;
    work.since_rows_on_screen.start();
    std::vector<std::size_t> jobs;
    for (const QTreeView *tree : state.trees)
        add_rows_on_screen(work, tree, jobs);
    make_first(work, jobs);
}

// One list's rows taking their thumbnails quietly. A list repaints a row for every
// change it is told of, even for a row off screen, and a large load's arrivals
// come within a fraction of a second: the row takes its thumbnail without its
// model telling the list, which repaints once if a row on screen changed.
struct QuietList {
    QTreeView *tree;
    QList<const VehicleRow *> on_screen;
    bool repaint = false;

    explicit QuietList(QTreeView *tree) : tree(tree), on_screen(rows_on_screen(tree)) {}
    ~QuietList() {
        if (repaint)
            tree->viewport()->update();
    }
};

void show_thumbnail(LoadState &state, QuietList (&quiet)[2], std::size_t job, const QString &row_id,
                    const ArrivedThumbnail &arrived) {
    if (arrived.thumbnail.isNull())
        return;
    state.image_cache.insert(row_id, arrived.thumbnail);
    VehicleRow *row = job < state.row_of_job.size() ? state.row_of_job[job] : nullptr;
    if (!row)
        return;
    row->thumbnail = arrived.icon;
    for (QuietList &list : quiet)
        list.repaint = list.repaint || list.on_screen.contains(row);
}

// Takes the waiting results once the load's rows are in: the rows show the kept
// thumbnails until then, which the arrivals would change.
void take_thumbnails(LoadState &state, ThumbnailWork &work) {
    work.take_held = state.rows_pending;
    if (work.take_held)
        return;
    put_rows_on_screen_first(state, work);
    QElapsedTimer timer;
    timer.start();
    bool more = true;
    {
        QuietList quiet[2]{QuietList(state.trees[0]), QuietList(state.trees[1])};
        while (more && timer.elapsed() < batch_ms) {
            for (MadeThumbnail &made : take_results(work, batch_step, more)) {
                const ThumbnailJob &job = work.jobs[made.job];
                if (!made.kept)
                    show_thumbnail(state, quiet, made.job, job.row_id,
                                   arrived_thumbnail(state, made, job));
                ++work.taken;
            }
        }
    }
    work.since_taken.start();
    if (work.taken == work.jobs.size()) {
        state.threads.thumbnails.reset();
        delete_old_rows(state);
    } else if (more)
        take_later(state);
}

} // namespace

ArrivedThumbnail arrived_thumbnail(LoadState &state, MadeThumbnail &made, const ThumbnailJob &job) {
    ArrivedThumbnail arrived;
    if (!made.image.isNull()) {
        arrived.thumbnail = QPixmap::fromImage(std::move(made.image));
        arrived.icon = QIcon(arrived.thumbnail);
    }
    if (made.stamp.size >= 0)
        state.kept_thumbnails.insert(
            job.picture_path, {made.stamp, arrived.thumbnail, arrived.icon, state.generation});
    // The row shows the thumbnail kept of the picture as it was, which must go.
    if (arrived.thumbnail.isNull() && job.kept) {
        arrived.thumbnail = placeholder_thumbnail();
        arrived.icon = QIcon(arrived.thumbnail);
    }
    return arrived;
}

ThumbnailReader thumbnail_reader(const LoadState &state) {
    if (state.read_thumbnail_file)
        return state.read_thumbnail_file;
    return [](const QString &path, FileStamp &stamp) {
        return read_thumbnail(path, thumbnail_box, &stamp);
    };
}

void start_thumbnails(LoadState &state, std::vector<ThumbnailJob> jobs) {
    state.kept_since = state.rows_made_by;
    state.rows_made_by = state.generation;
    if (jobs.empty())
        return;
    auto work = std::make_shared<ThumbnailWork>();
    work->jobs = std::move(jobs);
    work->read = thumbnail_reader(state);
    work->results_waiting = [&state, generation = state.generation] {
        take_when_due(state, generation);
    };
    state.threads.thumbnails = work;
    start_thumbnail_work(state.threads.decoding, work, state.threads.decoding.maxThreadCount());
}

void take_back_kept_thumbnails(LoadState &state, KeptThumbnails kept) {
    state.kept_thumbnails = std::move(kept);
    forget_thumbnails_before(state, state.kept_since);
}

void take_waiting_thumbnails(LoadState &state) {
    if (state.threads.thumbnails && state.threads.thumbnails->take_held)
        take_thumbnails(state, *state.threads.thumbnails);
}
