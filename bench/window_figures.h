#pragma once

#include "app_state.h"
#include "location_codes.h"

#include <QElapsedTimer>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

class QTreeView;

// The program's real window, built by start_up as the program builds it (on the
// offscreen platform unless another is set) and shown, with a settings folder of
// its own so that no remembered project is loaded.
class BenchWindow {
public:
    BenchWindow();
    App app;

private:
    QTemporaryDir settings_dir_;
};

// The figures of the window, each in milliseconds. They throw std::runtime_error
// when the window does not do what is timed (rows that do not move, a sort that
// loses the selection), since a figure of that would mean nothing.

// Throws std::runtime_error saying `what` unless `condition` holds.
void expect(bool condition, const char *what);

// Lets the window paint and clean up after a timed step, as it would before the
// user's next click, so that no step pays for the one before: until no event is
// left (the rows of the load before are deleted in turns after a load), or for
// at most a second.
void settle();

// What a user waits for in a load, each from its start: every row listed (and the
// window repainted), every row on screen showing its thumbnail, every thumbnail
// shown (each with the repaint), and the longest time the window's event loop
// took no event meanwhile. A row on screen shows its thumbnail once its icon is
// no longer the one it came with, or once the load has finished: so `screen_ms`
// is that of a load whose rows come with the placeholder, as in a first load.
struct LoadTimes {
    double rows_ms = 0;
    double screen_ms = 0;
    double thumbnails_ms = 0;
    double stall_ms = 0;
};

// Runs the window's event loop until the load under way has all its rows and
// thumbnails, timing from `since`, which was started as the load began.
LoadTimes follow_load(App &app, const QElapsedTimer &since);

// load_data of the Vehicles folder in view mode 0.
LoadTimes time_load(App &app, const QString &data_dir);

// A click on the view mode not shown, which loads the folder again.
LoadTimes time_view_click(App &app);

// Selects `count` rows from `first` on, in place of the selection, in one step as
// a click and a shift-click select them: row by row, Qt would keep as many ranges
// as rows, which for thousands of rows takes seconds.
void select_rows(QTreeView *tree, int first, int count);

// A click on one heading of the list with some rows selected, with the repaint of
// the list that follows: the mean of a click on each heading in turn, and the
// longest time the event loop took no event during any of them.
struct SortTimes {
    double ms = 0;
    double stall_ms = 0;
};
SortTimes time_heading_clicks(QTreeView *tree);

// The distinct vehicle files of `count` rows of the list from `first` on: the
// files a move of them writes.
QStringList files_of_rows(const QTreeView *tree, int first, int count);

// The rows moved there and back by the benchmark's moves of a few rows.
inline constexpr int moved_rows = 100;

// One key typed into the filter field, with the repaint of the window that shows
// both lists narrowed: the mean over typing `text` key by key and taking it back
// with Backspace, the last of which shows every row again.
double time_filter_keys(App &app, const QString &text);

// `rows` rows moved right by the arrow button and back again, each until the rows
// are in the other list, with the window's repaint: per direction. A move is
// followed until its rows have arrived, whether it ends within the click or later.
double time_moves(App &app, int rows);

// The longest time the event loop took no event during the moves of time_moves,
// with `added_ms` added to every replacement of a vehicle file (on whichever
// thread replaces it), as a slower disk or a virus scanner would add.
double move_stall_ms(App &app, int rows, int added_ms);

// Moves the layout list's rows beyond MAX_LEFT to the display case at once by the
// arrow button, so that rows moved out of the layout list can all come back: the
// milliseconds until they are in the other list, with the window's repaint; 0
// when there was room.
double make_room_on_layout(App &app);

// The rows marked in the list of `from` taken out of its model and appended to
// the other list's, one step each as a move does once its files are written and
// a refresh once it has read them, with the counts, the lists laid out and the
// window repainted; then put back at the end of the list of `from`, untimed.
double rows_through_models_ms(App &app, Side from, const std::vector<bool> &marked);

// The window's part of make_room_on_layout's move: rows_through_models_ms of the
// layout list's rows beyond MAX_LEFT. Through the lists' models, so no floor a
// goal is measured against.
double window_part_of_making_room(App &app);

// The keys each column of the list sorts by, in row order.
QList<QStringList> column_sort_keys(const QTreeView *tree);

// The picture files of the rows both lists show, those that exist; and of the
// rows they have on screen now.
QStringList shown_picture_files(const VehicleLists &lists);
QStringList picture_files_on_screen(const VehicleLists &lists);
