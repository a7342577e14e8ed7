#include "refresh_rows.h"

#include "project_layout.h"
#include "record_files.h"
#include "row_selection.h"
#include "vehicle_lists.h"

#include <QDir>
#include <QTreeView>
#include <algorithm>

namespace {

using Found = RefreshedFile::Found;

// The file among `files` that holds the row, if any: a refresh reads few files.
std::optional<std::size_t> file_of(const std::vector<RefreshedFile *> &files, const QString &path) {
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i]->path == path)
            return i;
    }
    return std::nullopt;
}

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
    std::vector<RowPointer> taken = list_rows(tree).take_marked(leaving);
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

// Sees which rows of the list the files change: their texts and pictures at once,
// their places afterwards. Marks in `placed` the files' rows the list has.
ListChange find_changes(VehicleListModel &list, Side side,
                        const std::vector<RefreshedFile *> &files,
                        std::vector<std::vector<bool>> &placed, Pictures &pictures) {
    ListChange change;
    change.leaving.assign(std::size_t(list.size()), false);
    for (int position = 0; position < list.size(); ++position) {
        VehicleRow &row = list.row(position);
        const std::optional<std::size_t> file = file_of(files, row.key.file);
        if (!file)
            continue;
        RefreshedFile &refreshed = *files[*file];
        const auto found = refreshed.row_of_id.constFind(row.key.id);
        if (found == refreshed.row_of_id.cend()) {
            change.leaving[std::size_t(position)] = true;
            change.goes_over.push_back(false);
            continue;
        }
        placed[*file][*found] = true;
        RefreshedRow &now = refreshed.rows[*found];
        if (now.made) {
            row.texts = std::move(now.made->texts);
            list.row_changed(position);
        }
        if (now.picture_changed)
            pictures.want(row, refreshed.records[now.record].picture);
        if (now.side != side) {
            change.leaving[std::size_t(position)] = true;
            change.goes_over.push_back(true);
        }
    }
    return change;
}

// Replaces the records from `begin` to `end` with `records`, in place where they
// overlap: a host's save mostly keeps the number of lines.
void replace_records(QList<VehicleRecord> &all, qsizetype begin, qsizetype end,
                     QList<VehicleRecord> records) {
    const qsizetype before = end - begin;
    const qsizetype now = records.size();
    for (qsizetype i = 0; i < std::min(before, now); ++i)
        all[begin + i] = std::move(records[i]);
    if (now > before) {
        all.insert(begin + before, now - before, VehicleRecord());
        for (qsizetype i = before; i < now; ++i)
            all[begin + i] = std::move(records[i]);
    } else if (now < before) {
        all.remove(begin + now, before - now);
    }
}

} // namespace

RefreshedRows place_refreshed_rows(VehicleLists &lists, const std::vector<RefreshedFile *> &files) {
    LoadState &state = lists.loading;
    Pictures pictures(state, lists.lokbilder_dir);
    std::vector<std::vector<bool>> placed;
    for (const RefreshedFile *file : files)
        placed.emplace_back(file->rows.size(), false);
    ListChange changes[2];
    for (const Side side : {Side::layout, Side::vitrine})
        changes[int(side)] =
            find_changes(list_rows(tree_of(lists, side)), side, files, placed, pictures);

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
    for (std::size_t file = 0; file < files.size(); ++file) {
        RefreshedFile &from = *files[file];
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
    const std::vector<qsizetype> starts = file_starts(all);
    // Each file's range, the last first, so that the ranges before it stay where they are.
    std::vector<std::pair<std::pair<qsizetype, qsizetype>, RefreshedFile *>> ranges;
    std::vector<RefreshedFile *> new_files;
    for (RefreshedFile *file : files) {
        bool found = false;
        for (std::size_t i = 0; i + 1 < starts.size() && !found; ++i) {
            if (all.at(starts[i]).file == file->path) {
                ranges.push_back({{starts[i], starts[i + 1]}, file});
                found = true;
            }
        }
        if (!found)
            new_files.push_back(file);
    }
    std::sort(ranges.begin(), ranges.end(),
              [](const auto &a, const auto &b) { return a.first.first > b.first.first; });
    for (auto &[range, file] : ranges)
        replace_records(all, range.first, range.second,
                        file->found == Found::gone ? QList<VehicleRecord>()
                                                   : std::move(file->records));
    for (RefreshedFile *file : new_files) {
        if (file->found == Found::changed)
            all.append(std::move(file->records));
    }
    for (RefreshedFile *file : files) {
        if (file->found == Found::gone)
            lists.file_contents.remove(file->path);
        else
            lists.file_contents.insert(file->path, std::move(file->content));
    }
}
