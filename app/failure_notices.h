#pragma once

#include "file_outcome.h"

#include <QList>
#include <QString>

struct App;
struct MoveFailure;

// What the user is told, in the current language, when a move stops at a row, a
// load passes over files, or a chosen project cannot be remembered. Shown through
// App::show_notice, once per action.

// "The vehicle E10 (BR 110) could not be moved." with the file, the cause and how
// many of the selected rows moved.
QString move_failure_text(const App &app, const MoveFailure &failure);

// That the layout list holds at most MAX_LEFT vehicles, and how many of the
// selected rows moved and how many stay selected.
QString limit_text(const App &app, int moved, int stayed);

// That another program changed these vehicles since the move being taken back,
// or their rows are gone, so they stay where they are: each with its file.
QString take_back_refused_text(const App &app, const QList<MoveFailure> &left);

// Every file the load passed over, each with its cause.
QString load_failure_text(const App &app, const QList<FileOutcome> &failures);

// That the project folder chosen is open but was not remembered for the next
// start, with the settings file and the cause.
QString save_failure_text(const App &app, const QString &project, const FileOutcome &saved);

// The cause of a failure in plain words, in the current language. The system's
// own words, where it gave any, are not part of it: the notices give them a line
// of their own.
QString cause_text(const App &app, const FileOutcome &outcome);

// Connects the lists' failure reports to notices of the window.
void connect_failure_notices(App &app);
