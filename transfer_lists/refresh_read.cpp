#include "refresh_read.h"

#include "bounded_read.h"
#include "record_files.h"
#include "vehicle_columns.h"

#include <QFileInfo>
#include <QSemaphore>
#include <QThreadPool>
#include <functional>
#include <new>

namespace {

using Found = RefreshedFile::Found;

// Which of some paths a row's path is. The rows of one load or refresh of a file
// share the text of its path, so each text is compared with the paths once.
class PathFinder {
public:
    explicit PathFinder(QStringList paths) : paths(std::move(paths)) {}

    std::optional<qsizetype> operator()(const QString &path) {
        for (const Seen &one : seen) {
            if (one.text == path.constData() && one.size == path.size())
                return one.index;
        }
        const qsizetype index = paths.indexOf(path);
        seen.push_back(
            {path.constData(), path.size(), index >= 0 ? std::optional(index) : std::nullopt});
        return seen.back().index;
    }

private:
    struct Seen {
        const QChar *text;
        qsizetype size;
        std::optional<qsizetype> index;
    };
    QStringList paths;
    std::vector<Seen> seen;
};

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

// The earlier record of each vehicle the file's earlier records showed. A save
// mostly keeps the vehicles in their order: the new rows' records are matched in
// turn with the earlier records of a code the view shows, and by ID only from the
// first that differs. (Matched in turn, each is its ID's first: a line of the same
// ID before it would have matched a row of that ID before.)
class EarlierRecords {
public:
    EarlierRecords(const QList<VehicleRecord> &earlier, const RefreshedFile &file,
                   ViewMode view_mode)
        : earlier(earlier), view_mode(view_mode) {
        shown.reserve(std::size_t(file.earlier_end - file.earlier_begin));
        for (qsizetype i = file.earlier_begin; i < file.earlier_end; ++i) {
            if (side_of(view_mode, earlier[i].standort))
                shown.push_back(i);
        }
        begin = file.earlier_begin;
        end = file.earlier_end;
    }

    // Of the vehicle of the file's `row`-th row, if there was one.
    const VehicleRecord *of(std::size_t row, const QString &id) {
        if (in_turn && row < shown.size() && earlier[shown[row]].id == id)
            return &earlier[shown[row]];
        // Every earlier record matched in turn: this vehicle is new.
        if (in_turn && row >= shown.size())
            return nullptr;
        if (in_turn) {
            in_turn = false;
            first_of_id = shown_records(earlier, begin, end, view_mode, &by_id);
        }
        const auto found = by_id.constFind(id);
        return found != by_id.cend() ? &earlier[first_of_id[*found].record] : nullptr;
    }

private:
    const QList<VehicleRecord> &earlier;
    const ViewMode view_mode;
    std::vector<qsizetype> shown; // the records of a code the view shows
    qsizetype begin = 0;
    qsizetype end = 0;
    bool in_turn = true;
    std::vector<ShownRecord> first_of_id; // once the records are no longer matched in turn
    QHash<QString, std::size_t> by_id;
};

void find_earlier_records(std::vector<RefreshedFile> &files, const QList<VehicleRecord> &earlier) {
    const std::vector<qsizetype> starts = file_starts(earlier);
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
        const QString &path = earlier[starts[i]].file;
        for (RefreshedFile &file : files) {
            if (file.path == path) {
                file.earlier_begin = starts[i];
                file.earlier_end = starts[i + 1];
            }
        }
    }
}

bool same_texts(const VehicleRecord &a, const VehicleRecord &b) {
    for (const DataColumn &column : columns) {
        if (a.*column.field != b.*column.field)
            return false;
    }
    return true;
}

// Parses the file and gives it its rows; `ids_known`, if set, is called as soon as
// the rows' IDs are in the file's table, before their rows are made.
void parse_file(RefreshedFile &file, const QList<VehicleRecord> &earlier_records,
                ViewMode view_mode, const std::function<void()> &ids_known = {}) {
    try {
        file.records = parse_vehicle_lines(file.content, file.path);
    } catch (const std::bad_alloc &) {
        file.found = Found::unreadable;
        file.content = {};
        if (ids_known)
            ids_known();
        return;
    }
    EarlierRecords earlier(earlier_records, file, view_mode);
    const std::vector<ShownRecord> shown =
        shown_records(file.records, 0, file.records.size(), view_mode, &file.row_of_id);
    if (ids_known)
        ids_known();
    file.rows.reserve(shown.size());
    for (const ShownRecord &one : shown) {
        const VehicleRecord &record = file.records[one.record];
        const VehicleRecord *was = earlier.of(file.rows.size(), record.id);
        RefreshedRow row{one.side, one.record, nullptr, !was || was->picture != record.picture};
        if (!was || !same_texts(*was, record))
            row.made = make_row({record.file, record.id}, record);
        file.rows.push_back(std::move(row));
    }
}

// The rows of the files among a list's rows, in order, without their rows now.
std::vector<RowOfFile> rows_of_files(const std::vector<const VehicleRow *> &rows,
                                     const std::vector<RefreshedFile> &files) {
    QStringList paths;
    for (const RefreshedFile &file : files)
        paths.append(file.path);
    PathFinder file_of(paths);
    std::vector<RowOfFile> found;
    for (std::size_t position = 0; position < rows.size(); ++position) {
        if (const std::optional<qsizetype> file = file_of(rows[position]->key.file))
            found.push_back({int(position), rows[position], std::size_t(*file), std::nullopt});
    }
    return found;
}

void find_rows_now(std::vector<RowOfFile> &rows, const std::vector<RefreshedFile> &files) {
    for (RowOfFile &row : rows) {
        const RefreshedFile &file = files[row.file];
        if (file.found != Found::changed)
            continue;
        const auto now = file.row_of_id.constFind(row.row->key.id);
        if (now != file.row_of_id.cend())
            row.now = *now;
    }
}

} // namespace

std::vector<RowOfFile> find_rows_of_files(const std::vector<const VehicleRow *> &rows,
                                          const std::vector<RefreshedFile> &files) {
    std::vector<RowOfFile> found = rows_of_files(rows, files);
    find_rows_now(found, files);
    return found;
}

void read_refreshed_files(RefreshRead &read, qint64 budget, const QString &data_dir,
                          ViewMode view_mode, QThreadPool &parsing) {
    std::vector<RefreshedFile> &files = read.files;
    // A list's rows of the files are many of its rows, scattered in memory: found
    // beside the read and the parse, and their vehicles' rows now beside the
    // making of the file's rows, they cost the refresh little time of its own.
    // Nothing on `parsing` waits, as it may have a single thread.
    QSemaphore rows_found;
    parsing.start([&read, &rows_found] {
        for (int side = 0; side < 2; ++side)
            read.rows_of_files[side] = rows_of_files(read.rows[side], read.files);
        rows_found.release();
    });
    const auto find_all_rows_now = [&read] {
        for (int side = 0; side < 2; ++side)
            find_rows_now(read.rows_of_files[side], read.files);
    };
    const QList<VehicleRecord> &earlier = read.earlier;
    find_earlier_records(files, earlier);
    std::vector<RefreshedFile *> changed;
    for (RefreshedFile &file : files) {
        read_file(file, std::min(max_vehicle_file_size, budget), data_dir);
        budget -= file.content.size();
        if (file.found == Found::changed)
            changed.push_back(&file);
    }
    if (changed.size() == 1) {
        QSemaphore rows_now;
        parse_file(*changed.front(), earlier, view_mode, [&] {
            rows_found.acquire();
            parsing.start([&] {
                find_all_rows_now();
                rows_now.release();
            });
        });
        rows_now.acquire();
        return;
    }
    QSemaphore parsed;
    for (RefreshedFile *file : changed) {
        parsing.start([file, &earlier, view_mode, &parsed] {
            parse_file(*file, earlier, view_mode);
            parsed.release();
        });
    }
    parsed.acquire(int(changed.size()));
    rows_found.acquire();
    find_all_rows_now();
}
