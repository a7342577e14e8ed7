#pragma once

#include "load_state.h"
#include "location_codes.h"
#include "thumbnail_making.h"
#include "vehicle_files.h"
#include "vehicle_list_model.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

class QThreadPool;

// A row of a load and the list it goes to, made off the window's thread but for
// its thumbnail.
struct ShownRow {
    Side side;       // the list it goes to
    QString id;      // row identifier
    QString picture; // the picture's path
    // The thumbnail kept of the picture, in LoadRead::kept: the row shows it until
    // its job has found whether the file is still the same.
    const KeptThumbnail *kept = nullptr;
    std::size_t job = 0; // its thumbnail's job
    RowPointer row;
};

// What the reading thread gives a load: the records, the rows they give and
// the rows' thumbnails to make.
struct LoadRead {
    // `kept_thumbnails` as the load began: the rows find their kept thumbnails in
    // it off the window's thread, which may change its own table meanwhile.
    KeptThumbnails kept;
    VehicleFilesRead read;
    std::vector<ShownRow> rows;
    std::vector<ThumbnailJob> jobs;
};

// The record's row, showing `thumbnail`: "   E10" and the record's data fields,
// each cut to what a cell can show. Without a thumbnail it may be made on any
// thread, and is given its thumbnail on the window's thread.
RowPointer make_row(const RowKey &key, const VehicleRecord &record, const QIcon &thumbnail = {});

// A record that gives a row, and the list the row goes to.
struct ShownRecord {
    Side side;
    qsizetype record; // its index in the records
};

// The records from `begin` to `end`, all of one file, that give rows in the view
// mode, in record order: those whose code one of the lists shows, the first line
// of each ID alone. `shown_of_id`, if given, receives each ID's index in them.
std::vector<ShownRecord> shown_records(const QList<VehicleRecord> &records, qsizetype begin,
                                       qsizetype end, ViewMode view_mode,
                                       QHash<QString, std::size_t> *shown_of_id = nullptr);

// The rows all records give, in record order: those whose code one of the lists
// shows in the view mode, each with the thumbnail kept of its picture if there is
// one. Two lines with one ID in one file share an identifier; the first one shown
// stands for both, as a move rewrites every line with that ID anyway. Picked and
// made file by file on `pool` at once; touches nothing of the lists, so that the
// reading thread can pick them.
std::vector<ShownRow> shown_rows(const QList<VehicleRecord> &records, ViewMode view_mode,
                                 const QString &lokbilder_dir, const KeptThumbnails &kept,
                                 QThreadPool &pool);

// The rows' thumbnails, each list's rows in order and the two lists taking turns,
// so that the rows on screen when the lists fill come first. Each row is given
// its job.
std::vector<ThumbnailJob> thumbnail_jobs(std::vector<ShownRow> &rows);
