#pragma once

#include "vehicle_lines.h"

#include <QList>
#include <functional>
#include <vector>

class QThreadPool;

// Where each file's records start in `records`, which hold the records of each
// file together, and where the last ends.
std::vector<qsizetype> file_starts(const QList<VehicleRecord> &records);

// Runs `step(file, begin, end)` for the records of each file that `starts` gives,
// all files at once on `pool`, and waits for all.
void on_each_file(
    QThreadPool &pool, const std::vector<qsizetype> &starts,
    const std::function<void(std::size_t file, qsizetype begin, qsizetype end)> &step);
