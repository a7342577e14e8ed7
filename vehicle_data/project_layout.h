#pragma once

#include <QDir>
#include <QString>

// Where a host project keeps its files: <project>\Vehicles holds the vehicle
// files, <project>\Lokbilder the vehicle pictures.

// `dir` and `name` joined with the platform's separator; `dir` in native form.
QString join_path(const QString &dir, const QString &name);

// The Vehicles folder of a project folder.
QString vehicles_dir(const QString &project_dir);

// A project folder is any folder with a Vehicles sub-folder.
bool is_project_dir(const QString &project_dir);

// The Lokbilder folder beside a Vehicles folder, normalised lexically:
// "C:\Bane\Vehicles" gives "C:\Bane\Lokbilder". Links are not resolved.
QString picture_dir(const QString &data_dir);

// A picture's path: `name` in the picture folder, or `name` itself when it is absolute.
// A folder's path gives its QDir; a load makes it once for all its pictures.
QString picture_path(const QDir &lokbilder_dir, const QString &name);

// Names the host gives its vehicle files: WDVehicles_Stat_*.dat, exact case.
bool is_vehicle_file_name(const QString &name);
