#include "list_refresh.h"

#include "record_files.h"
#include "refresh_pictures.h"
#include "refresh_read.h"
#include "refresh_rows.h"
#include "vehicle_lists.h"

#include <utility>

namespace {

using Found = RefreshedFile::Found;

// A refresh that finds a load under way asks again after this long.
constexpr int load_wait_ms = 50;

// What a refresh read, handed to the window's thread.
struct RefreshRead {
    int moves = 0; // RefreshState::moves as it began
    std::vector<RefreshedFile> files;
};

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

// The files to read, each with the bytes and records of its last load or refresh.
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
    const std::vector<qsizetype> starts = file_starts(lists.all_rows);
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
        const QString &path = lists.all_rows.at(starts[i]).file;
        for (RefreshedFile &file : files) {
            if (file.path == path)
                file.earlier_records = lists.all_rows.mid(starts[i], starts[i + 1] - starts[i]);
        }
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

// The second half of a refresh, on the window's thread once its files are read.
void take_read(VehicleLists &lists, RefreshRead &read) {
    RefreshState &refresh = lists.refreshing;
    refresh.running = false;
    if (read.moves != refresh.moves) {
        QStringList again;
        for (const RefreshedFile &file : read.files)
            again.append(file.path);
        add_waiting(lists, again);
    } else {
        std::vector<RefreshedFile *> touched;
        for (RefreshedFile &file : read.files) {
            if (file.found == Found::changed || file.found == Found::gone)
                touched.push_back(&file);
        }
        if (!touched.empty()) {
            RefreshedRows rows = place_refreshed_rows(lists, touched);
            forget_picture_rows(lists, rows.removed);
            take_refreshed_records(lists, touched);
            read_refresh_pictures(lists, std::move(rows.wanted));
        }
        ++refresh.refreshed;
    }
    start_waiting(lists);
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
    read->files = files_to_read(lists, paths);
    refresh.running = true;
    refresh.running_since = state.generation;
    // After any load's read on the same thread, which it would only repeat.
    state.threads.reading.start([&lists, &state, read, generation = state.generation,
                                 budget = budget_for(lists, paths), data_dir = lists.data_dir,
                                 view_mode = lists.view_mode] {
        read_refreshed_files(read->files, budget, data_dir, view_mode, state.threads.parsing);
        later(state, generation, [&lists, read] { take_read(lists, *read); });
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
