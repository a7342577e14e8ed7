#pragma once

#include "samples.h"

#include <QList>
#include <QString>

struct App;

// The lists following another program's save of one vehicle file, on the loaded
// project of `data_dir` in view mode 0: the save moves the first vehicle on the
// layout to the other list, and the next run moves it back.
//
// - refresh_ms, refresh_stall_ms: refresh_files of that file, from the call until
//   the row stands in the other list and the window is repainted, and the longest
//   time the event loop took no event until the refresh had finished;
// - floor_refresh_read_ms, floor_refresh_parse_ms: its vehicle file read as
//   bytes, and parsed on one thread;
// - floor_refresh_rows_ms: the rows the refresh changes (here the one row) moved
//   between the lists' models as they stand, with the counts, and the window laid
//   out and repainted;
// - refresh_goal_ms: 2 × (read + parse) + rows, of each floor's fastest run;
// - refresh_shown_ms: from the save until the window shows it, through the watch
//   of the files: the system telling of the save, the wait for quiet, the two
//   looks and the refresh.
//
// Leaves the file as it found it, and the project loaded again.
QList<Figure> refresh_figures(App &app, const QString &data_dir, int runs);
