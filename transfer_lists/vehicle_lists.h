#pragma once

#include "file_outcome.h"
#include "load_state.h"
#include "location_codes.h"
#include "move_history.h"
#include "move_threads.h"
#include "refresh_state.h"
#include "vehicle_file_watch.h"
#include "vehicle_files.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>

class QLabel;
class QTreeView;

// The most rows that moves bring the layout list to; a load may leave it fuller.
inline constexpr int MAX_LEFT = 250;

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

    ViewMode view_mode = ViewMode::locos;
    QString data_dir;      // Vehicles folder of the last load
    QString lokbilder_dir; // its picture folder
    QList<VehicleRecord> all_rows;
    // The bytes each vehicle file had when all_rows were parsed from it, by path:
    // the next load takes over the records of a file that still has them.
    QHash<QString, QByteArray> file_contents;
    // What both lists are narrowed to, without white space at its ends; empty, they
    // show every row.
    QString filter_text;

    // The interface text of a key in the current language.
    std::function<QString(const char *key)> text;
    // Tell the user of a move that stopped at a row, and of the files a load had
    // to pass over; unset, nobody is told.
    std::function<void(const MoveFailure &failure)> move_failed;
    std::function<void(const QList<FileOutcome> &failures)> load_failed;
    // Tell the user that the layout list's limit kept selected rows from moving:
    // `moved` of the selected rows moved, `stayed` stay selected.
    std::function<void(int moved, int stayed)> move_limited;
    // Told when a move begins to write the files of `rows` rows, after each file it
    // has written (`moved` rows so far), and once its rows have moved; unset, nobody is.
    std::function<void(int rows)> move_started;
    std::function<void(int moved, int rows)> move_progressed;
    std::function<void()> move_ended;

    // Told when the moves that can be taken back change; unset, nobody is.
    std::function<void()> history_changed;
    // Tell the user of the rows a take-back left where they are, as their vehicles
    // changed since the move (another program gave them another code, or their row
    // is gone): each with its ID, description and file.
    std::function<void(const QList<MoveFailure> &left)> take_back_refused;

    MoveHistory history;
    MoveThreads moving;

    // Other programs' writes to the vehicle files, followed while the window is open.
    VehicleFileWatch watch;
    RefreshState refreshing;

    LoadState loading; // last: its threads stop before anything they reach goes away
};

// The list of a side.
QTreeView *tree_of(const VehicleLists &lists, Side side);

// Gives a list its rows' model, columns, widths, headings and look; once per list
// at start.
// It is made tall enough for its headings and `max_visible_rows` rows.
void setup_tree(VehicleLists &lists, QTreeView *tree);

// Both count labels from the lists' row counts, in the current language: while the
// lists are narrowed, the rows shown of all rows. Each list's accessible
// description is its count.
void update_counts(VehicleLists &lists);
