#pragma once

#include <QString>
#include <optional>

// The memory goal is measured in fresh processes of this program, one for each
// project, so that each peak is that project's alone: from a process's start,
// the most it held (VmHWM; Linux only) against what it needs.

// What such a process does, on the project folder `project_dir`, with `runs` as
// the benchmark's timed runs: shows the program's window and reads what it holds
// (VmRSS), makes as many first loads as there are runs with the warm-up (nothing
// kept from before), then as many view-mode clicks (each back to the view the
// click before last showed), which leave the thumbnails of both views kept, the
// most the lists keep, then a load, the move of the layout list's rows beyond
// MAX_LEFT and the moves of 100 rows there and back. It puts the vehicle files
// back as they were, from copies on disk, and says "memory" on stdout with its
// figures.
int run_memory_probe(const QString &project_dir, int runs);

// In megabytes: the most the process held, and what it needs: what it held with
// its window shown before the first load, and the thumbnails, records and rows
// (needed_memory.h) after the clicks and the load.
struct MemoryFigures {
    double peak_mb = 0;
    double window_mb = 0;
    double thumbnails_mb = 0;
    double records_mb = 0;
    double rows_mb = 0;

    double needed_mb() const { return window_mb + thumbnails_mb + records_mb + rows_mb; }
};

// Starts a probe on `project_dir` and gives its figures, or nothing where the
// system does not tell a process's memory. Throws std::runtime_error if the
// probe fails.
std::optional<MemoryFigures> measure_memory(const QString &project_dir, int runs);
