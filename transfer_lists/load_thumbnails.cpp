#include "load_thumbnails.h"

#include "thumbnails.h"
#include "vehicle_lists.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QTreeView>

namespace {

// A batch of arrivals leaves the window to its other events after this long.
constexpr qint64 batch_ms = 5;
constexpr std::size_t batch_step = 32;
// Results that come after the window's thread has taken all waiting ones wait this
// long before it takes them, unless the load's last one is among them: on two cores
// waking it for each of them took a tenth of the time the pool had for decoding.
constexpr qint64 take_interval_ms = 5;

// Drops the kept thumbnails that no load since `load` has asked for.
void forget_thumbnails_before(VehicleLists &lists, int load) {
    for (auto kept = lists.kept_thumbnails.begin(); kept != lists.kept_thumbnails.end();) {
        if (kept->load < load)
            kept = lists.kept_thumbnails.erase(kept);
        else
            ++kept;
    }
}

void take_thumbnails(VehicleLists &lists, ThumbnailLoad &load);

// The load if it is still the running one, else null.
std::shared_ptr<ThumbnailLoad> running_load(const VehicleLists &lists,
                                            const std::weak_ptr<ThumbnailLoad> &weak) {
    std::shared_ptr<ThumbnailLoad> load = weak.lock();
    return load == lists.threads.thumbnails ? load : nullptr;
}

// Takes the waiting results if the load is still the running one.
void take_if_running(VehicleLists &lists, const std::weak_ptr<ThumbnailLoad> &weak) {
    if (const std::shared_ptr<ThumbnailLoad> load = running_load(lists, weak))
        take_thumbnails(lists, *load);
}

void post_take(VehicleLists &lists, const std::weak_ptr<ThumbnailLoad> &weak) {
    QMetaObject::invokeMethod(
        &lists.threads.receiver, [&lists, weak] { take_if_running(lists, weak); },
        Qt::QueuedConnection);
}

// A pool thread's word that results wait after the window's thread took them all.
void take_soon(VehicleLists &lists, const std::weak_ptr<ThumbnailLoad> &weak) {
    QMetaObject::invokeMethod(
        &lists.threads.receiver,
        [&lists, weak] {
            const std::shared_ptr<ThumbnailLoad> load = running_load(lists, weak);
            if (!load)
                return;
            const qint64 since =
                load->since_taken.isValid() ? load->since_taken.elapsed() : take_interval_ms;
            if (since >= take_interval_ms || all_made(*load))
                take_thumbnails(lists, *load);
            else
                QTimer::singleShot(take_interval_ms - since, Qt::PreciseTimer,
                                   &lists.threads.receiver,
                                   [&lists, weak] { take_if_running(lists, weak); });
        },
        Qt::QueuedConnection);
}

// The rows the list shows now, top to bottom.
QList<const VehicleRow *> rows_on_screen(const QTreeView *tree) {
    QList<const VehicleRow *> rows;
    const QModelIndex top = tree->indexAt(QPoint(0, 0));
    if (!top.isValid())
        return rows;
    const VehicleListModel &list = list_rows(tree);
    const QModelIndex bottom = tree->indexAt(QPoint(0, tree->viewport()->height() - 1));
    const int last = bottom.isValid() ? bottom.row() : list.size() - 1;
    for (int row = top.row(); row <= last; ++row)
        rows.append(&list.row(row));
    return rows;
}

// The jobs of the rows the list shows now that are still to be made.
void add_rows_on_screen(const ThumbnailLoad &load, const QTreeView *tree,
                        std::vector<std::size_t> &jobs) {
    for (const VehicleRow *row : rows_on_screen(tree)) {
        if (row->thumbnail_job < load.jobs.size())
            jobs.push_back(row->thumbnail_job);
    }
}

// Asked now and then, not at every arrival: a sort or a scroll is seen within a
// few hundredths of a second all the same.
void put_rows_on_screen_first(const VehicleLists &lists, ThumbnailLoad &load) {
    if (load.since_rows_on_screen.isValid() && load.since_rows_on_screen.elapsed() < 20)
        return;
    load.since_rows_on_screen.start();
    std::vector<std::size_t> jobs;
    add_rows_on_screen(load, lists.left_tree, jobs);
    add_rows_on_screen(load, lists.right_tree, jobs);
    make_first(load, jobs);
}

// A thumbnail as it arrives: for image_cache, and the icon its row shows.
struct ArrivedThumbnail {
    QPixmap thumbnail;
    QIcon icon;
};

ArrivedThumbnail arrived_thumbnail(VehicleLists &lists, MadeThumbnail &made,
                                   const ThumbnailJob &job) {
    ArrivedThumbnail arrived;
    if (!made.image.isNull()) {
        arrived.thumbnail = QPixmap::fromImage(std::move(made.image));
        arrived.icon = QIcon(arrived.thumbnail);
    }
    if (made.stamp.size >= 0)
        lists.kept_thumbnails.insert(
            job.picture_path, {made.stamp, arrived.thumbnail, arrived.icon, lists.load_generation});
    // The row shows the thumbnail kept of the picture as it was, which must go.
    if (arrived.thumbnail.isNull() && job.kept) {
        arrived.thumbnail = placeholder_thumbnail();
        arrived.icon = QIcon(arrived.thumbnail);
    }
    return arrived;
}

// One list's rows taking their thumbnails quietly. A list repaints a row for every
// change it is told of, which took 3.5 µs of the window's thread even for a row
// off screen, and 10,000 arrivals come within a third of a second: the row takes
// its thumbnail without its model telling the list, which repaints once if a row
// on screen changed.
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

void show_thumbnail(VehicleLists &lists, QuietList (&quiet)[2], std::size_t job,
                    const QString &row_id, const ArrivedThumbnail &arrived) {
    if (arrived.thumbnail.isNull())
        return;
    lists.image_cache.insert(row_id, arrived.thumbnail);
    VehicleRow *row = job < lists.row_of_job.size() ? lists.row_of_job[job] : nullptr;
    if (!row)
        return;
    row->thumbnail = arrived.icon;
    for (QuietList &list : quiet)
        list.repaint = list.repaint || list.on_screen.contains(row);
}

// Takes the waiting results once the load's rows are in: the rows show the kept
// thumbnails until then, which the arrivals would change.
void take_thumbnails(VehicleLists &lists, ThumbnailLoad &load) {
    load.take_held = lists.rows_pending;
    if (load.take_held)
        return;
    put_rows_on_screen_first(lists, load);
    QElapsedTimer timer;
    timer.start();
    bool more = true;
    {
        QuietList quiet[2]{QuietList(lists.left_tree), QuietList(lists.right_tree)};
        while (more && timer.elapsed() < batch_ms) {
            for (MadeThumbnail &made : take_results(load, batch_step, more)) {
                const ThumbnailJob &job = load.jobs[made.job];
                if (!made.kept)
                    show_thumbnail(lists, quiet, made.job, job.row_id,
                                   arrived_thumbnail(lists, made, job));
                ++load.taken;
            }
        }
    }
    load.since_taken.start();
    if (load.taken == load.jobs.size()) {
        lists.threads.thumbnails.reset();
        delete_old_rows(lists);
    } else if (more)
        post_take(lists, lists.threads.thumbnails);
}

} // namespace

void start_thumbnails(VehicleLists &lists, std::vector<ThumbnailJob> jobs) {
    lists.older_thumbnail_load = lists.newer_thumbnail_load;
    lists.newer_thumbnail_load = lists.load_generation;
    if (jobs.empty())
        return;
    auto load = std::make_shared<ThumbnailLoad>();
    load->jobs = std::move(jobs);
    load->read = lists.read_thumbnail_file ? lists.read_thumbnail_file
                                           : [](const QString &path, FileStamp &stamp) {
                                                 return read_thumbnail(path, thumbnail_box, &stamp);
                                             };
    load->results_waiting = [&lists, weak = std::weak_ptr<ThumbnailLoad>(load)] {
        take_soon(lists, weak);
    };
    lists.threads.thumbnails = load;
    start_thumbnail_load(lists.threads.decoding, load, lists.threads.decoding.maxThreadCount());
}

void take_back_kept_thumbnails(VehicleLists &lists, KeptThumbnails kept) {
    lists.kept_thumbnails = std::move(kept);
    forget_thumbnails_before(lists, lists.older_thumbnail_load);
}

void take_waiting_thumbnails(VehicleLists &lists) {
    if (lists.threads.thumbnails && lists.threads.thumbnails->take_held)
        take_thumbnails(lists, *lists.threads.thumbnails);
}
