#pragma once

#include <QString>

struct BenchOptions;

// Puts the project to measure into `work_dir`: a copy of the chosen project
// folder, so that the moves leave the original alone, or a fresh demo project.
// Gives the reason when that fails, else an empty text.
QString prepare_project(const BenchOptions &options, const QString &work_dir);
