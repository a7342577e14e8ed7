#include "refresh_rows.h"

#include "project_layout.h"
#include "row_selection.h"
#include "vehicle_lists.h"

#include <QDir>
#include <QTreeView>
#include <algorithm>

namespace {

using Found = RefreshedFile::Found;

// What becomes of the rows of one list.
struct ListChange {
    std::vector<bool> leaving; // by row
    // By leaving row, top to bottom: whether it goes to the other list, else away.
    std::vector<bool> goes_over;
};

// The rows of a refresh that want their pictures, each showing the picture's
// kept thumbnail or the placeholder meanwhile.
struct Pictures {
    Pictures(LoadState &state, const QString &lokbilder_dir)
        : state(state), folder(lokbilder_dir) {}

    LoadState &state;
    QDir folder;
    QPixmap placeholder = placeholder_thumbnail();
    QIcon placeholder_icon{placeholder};
    std::vector<WantedPicture> wanted;

    void want(VehicleRow &row, const QString &picture_name) {
        QString picture = picture_path(folder, picture_name);
        const auto kept = state.kept_thumbnails.constFind(picture);
        const bool shown = kept != state.kept_thumbnails.cend() && !kept->thumbnail.isNull();
        row.thumbnail = shown ? kept->icon : placeholder_icon;
        state.image_cache.insert(row_id(row.key), shown ? kept->thumbnail : placeholder);
        std::optional<FileStamp> stamp;
        if (kept != state.kept_thumbnails.cend()) {
            kept->asked_by = state.generation;
            stamp = kept->stamp;
        }
        wanted.push_back({&row, std::move(picture), stamp});
    }
};

// Takes the leaving rows out of the list, top to bottom, the others keeping their
// selection, and the first row that stays at or below the top row at the top.
std::vector<RowPointer> take_leaving(QTreeView *tree, const std::vector<bool> &leaving) {
    const std::vector<bool> selected = selected_rows(tree);
    const QModelIndex top = tree->indexAt(QPoint(0, 0));
    const int top_row = top.isValid() ? top.row() : 0;
    // As a move does: the selection in place would be walked for every run taken.
    tree->selectionModel()->clearSelection();
    std::vector<RowPointer> taken = list_rows(tree).take(leaving);
    std::vector<bool> staying_selected;
    staying_selected.reserve(selected.size());
    int new_top_row = 0;
    for (std::size_t row = 0; row < leaving.size(); ++row) {
        if (leaving[row])
            continue;
        staying_selected.push_back(selected[row]);
        if (int(row) < top_row)
            ++new_top_row;
    }
    select_rows(tree, staying_selected);
    if (new_top_row != top_row && new_top_row < tree->model()->rowCount())
        tree->scrollTo(tree->model()->index(new_top_row, 0), QAbstractItemView::PositionAtTop);
    return taken;
}

bool touched(const RefreshedFile &file) {
    return file.found == Found::changed || file.found == Found::gone;
}

// The list's rows of the files read: those found beside the read while each still
// stands where it stood, else those found now.
std::vector<RowOfFile> rows_to_see(const VehicleListModel &list, const RefreshRead &read,
                                   Side side) {
    const std::vector<RowOfFile> &found = read.rows_of_files[int(side)];
    for (const RowOfFile &row : found) {
        if (row.position >= list.size() || &list.row(row.position) != row.row)
            return find_rows_of_files(list.row_addresses(), read.files);
    }
    return found;
}

// Sees which rows of the list the files change: their texts and pictures at once,
// their places afterwards. Marks in `placed` the files' rows the list has.
ListChange find_changes(VehicleListModel &list, Side side, RefreshRead &read,
                        std::vector<std::vector<bool>> &placed, Pictures &pictures) {
    ListChange change;
    change.leaving.assign(std::size_t(list.size()), false);
    for (const RowOfFile &found : rows_to_see(list, read, side)) {
        RefreshedFile &file = read.files[found.file];
        if (!touched(file))
            continue;
        const std::size_t position = std::size_t(found.position);
        if (!found.now) {
            change.leaving[position] = true;
            change.goes_over.push_back(false);
            continue;
        }
        placed[found.file][*found.now] = true;
        RefreshedRow &now = file.rows[*found.now];
        if (now.made) {
            list.row(found.position).texts = std::move(now.made->texts);
            list.row_changed(found.position);
        }
        if (now.picture_changed)
            pictures.want(list.row(found.position), file.records[now.record].picture);
        if (now.side != side) {
            change.leaving[position] = true;
            change.goes_over.push_back(true);
        }
    }
    return change;
}

// Puts `records` in the place of those from `begin` to `end`, in place where they
// overlap, as a host's save mostly keeps the number of lines; `records` is left
// with the records replaced, to be freed elsewhere.
void swap_records(QList<VehicleRecord> &all, qsizetype begin, qsizetype end,
                  QList<VehicleRecord> &records) {
    const qsizetype before = end - begin;
    const qsizetype now = records.size();
    for (qsizetype i = 0; i < std::min(before, now); ++i)
        std::swap(all[begin + i], records[i]);
    if (now > before) {
        all.insert(begin + before, now - before, VehicleRecord());
        for (qsizetype i = before; i < now; ++i)
            std::swap(all[begin + i], records[i]);
    } else if (now < before) {
        for (qsizetype i = now; i < before; ++i)
            records.append(std::move(all[begin + i]));
        all.remove(begin + now, before - now);
    }
}

} // namespace

RefreshedRows place_refreshed_rows(VehicleLists &lists, RefreshRead &read) {
    LoadState &state = lists.loading;
    Pictures pictures(state, lists.lokbilder_dir);
    std::vector<std::vector<bool>> placed;
    for (const RefreshedFile &file : read.files)
        placed.emplace_back(file.rows.size(), false);
    ListChange changes[2];
    for (const Side side : {Side::layout, Side::vitrine})
        changes[int(side)] =
            find_changes(list_rows(tree_of(lists, side)), side, read, placed, pictures);

    RefreshedRows refreshed;
    std::vector<RowPointer> coming[2];
    for (const Side side : {Side::layout, Side::vitrine}) {
        const ListChange &change = changes[int(side)];
        if (change.goes_over.empty())
            continue;
        std::vector<RowPointer> taken = take_leaving(tree_of(lists, side), change.leaving);
        for (std::size_t i = 0; i < taken.size(); ++i) {
            if (change.goes_over[i])
                coming[int(other_side(side))].push_back(std::move(taken[i]));
            else
                refreshed.removed.push_back(std::move(taken[i]));
        }
    }
    for (std::size_t file = 0; file < read.files.size(); ++file) {
        RefreshedFile &from = read.files[file];
        for (std::size_t i = 0; i < from.rows.size(); ++i) {
            if (placed[file][i])
                continue;
            RefreshedRow &now = from.rows[i];
            const VehicleRecord &record = from.records[now.record];
            RowPointer row =
                now.made ? std::move(now.made) : make_row({record.file, record.id}, record);
            pictures.want(*row, record.picture);
            coming[int(now.side)].push_back(std::move(row));
        }
    }
    for (const Side side : {Side::layout, Side::vitrine})
        list_rows(tree_of(lists, side)).append(std::move(coming[int(side)]));

    for (const RowPointer &row : refreshed.removed) {
        state.image_cache.remove(row_id(row->key));
        if (row->thumbnail_job < state.row_of_job.size())
            state.row_of_job[row->thumbnail_job] = nullptr;
    }
    update_counts(lists);
    refreshed.wanted = std::move(pictures.wanted);
    return refreshed;
}

void take_refreshed_records(VehicleLists &lists, const std::vector<RefreshedFile *> &files) {
    QList<VehicleRecord> &all = lists.all_rows;
    // The last file's records first, so that the ranges before them stay where they are.
    std::vector<RefreshedFile *> in_order = files;
    std::sort(in_order.begin(), in_order.end(), [](const RefreshedFile *a, const RefreshedFile *b) {
        return a->earlier_begin > b->earlier_begin;
    });
    for (RefreshedFile *file : in_order) {
        if (file->found == Found::gone)
            file->records.clear();
        if (file->earlier_end > file->earlier_begin)
            swap_records(all, file->earlier_begin, file->earlier_end, file->records);
        else
            all.append(std::exchange(file->records, {}));
        if (file->found == Found::gone)
            lists.file_contents.remove(file->path);
        else
            lists.file_contents.insert(file->path, std::move(file->content));
    }
}
