#include "list_load.h"

#include "load_rows.h"
#include "project_layout.h"
#include "sorting.h"
#include "thumbnail_arrival.h"
#include "vehicle_lists.h"

#include <QElapsedTimer>
#include <QTreeView>

namespace {

// A batch of the load's work on the window's thread leaves the window to its
// other events after this long: a large load may give its rows their thumbnails
// in several turns.
constexpr qint64 turn_ms = 8;

// The rows of a load being given their thumbnails, a kept one or the placeholder,
// before they go into the lists all at once.
struct RowMaking {
    int generation;
    std::shared_ptr<LoadRead> read;
    std::size_t next = 0;
    std::vector<RowPointer> rows[2]; // of each Side
    // One placeholder for all rows: pixmaps and icons share their pixels.
    QPixmap placeholder;
    QIcon placeholder_icon;
};

// Puts the rows into the lists; at the next turn, once they are on screen, the
// thumbnails that waited for them come.
void append_rows(VehicleLists &lists, const std::shared_ptr<RowMaking> &making) {
    list_rows(lists.left_tree).append(std::move(making->rows[int(Side::layout)]));
    list_rows(lists.right_tree).append(std::move(making->rows[int(Side::vitrine)]));
    update_counts(lists);
    LoadState &state = lists.loading;
    later(state, making->generation, [&lists, &state, making] {
        state.rows_pending = false;
        if (state.threads.thumbnails)
            take_waiting_thumbnails(state);
        else
            delete_old_rows(state);
        const QList<FileOutcome> &failures = making->read->read.failures;
        if (!failures.isEmpty() && lists.load_failed)
            lists.load_failed(failures);
    });
}

// Gives each row the thumbnail kept of its picture, marking that as asked for by
// this load, or the placeholder. Nothing changes `kept_thumbnails` meanwhile, as
// the thumbnails that arrive wait for the rows; the rows' kept thumbnails are in
// the load's copy of it, which is then taken back, marks and all.
void give_rows_thumbnails(VehicleLists &lists, const std::shared_ptr<RowMaking> &making) {
    LoadState &state = lists.loading;
    QElapsedTimer turn;
    turn.start();
    std::vector<ShownRow> &rows = making->read->rows;
    while (making->next < rows.size() && turn.elapsed() < turn_ms) {
        const std::size_t end = std::min(rows.size(), making->next + 256);
        for (; making->next < end; ++making->next) {
            ShownRow &row = rows[making->next];
            const bool kept = row.kept && !row.kept->thumbnail.isNull();
            state.image_cache.insert(row.id, kept ? row.kept->thumbnail : making->placeholder);
            row.row->thumbnail = kept ? row.kept->icon : making->placeholder_icon;
            if (row.kept)
                row.kept->asked_by = making->generation;
            row.row->thumbnail_job = row.job;
            state.row_of_job[row.job] = row.row.get();
            making->rows[int(row.side)].push_back(std::move(row.row));
        }
    }
    if (making->next < rows.size()) {
        later(state, making->generation, [&lists, making] { give_rows_thumbnails(lists, making); });
    } else {
        take_back_kept_thumbnails(state, std::move(making->read->kept));
        later(state, making->generation, [&lists, making] { append_rows(lists, making); });
    }
}

// The second half of a load, on the window's thread once the files are read.
void show_read_rows(VehicleLists &lists, int generation, std::shared_ptr<LoadRead> read) {
    LoadState &state = lists.loading;
    lists.all_rows = std::move(read->read.records);
    lists.file_contents = std::move(read->read.contents);
    auto making = std::make_shared<RowMaking>();
    making->generation = generation;
    making->read = std::move(read);
    making->placeholder = placeholder_thumbnail();
    making->placeholder_icon = QIcon(making->placeholder);
    for (std::vector<RowPointer> &rows : making->rows)
        rows.reserve(making->read->rows.size());
    state.image_cache.reserve(qsizetype(making->read->rows.size()));
    state.row_of_job.assign(making->read->jobs.size(), nullptr);
    start_thumbnails(state, std::move(making->read->jobs));
    give_rows_thumbnails(lists, making);
}

// Takes the rows of both lists out, to be deleted once this load is in: the new
// rows need not wait for it (bench/README.md, "How a load runs"). The rows to
// come are in load order, which no heading's sort indicator stands for.
void take_out_old_rows(VehicleLists &lists) {
    LoadState &state = lists.loading;
    state.row_of_job.clear();
    // Emptied at once, its thumbnails deleted with the old rows, as the reading
    // thread freeing the old records meanwhile waits for the same locks of the heap.
    if (state.old_thumbnails.isEmpty())
        state.old_thumbnails.swap(state.image_cache);
    else
        state.image_cache.clear();
    for (QTreeView *tree : {lists.left_tree, lists.right_tree}) {
        clear_sort_indicator(tree);
        std::vector<RowPointer> rows = list_rows(tree).take_all();
        state.old_rows.insert(state.old_rows.end(), std::make_move_iterator(rows.begin()),
                              std::make_move_iterator(rows.end()));
    }
}

} // namespace

void load_data(VehicleLists &lists, const QString &new_data_dir) {
    LoadState &state = lists.loading;
    const int generation = ++state.generation;
    state.trees = {lists.left_tree, lists.right_tree};
    state.threads.cancel_thumbnails();
    lists.data_dir = new_data_dir;
    lists.lokbilder_dir = picture_dir(lists.data_dir);
    state.rows_pending = true;
    // The reading thread takes over the old records of the files that did not
    // change and frees the rest before the new ones are parsed: freed here, this
    // thread and the reading ones waited for their heap's lock in turn. A read
    // whose load was overtaken is freed there too.
    state.threads.reading.start(
        [&lists, &state, generation,
         earlier = VehicleFilesRead{std::move(lists.all_rows), {}, std::move(lists.file_contents)},
         kept = state.kept_thumbnails, data_dir = lists.data_dir, view_mode = lists.view_mode,
         lokbilder_dir = lists.lokbilder_dir]() mutable {
            auto read = std::make_shared<LoadRead>();
            read->kept = std::move(kept);
            read->read = read_vehicle_files(data_dir, &state.threads.parsing, std::move(earlier));
            read->rows = shown_rows(read->read.records, view_mode, lokbilder_dir, read->kept,
                                    state.threads.parsing);
            read->jobs = thumbnail_jobs(read->rows);
            QMetaObject::invokeMethod(
                &state.threads.receiver,
                [&lists, &state, generation, read] {
                    if (generation == state.generation) {
                        show_read_rows(lists, generation, read);
                    } else {
                        // Let go of here, where its pixmaps belong.
                        read->kept.clear();
                        state.threads.reading.start([read] { read->read = {}; });
                    }
                },
                Qt::QueuedConnection);
        });
    lists.all_rows.clear();
    lists.file_contents.clear();
    take_out_old_rows(lists);
    lists.history.clear();
    if (lists.history_changed)
        lists.history_changed();
}

void reload_view(VehicleLists &lists) {
    if (!lists.data_dir.isEmpty())
        load_data(lists, lists.data_dir);
}
