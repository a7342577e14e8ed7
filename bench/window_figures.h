#pragma once

#include "app_state.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>

class QTreeWidget;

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

// load_data of the Vehicles folder in view mode 0, until rows and counts are set.
double time_load(App &app, const QString &data_dir);

// A click on the view mode not shown, which loads the folder again.
double time_view_click(App &app);

// Clicks on each heading of the list in turn, with some rows selected.
double time_heading_clicks(QTreeWidget *tree);

// `rows` rows moved right by the arrow button and back again: per direction.
double time_moves(App &app, int rows);

// Moves the layout list's rows beyond MAX_LEFT to the display case, so that rows
// moved out of the layout list can all come back.
void make_room_on_layout(App &app);

// The list with more rows.
QTreeWidget *fuller_list(const App &app);

// The keys each column of the list sorts by, in row order.
QList<QStringList> column_sort_keys(const QTreeWidget *tree);

// The picture files of the rows both lists show, those that exist.
QStringList shown_picture_files(const VehicleLists &lists);

// The memory the distinct thumbnails of the rows take as pixels.
double thumbnail_mb(const VehicleLists &lists);
