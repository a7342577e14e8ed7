#include "refresh_read.h"

#include "bounded_read.h"
#include "vehicle_columns.h"

#include <QFileInfo>
#include <QSemaphore>
#include <QThreadPool>
#include <new>

namespace {

using Found = RefreshedFile::Found;

void read_file(RefreshedFile &file, qint64 limit, const QString &data_dir) {
    const FileOutcome outcome = read_bounded_file(file.path, limit, file.content);
    if (outcome.ok())
        file.found =
            file.had_earlier && file.content == file.earlier_content ? Found::same : Found::changed;
    else if (outcome.fault == FileFault::missing && QFileInfo(data_dir).isDir())
        file.found = Found::gone;
    else
        file.found = Found::unreadable;
}

// The earlier record of each vehicle the earlier records showed, by ID.
QHash<QString, qsizetype> earlier_of_id(const RefreshedFile &file, ViewMode view_mode) {
    const QList<VehicleRecord> &records = file.earlier_records;
    QHash<QString, qsizetype> of_id;
    const std::vector<ShownRecord> shown = shown_records(records, 0, records.size(), view_mode);
    of_id.reserve(qsizetype(shown.size()));
    for (const ShownRecord &one : shown)
        of_id.insert(records[one.record].id, one.record);
    return of_id;
}

bool same_texts(const VehicleRecord &a, const VehicleRecord &b) {
    for (const DataColumn &column : columns) {
        if (a.*column.field != b.*column.field)
            return false;
    }
    return true;
}

void parse_file(RefreshedFile &file, ViewMode view_mode) {
    try {
        file.records = parse_vehicle_lines(file.content, file.path);
    } catch (const std::bad_alloc &) {
        file.found = Found::unreadable;
        file.content = {};
        return;
    }
    const QHash<QString, qsizetype> earlier = earlier_of_id(file, view_mode);
    const std::vector<ShownRecord> shown =
        shown_records(file.records, 0, file.records.size(), view_mode);
    file.rows.reserve(shown.size());
    file.row_of_id.reserve(qsizetype(shown.size()));
    for (const ShownRecord &one : shown) {
        const VehicleRecord &record = file.records[one.record];
        const auto before = earlier.constFind(record.id);
        const VehicleRecord *was =
            before != earlier.cend() ? &file.earlier_records[*before] : nullptr;
        RefreshedRow row{one.side, one.record, nullptr, !was || was->picture != record.picture};
        if (!was || !same_texts(*was, record))
            row.made = make_row({record.file, record.id}, record);
        file.row_of_id.insert(record.id, file.rows.size());
        file.rows.push_back(std::move(row));
    }
}

} // namespace

void read_refreshed_files(std::vector<RefreshedFile> &files, qint64 budget, const QString &data_dir,
                          ViewMode view_mode, QThreadPool &parsing) {
    std::vector<RefreshedFile *> changed;
    for (RefreshedFile &file : files) {
        read_file(file, std::min(max_vehicle_file_size, budget), data_dir);
        budget -= file.content.size();
        if (file.found == Found::changed)
            changed.push_back(&file);
    }
    if (changed.size() == 1) {
        parse_file(*changed.front(), view_mode);
        return;
    }
    QSemaphore parsed;
    for (RefreshedFile *file : changed) {
        parsing.start([file, view_mode, &parsed] {
            parse_file(*file, view_mode);
            parsed.release();
        });
    }
    parsed.acquire(int(changed.size()));
}
