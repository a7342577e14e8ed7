#pragma once

#include "load_threads.h"
#include "load_thumbnails.h"
#include "thumbnail_pool.h"
#include "vehicle_files.h"
#include "vehicle_list_model.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QString>
#include <functional>

class QLabel;
class QTreeView;

// A move that stopped at a vehicle file that could not be rewritten: the rows of
// the files written before it have moved; its rows and those of the files after it
// stay selected. The vehicle named is the one whose line the file lacks, else the
// file's first.
struct MoveFailure {
    QString id;          // the vehicle's ID
    QString description; // its description as the row shows it
    FileOutcome outcome; // the file and why
    int moved = 0;       // selected rows that moved
    int stayed = 0;      // selected rows that stayed, this one included
};

// The layout list, the display-case list and what a load puts into them.
struct VehicleLists {
    QTreeView *left_tree = nullptr;  // vehicles on the layout
    QTreeView *right_tree = nullptr; // vehicles in the display case
    QLabel *left_count_label = nullptr;
    QLabel *right_count_label = nullptr;

    int view_mode = 0;     // 0 locomotives / cars, 1 wagons / trailers
    QString data_dir;      // Vehicles folder of the last load
    QString lokbilder_dir; // its picture folder
    QList<VehicleRecord> all_rows;
    // The bytes each vehicle file had when all_rows were parsed from it, by path:
    // the next load takes over the records of a file that still has them.
    QHash<QString, QByteArray> file_contents;
    QHash<QString, QPixmap> image_cache; // row identifier to thumbnail, the placeholder until made

    int load_generation = 0;   // counts the loads: what an earlier one made is dropped
    bool rows_pending = false; // the running load's rows are being read or made
    // The rows of the last load by the job of their thumbnail, wherever they stand
    // now; null until the row is made.
    std::vector<VehicleRow *> row_of_job;
    // The thumbnails the last two loads made, and the loads they were.
    KeptThumbnails kept_thumbnails;
    int older_thumbnail_load = 0;
    int newer_thumbnail_load = 0;
    // Of earlier loads, out of the lists and image_cache, to be deleted.
    std::vector<RowPointer> old_rows;
    QHash<QString, QPixmap> old_thumbnails;

    // The interface text of a key in the current language.
    std::function<QString(const char *key)> text;
    // Tell the user of a move that stopped at a row, and of the files a load had
    // to pass over; unset, nobody is told.
    std::function<void(const MoveFailure &failure)> move_failed;
    std::function<void(const QList<FileOutcome> &failures)> load_failed;
    // Makes a thumbnail from a picture file, on the load's threads; unset, read_thumbnail.
    ThumbnailReader read_thumbnail_file;

    LoadThreads threads; // last: stopped before anything it reaches goes away
};

// Gives a list its rows' model, columns, widths, headings and look; once per list
// at start.
// It is made tall enough for its headings and `max_visible_rows` rows.
void setup_tree(VehicleLists &lists, QTreeView *tree);

// A list is as tall as the rows its screen has room for, within these bounds;
// a row stays tall enough for its whole thumbnail on every screen. Six rows still
// leave the whole window on a laptop's 1366 × 768 screen at 150 %.
inline constexpr int min_visible_rows = 6;
inline constexpr int max_visible_rows = 20;

// Makes the list exactly tall enough for its headings and `rows` rows.
void set_visible_rows(QTreeView *tree, int rows);

// The most rows, from min_visible_rows to max_visible_rows, that the list shows
// within `height` pixels; min_visible_rows where not even those fit.
int rows_within(const QTreeView *tree, int height);

// The list's width with every column as wide as it is made to be.
int natural_list_width(const QTreeView *tree);

// Makes the list `width` pixels wide, its columns at their own widths where they
// fit; on a narrower screen the data columns narrow, down to half their widths in
// all, so that every column stays in view: each first down to the width of its
// heading, so that no heading is cut while there is room for all of them.
void set_list_width(QTreeView *tree, int width);

// Replaces the records, the rows of both lists and the thumbnails with those of
// the vehicle files in `new_data_dir`, shown for the current view mode. Returns
// at once with both lists empty: the files are read on a thread of the lists'
// own, then every row comes in one step with the placeholder as its thumbnail,
// then the thumbnails as they are made, those of the rows on screen first. A
// load started meanwhile cancels this one, and nothing of it reaches the lists.
void load_data(VehicleLists &lists, const QString &new_data_dir);

// Whether the last load has put all its rows into the lists and all their thumbnails.
bool load_finished(const VehicleLists &lists);

// Once the last load has finished, deletes the rows of the earlier ones over the
// next turns of the event loop, and then their thumbnails, so that the window
// shows the load first; a load started meanwhile holds the rest back until it has
// finished in its turn.
void delete_old_rows(VehicleLists &lists);

// The thumbnail of a row whose picture is missing or cannot be used.
QPixmap placeholder_thumbnail();

// Appends the record's row to the list that `standort` and the view mode choose, if any.
void insert_row(VehicleLists &lists, const VehicleRecord &row, const QString &standort);

// Both count labels from the lists' row counts, in the current language.
void update_counts(VehicleLists &lists);

// Loads the loaded Vehicles folder again for the current view mode, if there is one.
void reload_view(VehicleLists &lists);
