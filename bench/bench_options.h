#pragma once

#include "demo_project.h"

#include <QString>
#include <optional>

class QCoreApplication;

struct BenchOptions {
    QString project_dir;                                  // absolute; empty: a demo project is made
    DemoOptions demo{500, 8, QStringLiteral("photo"), 1}; // the demo project's make-up
    int runs = 5;                                         // timed runs after one warm-up
    bool check = false;                                   // exit with 1 when a goal is missed
    QString startup_probe; // set in the child processes that time a start-up
    QString memory_probe;  // the project, in the child processes that measure memory
};

// The options of the command line; prints the problem and gives nothing when
// they cannot be used. Handles --help itself.
std::optional<BenchOptions> parse_bench_options(const QCoreApplication &application);
