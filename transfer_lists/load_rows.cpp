/*
 * Picks the records that the lists show, makes their rows and lines up the jobs for the rows'
 * thumbnails. For each file shown_rows_of_file has shown_records choose records and sides, then
 * gives each chosen record its picture path, its kept thumbnail and its cells; shown_rows runs
 * this per file on the pool and joins the results in file order. thumbnail_jobs comes last, on the
 * joined rows, since it writes into each row the index of its job. The rows point into the table
 * of kept thumbnails, which must therefore outlive them unchanged.
 */
#include "load_rows.h"

#include "project_layout.h"
#include "record_files.h"
#include "vehicle_columns.h"

#include <QDir>
#include <QSet>
#include <algorithm>

namespace {

const QString id_text_indent = QStringLiteral("   ");

// The most of a field a cell shows: no column is wide enough for more, and laying
// out a field of megabytes (a damaged file) would stall the window for minutes.
constexpr qsizetype max_cell_text = 1000;

QString cell_text(const QString &field) {
    return field.left(max_cell_text);
}

// Null if nothing is kept of the picture; otherwise a pointer into `kept` itself, not a copy.
const KeptThumbnail *kept_thumbnail(const KeptThumbnails &kept, const QString &path) {
    const auto found = kept.constFind(path);
    return found != kept.cend() ? &*found : nullptr;
}

// The rows that the records from `begin` to `end`, all of one file, give in record
// order.
std::vector<ShownRow> shown_rows_of_file(const QList<VehicleRecord> &records, qsizetype begin,
                                         qsizetype end, ViewMode view_mode,
                                         const QString &lokbilder_dir, const KeptThumbnails &kept) {
    const std::vector<ShownRecord> shown = shown_records(records, begin, end, view_mode);
    std::vector<ShownRow> rows;
    rows.reserve(shown.size());
    const QDir pictures(lokbilder_dir);
    for (const ShownRecord &one : shown) {
        const VehicleRecord &record = records[one.record];
        const RowKey key{record.file, record.id};
        QString id = row_id(key);
        QString picture = picture_path(pictures, record.picture);
        const KeptThumbnail *kept_one = kept_thumbnail(kept, picture);
        // Job 0 only fills the place until thumbnail_jobs numbers the rows.
        rows.push_back(
            {one.side, std::move(id), std::move(picture), kept_one, 0, make_row(key, record)});
    }
    return rows;
}

} // namespace

std::vector<ShownRecord> shown_records(const QList<VehicleRecord> &records, qsizetype begin,
                                       qsizetype end, ViewMode view_mode,
                                       QHash<QString, std::size_t> *shown_of_id) {
    std::vector<ShownRecord> shown;
    shown.reserve(std::size_t(end - begin));
    // The file's own: the records' IDs alone tell their rows apart.
    QHash<QString, std::size_t> own;
    // A table passed in should be empty: an ID already in it counts as seen, and its record would
    // give no row.
    QHash<QString, std::size_t> &of_id = shown_of_id ? *shown_of_id : own;
    of_id.reserve(end - begin);
    for (qsizetype i = begin; i < end; ++i) {
        const VehicleRecord &record = records[i];
        // Asked before the ID is noted, so that a line whose code no list shows does not use up
        // its ID: a later line with the same ID can still give the row.
        const std::optional<Side> side = side_of(view_mode, record.standort);
        if (!side)
            continue;
        // One look at the table: the ID is new to it if it grows.
        const qsizetype known = of_id.size();
        // If records 4 and 7 both have the ID E10 and are shown, record 4 grows the table and gets
        // its index in `shown`; record 7 finds the size unchanged and is skipped.
        std::size_t &index = of_id[record.id];
        if (of_id.size() == known)
            continue;
        index = shown.size();
        shown.push_back({*side, i});
    }
    return shown;
}

RowPointer make_row(const RowKey &key, const VehicleRecord &record, const QIcon &thumbnail) {
    auto made = std::make_unique<VehicleRow>();
    // The ID takes text 0, so data column i lands in text i + 1.
    made->texts[0] = id_text_indent + cell_text(key.id);
    for (std::size_t i = 0; i < columns.size(); ++i)
        made->texts[i + 1] = cell_text(record.*columns[i].field);
    made->key = key;
    made->thumbnail = thumbnail;
    return made;
}

std::vector<ShownRow> shown_rows(const QList<VehicleRecord> &records, ViewMode view_mode,
                                 const QString &lokbilder_dir, const KeptThumbnails &kept,
                                 QThreadPool &pool) {
    const std::vector<qsizetype> starts = file_starts(records);
    // One slot for each file, made beforehand: the tasks write to separate slots without a lock,
    // and the order of the rows does not depend on which file is done first.
    std::vector<std::vector<ShownRow>> of_file(starts.size() - 1);
    on_each_file(pool, starts, [&](std::size_t file, qsizetype begin, qsizetype end) {
        of_file[file] = shown_rows_of_file(records, begin, end, view_mode, lokbilder_dir, kept);
    });
    std::size_t count = 0;
    for (const std::vector<ShownRow> &rows : of_file)
        count += rows.size();
    std::vector<ShownRow> rows;
    rows.reserve(count);
    for (std::vector<ShownRow> &file_rows : of_file)
        rows.insert(rows.end(), std::make_move_iterator(file_rows.begin()),
                    std::make_move_iterator(file_rows.end()));
    return rows;
}

std::vector<ThumbnailJob> thumbnail_jobs(std::vector<ShownRow> &rows) {
    // These point into `rows`, which must not grow or be reordered while they are in use.
    std::vector<ShownRow *> of_side[2];
    for (ShownRow &row : rows)
        of_side[int(row.side)].push_back(&row);
    std::vector<ThumbnailJob> jobs;
    jobs.reserve(rows.size());
    // With three rows on side 0 and one on side 1, the jobs run: first of side 0, first of side 1,
    // then the second and third of side 0.
    for (std::size_t i = 0; i < std::max(of_side[0].size(), of_side[1].size()); ++i) {
        for (const std::vector<ShownRow *> &side_rows : of_side) {
            if (i < side_rows.size()) {
                ShownRow &row = *side_rows[i];
                // Read before the push, so it is the index the new job is about to get.
                row.job = jobs.size();
                jobs.push_back({row.id, row.picture,
                                row.kept ? std::optional(row.kept->stamp) : std::nullopt});
            }
        }
    }
    return jobs;
}
