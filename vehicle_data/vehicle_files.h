#pragma once

#include "file_outcome.h"
#include "file_stamp.h"
#include "location_codes.h"
#include "safe_replace.h"
#include "vehicle_lines.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QThreadPool;

// Which vehicle of which file a row stands for. Kept apart rather than parsed
// back out of "file::id", since a path or an ID may itself hold "::".
struct RowKey {
    QString file;
    QString id;
};

// A vehicle file larger than this is passed over: a project of 5,000 vehicles has
// files of about 1 MB, and reading a damaged or endless one whole would take the
// memory of the whole machine.
inline constexpr qint64 max_vehicle_file_size = 16 * 1024 * 1024;
// The same for all vehicle files of a project together: each file the load keeps
// holds its bytes, records and rows in memory, about 60 times its size at worst.
inline constexpr qint64 max_vehicle_files_size = 32 * 1024 * 1024;

// What a load read: the records, every vehicle file (or the folder itself) that
// it had to pass over, with the reason, and the bytes of each file whose records
// it holds, by path.
struct VehicleFilesRead {
    QList<VehicleRecord> records;
    QList<FileOutcome> failures;
    QHash<QString, QByteArray> contents;
};

// The records of every vehicle file directly in `data_dir`, files in the order the
// folder lists them, lines in file order. With `parsing`, the files read are
// parsed on that pool, all at once; it must run nothing else meanwhile.
// The records of a file whose path and bytes are those of one in `earlier` are
// taken from there instead of parsed again, as the same bytes give the same
// records; the rest of `earlier` is freed before the parsing, file by file on
// `parsing` at once.
VehicleFilesRead read_vehicle_files(const QString &data_dir, QThreadPool *parsing = nullptr,
                                    VehicleFilesRead earlier = {});

// What became of the vehicles of one file: `outcome` as for one vehicle and, when
// it is no_vehicle_line, `missing`, the place in the IDs asked for of the first
// vehicle that has no line of its own in the file.
struct VehiclesUpdate {
    FileOutcome outcome;
    qsizetype missing = -1;
    // The places in the IDs asked for of the vehicles left as they were because
    // their lines no longer carry the code `only_from` asks for.
    QList<qsizetype> moved_on;
    // The file's as the content rewritten was read.
    FileStamp read;
};

// Sets the location code of the vehicles `ids` in `file` to `new_standort` (0 to
// 3), on every line that the reader reads as one of those vehicles of that kind
// (rewrite_location_codes): the file is read once, all its vehicles rewritten in
// one pass and the file replaced once, or not at all when every line already says
// so. When one of the vehicles has no such line, the file is not written at all.
// On failure the file is as it was, and the outcome says why: it could not be read
// or replaced, a vehicle's line is not in it, or another program changed it
// between this read and the replacement. No IDs leave the file untouched.
// With ids {"7", "9", "7"} and code 1, a file whose 7 and 9 stand on the layout is
// replaced once with both in the display case. With ids {"7", "8"}, where 8 has
// only a note line or a wagon's, the file stays as it was and `missing` is 1.
//
// With `only_from`, a vehicle is rewritten only where every line of its own still
// carries that code: one that another program has given another code of its kind
// since is left as it was, and named in `moved_on`. With ids {"7", "9"}, code 0 and
// only_from 1, where 9 now has code 0 again, only 7's lines are rewritten and
// `moved_on` is {1}.
//
// With `turn`, the replacement waits for it (ReplaceTurn) once the new content is
// on disk beside the file.
VehiclesUpdate update_vehicles_file(const QString &file, const QStringList &ids, int new_standort,
                                    std::optional<int> only_from = std::nullopt,
                                    const ReplaceTurn &turn = {});

// Sets the location code of vehicle `row.id` in `row.file` to `new_standort`
// (0 to 3): update_vehicles_file for that vehicle alone.
FileOutcome update_row_file(const RowKey &row, int new_standort);
