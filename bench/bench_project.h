#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct BenchOptions;

// Puts the project to measure into `work_dir`: a copy of the chosen project
// folder, so that the moves leave the original alone, or a fresh demo project.
// Gives the reason when that fails, else an empty text.
QString prepare_project(const BenchOptions &options, const QString &work_dir);

// A project in `work_dir` with a copy of the Vehicles folder of `project_dir` and
// no pictures: every row's picture is missing. Gives the reason when that fails,
// else an empty text.
QString copy_without_pictures(const QString &project_dir, const QString &work_dir);

// Rewrites the location code of every vehicle line of the Vehicles folder to "1",
// so that view mode 0 shows every vehicle in the display-case list. False when a
// file cannot be read or replaced.
bool show_all_in_display_case(const QString &data_dir);

// The file's bytes; empty when it cannot be read.
QByteArray read_file(const QString &path);

// The bytes of each file, to be put back by `restore_files` after moves.
QList<QByteArray> read_files(const QStringList &paths);

// Replaces each file with the bytes `read_files` gave for it. False when one
// cannot be replaced.
bool restore_files(const QStringList &paths, const QList<QByteArray> &contents);
