#pragma once

#include "load_rows.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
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
    // The bytes and records of the file's last load or refresh, if it had one.
    bool had_earlier = false;
    QByteArray earlier_content;
    QList<VehicleRecord> earlier_records;

    Found found = Found::unreadable;
    QByteArray content;
    QList<VehicleRecord> records;
    std::vector<RefreshedRow> rows;        // in record order
    QHash<QString, std::size_t> row_of_id; // vehicle ID to its row in `rows`
};

// Reads the files, at most `budget` bytes in all, as the load reads them, and
// finds for each what it holds now. A file of other bytes than before is parsed
// and given its rows in `view_mode`, each compared with the earlier record of its
// vehicle; several are parsed at once on `parsing`, which must run nothing else
// meanwhile. A file missing from a `data_dir` that is no longer there is
// unreadable, not gone.
void read_refreshed_files(std::vector<RefreshedFile> &files, qint64 budget, const QString &data_dir,
                          ViewMode view_mode, QThreadPool &parsing);
