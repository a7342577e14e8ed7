#include "vehicle_files.h"

#include "bounded_read.h"
#include "cp1252.h"
#include "project_layout.h"
#include "record_files.h"
#include "safe_replace.h"

#include <QDir>
#include <QFileInfo>
#include <QSemaphore>
#include <QSet>
#include <QThreadPool>
#include <new>
#include <optional>
#include <vector>

namespace {

// An empty listing is also what a folder gives that cannot be listed at all.
std::optional<FileOutcome> listing_failure(const QString &data_dir) {
    const QFileInfo info(data_dir);
    if (!info.exists())
        return FileOutcome{data_dir, FileFault::missing, {}};
    if (!info.isDir())
        return FileOutcome{data_dir, FileFault::not_a_file, {}};
    if (!info.isReadable())
        return FileOutcome{data_dir, FileFault::access_denied, {}};
    return std::nullopt;
}

// One vehicle file of a load: its bytes, then its records.
struct FileParse {
    QString path;
    QByteArray content;
    FileOutcome outcome;
    QList<VehicleRecord> records;
    bool parsed = false;
};

void parse(FileParse &file) {
    if (!file.outcome.ok() || file.parsed)
        return;
    try {
        file.records = parse_vehicle_lines(file.content, file.path);
    } catch (const std::bad_alloc &) {
        file.outcome.fault = FileFault::too_large;
    }
}

// Gives each file read whose bytes are those `earlier` parsed the records they
// gave then, and frees the rest of `earlier`, file by file on `parsing` at once. A
// view-mode click reads the same files again, and parsing them and freeing the
// records they replaced were much of its time (bench/README.md, run G).
void take_unchanged(std::vector<FileParse> &files, VehicleFilesRead &earlier,
                    QThreadPool *parsing) {
    const std::vector<qsizetype> starts = file_starts(earlier.records);
    QHash<QString, std::pair<qsizetype, qsizetype>> ranges;
    for (std::size_t i = 0; i + 1 < starts.size(); ++i)
        ranges.insert(earlier.records.at(starts[i]).file, {starts[i], starts[i + 1]});
    for (FileParse &file : files) {
        const auto content = earlier.contents.constFind(file.path);
        if (!file.outcome.ok() || content == earlier.contents.cend() || *content != file.content)
            continue;
        file.parsed = true;
        if (const auto range = ranges.constFind(file.path); range != ranges.cend()) {
            file.records.reserve(range->second - range->first);
            for (qsizetype i = range->first; i < range->second; ++i)
                file.records.append(std::move(earlier.records[i]));
        }
    }
    if (parsing) {
        VehicleRecord *data = earlier.records.data();
        on_each_file(*parsing, starts, [data](std::size_t, qsizetype begin, qsizetype end) {
            std::fill(data + begin, data + end, VehicleRecord());
        });
    }
    earlier = {};
}

} // namespace

VehicleFilesRead read_vehicle_files(const QString &data_dir, QThreadPool *parsing,
                                    VehicleFilesRead earlier) {
    VehicleFilesRead read;
    const QStringList names = QDir(data_dir).entryList(QDir::Files | QDir::Dirs | QDir::Hidden |
                                                           QDir::System | QDir::NoDotAndDotDot,
                                                       QDir::Unsorted);
    if (names.isEmpty()) {
        if (std::optional<FileOutcome> failure = listing_failure(data_dir))
            read.failures.append(*failure);
        return read;
    }
    // Read in turn, as the project's budget goes to the files in listing order;
    // reading is a small part of a load, parsing the most of it.
    std::vector<FileParse> files;
    qint64 budget = max_vehicle_files_size;
    for (const QString &name : names) {
        if (!is_vehicle_file_name(name))
            continue;
        FileParse file;
        file.path = join_path(data_dir, name);
        file.outcome =
            read_bounded_file(file.path, std::min(max_vehicle_file_size, budget), file.content);
        if (file.outcome.fault == FileFault::too_large &&
            QFileInfo(file.path).size() <= max_vehicle_file_size)
            file.outcome.fault = FileFault::project_full;
        budget -= file.content.size();
        files.push_back(std::move(file));
    }
    take_unchanged(files, earlier, parsing);
    if (parsing) {
        QSemaphore parsed;
        for (FileParse &file : files)
            parsing->start([&file, &parsed] {
                parse(file);
                parsed.release();
            });
        parsed.acquire(int(files.size()));
    } else {
        for (FileParse &file : files)
            parse(file);
    }
    // Reserved first: a large project's records moved again at every growth.
    qsizetype records = 0;
    for (const FileParse &file : files)
        records += file.records.size();
    try {
        read.records.reserve(records);
    } catch (const std::bad_alloc &) {
        // Then each file's records go in as far as there is room, as below.
    }
    for (FileParse &file : files) {
        try {
            read.records.append(std::move(file.records));
        } catch (const std::bad_alloc &) {
            file.outcome.fault = FileFault::too_large;
        }
        if (file.outcome.ok())
            read.contents.insert(file.path, std::move(file.content));
        else
            read.failures.append(std::move(file.outcome));
    }
    return read;
}

namespace {

// The places in `ids` of the vehicles whose lines of the kind of `code` do not all
// carry `code`.
QList<qsizetype> vehicles_moved_on(QByteArrayView content, const QStringList &ids, int code) {
    const ViewMode kind = ViewMode(code / 2);
    const QString expected = QString::number(code);
    // A set, as every line is looked up: the list, searched for each line, cost a
    // take-back of a thousand rows a thousand comparisons a line.
    const QSet<QString> asked(ids.cbegin(), ids.cend());
    QSet<QString> moved_on;
    for (const VehicleRecord &record : parse_vehicle_lines(content)) {
        if (side_of(kind, record.standort) && record.standort != expected &&
            asked.contains(record.id))
            moved_on.insert(record.id);
    }
    QList<qsizetype> places;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (moved_on.contains(ids[i]))
            places.append(i);
    }
    return places;
}

} // namespace

VehiclesUpdate update_vehicles_file(const QString &file, const QStringList &ids, int new_standort,
                                    std::optional<int> only_from, const ReplaceTurn &turn) {
    if (ids.isEmpty())
        return {success(file), -1, {}, {}};
    const auto no_line_of = [&](qsizetype vehicle) {
        return VehiclesUpdate{{file, FileFault::no_vehicle_line, {}}, vehicle, {}, {}};
    };
    if (new_standort < standort::loco_layout || new_standort > standort::wagon_vitrine)
        return no_line_of(0);
    // An ID that code page 1252 cannot write is no line's: it is asked for as the
    // empty ID, which no line's first field is.
    QList<QByteArray> encoded;
    encoded.reserve(ids.size());
    for (const QString &id : ids)
        encoded.append(encode_cp1252(id).value_or(QByteArray()));
    QByteArray content;
    FileStamp opened;
    if (FileOutcome read = read_bounded_file(file, max_vehicle_file_size, content, &opened);
        !read.ok())
        return {std::move(read), -1, {}, opened};
    QList<qsizetype> moved_on;
    if (only_from) {
        moved_on = vehicles_moved_on(content, ids, *only_from);
        // Asked for as the empty ID, which no line's first field is, and found.
        for (const qsizetype vehicle : std::as_const(moved_on))
            encoded[vehicle].clear();
    }
    LocationRewrite rewritten = rewrite_location_codes(content, encoded, new_standort);
    for (const qsizetype vehicle : std::as_const(moved_on))
        rewritten.found[vehicle] = true;
    if (const qsizetype missing = rewritten.found.indexOf(false); missing >= 0)
        return no_line_of(missing);
    if (rewritten.content == content)
        return {success(file), -1, moved_on, opened};
    return {replace_file_if_unchanged(file, content, rewritten.content, turn), -1, moved_on,
            opened};
}

FileOutcome update_row_file(const RowKey &row, int new_standort) {
    return update_vehicles_file(row.file, {row.id}, new_standort).outcome;
}
