#pragma once

#include "file_stamp.h"
#include "load_threads.h"
#include "thumbnail_making.h"
#include "vehicle_list_model.h"

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <array>
#include <functional>
#include <vector>

class QTreeView;

// A thumbnail made by one of the last loads, kept so that a later load of the same
// picture file, unchanged, shows it without reading the file again.
struct KeptThumbnail {
    FileStamp stamp;
    QPixmap thumbnail; // null: the picture could not be used, the row shows the placeholder
    // The icon its rows show, made once, as a click back gives it to every row.
    QIcon icon;
    // The generation of the last load whose rows asked for it: marked through the
    // load's copy of the table, which shares its entries with `kept_thumbnails`.
    mutable int asked_by = 0;
};

// Picture path to a kept thumbnail.
using KeptThumbnails = QHash<QString, KeptThumbnail>;

// What the lists' loads keep from one to the next and hand from their threads to
// the window's: the load's own state, which the rest of the lists leave alone.
struct LoadState {
    // The lists that a load fills: the layout list and the display-case list.
    std::array<QTreeView *, 2> trees{};
    QHash<QString, QPixmap> image_cache; // row identifier to thumbnail, the placeholder until made

    // Counts the loads started: a step of a load that another has overtaken
    // finds a newer generation and does nothing.
    int generation = 0;
    bool rows_pending = false; // the last load's rows are being read or made
    // The rows of the last load by the job of their thumbnail, wherever they stand
    // now; null until the row is made.
    std::vector<VehicleRow *> row_of_job;

    // The thumbnails the last two loads that made rows asked for: those that no
    // load since `kept_since` asked for are forgotten once `rows_made_by`, the last
    // load to make rows, has marked its own.
    KeptThumbnails kept_thumbnails;
    int kept_since = 0;
    int rows_made_by = 0;

    // Of earlier loads, out of the lists and image_cache, to be deleted once the
    // last load is in.
    std::vector<RowPointer> old_rows;
    QHash<QString, QPixmap> old_thumbnails;

    // Makes a thumbnail from a picture file, on the load's threads; unset, read_thumbnail.
    ThumbnailReader read_thumbnail_file;

    LoadThreads threads; // last: stopped before anything it reaches goes away
};

// Runs `step` on the window's thread at a later turn of its event loop, at least
// `delay_ms` from now, unless a load newer than `generation` has started by then.
// Safe to call from any thread: the loads' one way of leaving work for later.
void later(LoadState &state, int generation, std::function<void()> step, int delay_ms = 0);

// Whether the last load has put all its rows into the lists and all their thumbnails.
bool load_finished(const LoadState &state);

// Once the last load has finished, deletes the rows of the earlier ones over the
// next turns of the event loop, and then their thumbnails, so that the window
// shows the load first; a load started meanwhile holds the rest back until it has
// finished in its turn.
void delete_old_rows(LoadState &state);

// The thumbnail of a row whose picture is missing or cannot be used.
QPixmap placeholder_thumbnail();
