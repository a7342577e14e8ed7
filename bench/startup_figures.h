#pragma once

#include <QString>
#include <QStringList>

// Start-up is timed in fresh processes of this program, from their start to
// their window shown, since a user starts the program once per process: loading
// the libraries and setting up Qt is part of it.

// What such a process does: builds the window ("app": the program's own, with
// the project its settings remember, if any; "empty": a bare QWidget), shows it
// and says "shown" on stdout once it is on screen. The program's window then
// loads the remembered project, and the process says when its rows, the
// thumbnails of its rows on screen and all its thumbnails were in, the longest
// stall of its event loop, and the picture files of the rows on screen.
int run_startup_probe(const QString &kind);

// From a probe's start, in milliseconds: its window on screen, and, when it
// loaded a remembered project, all rows listed, every row on screen showing its
// thumbnail, all thumbnails shown, and the longest time its event loop took no
// event after the window was shown; with the picture files of the rows on screen.
struct StartupTimes {
    double shown_ms = 0;
    double rows_ms = 0;
    double screen_ms = 0;
    double thumbnails_ms = 0;
    double stall_ms = 0;
    QStringList screen_pictures;
};

// Starts a probe of `kind` that keeps its settings in `settings_dir` and times
// it. Throws std::runtime_error if it never shows its window.
StartupTimes time_startup(const QString &kind, const QString &settings_dir);
