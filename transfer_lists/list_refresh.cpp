#include "list_refresh.h"

#include "refresh_pictures.h"
#include "refresh_read.h"
#include "refresh_rows.h"
#include "vehicle_lists.h"

#include <utility>

namespace {

using Found = RefreshedFile::Found;

// A refresh that finds a load under way asks again after this long.
constexpr int load_wait_ms = 50;

bool running(const VehicleLists &lists) {
    const RefreshState &refresh = lists.refreshing;
    return refresh.running && refresh.running_since == lists.loading.generation;
}

// Adds the files to those waiting since the last load; those that waited since an
// earlier one are read by it.
void add_waiting(VehicleLists &lists, const QStringList &files) {
    RefreshState &refresh = lists.refreshing;
    if (refresh.waiting_since != lists.loading.generation) {
        refresh.waiting.clear();
        refresh.waiting_since = lists.loading.generation;
    }
    for (const QString &file : files) {
        if (!refresh.waiting.contains(file))
            refresh.waiting.append(file);
    }
}

// The files to read, each with the bytes of its last load or refresh.
std::vector<RefreshedFile> files_to_read(const VehicleLists &lists, const QStringList &paths) {
    std::vector<RefreshedFile> files(std::size_t(paths.size()));
    for (qsizetype i = 0; i < paths.size(); ++i) {
        RefreshedFile &file = files[std::size_t(i)];
        file.path = paths[i];
        const auto content = lists.file_contents.constFind(file.path);
        file.had_earlier = content != lists.file_contents.cend();
        if (file.had_earlier)
            file.earlier_content = *content;
    }
    return files;
}

// What the project's budget leaves for the files read: the others keep theirs.
qint64 budget_for(const VehicleLists &lists, const QStringList &paths) {
    qint64 kept = 0;
    for (auto content = lists.file_contents.cbegin(); content != lists.file_contents.cend();
         ++content) {
        if (!paths.contains(content.key()))
            kept += content->size();
    }
    return max_vehicle_files_size - kept;
}

void start_waiting(VehicleLists &lists);

// The end of a refresh. What it leaves of the read, the records replaced among
// it, is freed on the reading thread, where freeing them waits for nothing the
// window does.
void finish(VehicleLists &lists, std::shared_ptr<RefreshRead> taken) {
    lists.refreshing.running = false;
    lists.loading.threads.reading.start([taken = std::move(taken)]() mutable { taken.reset(); });
    start_waiting(lists);
}

// The second half of a refresh, on the window's thread once its files are read:
// the rows in one turn, and the records, which the user does not wait for, in
// the next, once the window has shown the rows.
void take_read(VehicleLists &lists, std::shared_ptr<RefreshRead> taken) {
    RefreshRead &read = *taken;
    RefreshState &refresh = lists.refreshing;
    if (read.moves != refresh.moves) {
        QStringList again;
        for (const RefreshedFile &file : read.files)
            again.append(file.path);
        add_waiting(lists, again);
        finish(lists, std::move(taken));
        return;
    }
    ++refresh.refreshed;
    std::vector<RefreshedFile *> touched;
    for (RefreshedFile &file : read.files) {
        if (file.found == Found::changed || file.found == Found::gone)
            touched.push_back(&file);
    }
    if (touched.empty()) {
        finish(lists, std::move(taken));
        return;
    }
    RefreshedRows rows = place_refreshed_rows(lists, read);
    forget_picture_rows(lists, rows.removed);
    read_refresh_pictures(lists, std::move(rows.wanted));
    auto removed = std::make_shared<std::vector<RowPointer>>(std::move(rows.removed));
    later(lists.loading, lists.loading.generation,
          [&lists, taken = std::move(taken), touched, removed]() mutable {
              take_refreshed_records(lists, touched);
              removed->clear();
              finish(lists, std::move(taken));
          });
}

void start_waiting(VehicleLists &lists) {
    RefreshState &refresh = lists.refreshing;
    LoadState &state = lists.loading;
    if (refresh.waiting.isEmpty() || refresh.waiting_since != state.generation ||
        refresh.holds > 0 || running(lists))
        return;
    if (!load_finished(state)) {
        later(
            state, state.generation, [&lists] { start_waiting(lists); }, load_wait_ms);
        return;
    }
    const QStringList paths = std::exchange(refresh.waiting, {});
    auto read = std::make_shared<RefreshRead>();
    read->moves = refresh.moves;
    read->earlier = lists.all_rows;
    for (const Side side : {Side::layout, Side::vitrine})
        read->rows[int(side)] = list_rows(tree_of(lists, side)).row_addresses();
    read->files = files_to_read(lists, paths);
    refresh.running = true;
    refresh.running_since = state.generation;
    // After any load's read on the same thread, which it would only repeat.
    state.threads.reading.start([&lists, &state, read, generation = state.generation,
                                 budget = budget_for(lists, paths), data_dir = lists.data_dir,
                                 view_mode = lists.view_mode] {
        read_refreshed_files(*read, budget, data_dir, view_mode, state.threads.parsing);
        read->earlier = {};
        later(state, generation, [&lists, read] { take_read(lists, read); });
    });
}

} // namespace

void refresh_files(VehicleLists &lists, const QStringList &files) {
    add_waiting(lists, files);
    start_waiting(lists);
}

bool refresh_finished(const VehicleLists &lists) {
    const RefreshState &refresh = lists.refreshing;
    const int generation = lists.loading.generation;
    return !running(lists) && (refresh.waiting.isEmpty() || refresh.waiting_since != generation) &&
           (refresh.pictures.empty() || refresh.pictures_since != generation);
}

void hold_refreshes(VehicleLists &lists) {
    ++lists.refreshing.holds;
    ++lists.refreshing.moves;
}

void release_refreshes(VehicleLists &lists) {
    --lists.refreshing.holds;
    start_waiting(lists);
}
