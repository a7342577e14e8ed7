#pragma once

#include <QString>

// Start-up is timed in fresh processes of this program, from their start to
// their window shown, since a user starts the program once per process: loading
// the libraries and setting up Qt is part of it.

// What such a process does: builds the window ("app": the program's own, without
// a project; "empty": a bare QWidget), shows it and says "shown" on stdout.
int run_startup_probe(const QString &kind);

// Milliseconds from starting a probe of `kind` until it says its window is shown;
// it keeps its settings in `settings_dir`. Throws std::runtime_error if it never does.
double time_startup(const QString &kind, const QString &settings_dir);
