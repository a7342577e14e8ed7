#pragma once

#include "load_rows.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QThreadPool;

// A row that a changed file gives in the view mode.
struct RefreshedRow {
    Side side;
    qsizetype record; // its index in the file's records
    // Its texts, made only where the file's earlier record of the vehicle gave
    // others or there was none; null where the row's texts stand.
    RowPointer made;
    // Its picture's name is not the one the earlier record named, or there was none.
    bool picture_changed = false;
};

// One vehicle file as a refresh reads it, off the window's thread.
struct RefreshedFile {
    enum class Found {
        same,      // the bytes the lists were made from
        changed,   // other bytes: `records` and `rows` hold what they give
        gone,      // no such file in a folder that is still there
        unreadable // not read: its rows stay as they are
    };

    QString path;
    // The bytes of the file's last load or refresh, if it had one.
    bool had_earlier = false;
    QByteArray earlier_content;
    // Where the records those bytes gave stand among the earlier records.
    qsizetype earlier_begin = 0;
    qsizetype earlier_end = 0;

    Found found = Found::unreadable;
    QByteArray content;
    QList<VehicleRecord> records;
    std::vector<RefreshedRow> rows;        // in record order
    QHash<QString, std::size_t> row_of_id; // vehicle ID to its row in `rows`
};

// A row of a list, as the refresh began, whose file the refresh reads.
struct RowOfFile {
    int position;
    const VehicleRow *row;
    std::size_t file; // in RefreshRead::files
    // Its vehicle's row in the file's rows, where the file changed and still has it.
    std::optional<std::size_t> now;
};

// What a refresh reads, and what it found, for the window's thread.
struct RefreshRead {
    int moves = 0; // RefreshState::moves as it began
    // The lists' records, and each list's rows by Side, as the refresh began, shared
    // with the lists until the files are read: the window's thread changes the
    // records and deletes rows only once the read is in.
    QList<VehicleRecord> earlier;
    std::vector<const VehicleRow *> rows[2];
    std::vector<RowOfFile> rows_of_files[2]; // found among `rows`
    std::vector<RefreshedFile> files;
};

// The rows of the files read among `rows`, a list's rows in order, each with its
// vehicle's row in its file now, if the file has changed and still has it.
std::vector<RowOfFile> find_rows_of_files(const std::vector<const VehicleRow *> &rows,
                                          const std::vector<RefreshedFile> &files);

// Reads the files, at most `budget` bytes in all, as the load reads them, and
// finds for each what it holds now. A file of other bytes than before is parsed
// and given its rows in `view_mode`, each compared with the earlier record of its
// vehicle; several are parsed at once on `parsing`, which must run nothing else
// meanwhile. Meanwhile the rows of the files are found among each list's rows on
// `parsing`. A file missing from a `data_dir` that is no longer there is
// unreadable, not gone.
void read_refreshed_files(RefreshRead &read, qint64 budget, const QString &data_dir,
                          ViewMode view_mode, QThreadPool &parsing);
