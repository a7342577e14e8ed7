#pragma once

#include <QString>

struct DemoOptions {
    int vehicles = 48;                          // total vehicle lines over all files
    int files = 3;                              // number of WDVehicles_Stat_*.dat files
    QString pictures = QStringLiteral("mixed"); // "jpeg", "png", "bmp", "photo", "mixed" or "none"
    quint32 seed = 1;                           // deterministic output for a given seed
};

// Why the options cannot be used, or an empty string when they can.
QString demo_options_error(const DemoOptions &options);

// Writes a synthetic host project into project_dir (created if missing): Vehicles/ and Lokbilder/.
// Files already there with the same names are replaced; other files are left alone.
// JPEG pictures need Qt's image plugins, which a deployed program finds only once a
// QCoreApplication (or QGuiApplication) exists.
// Returns false if any file could not be written or the options are unusable.
bool write_demo_project(const QString &project_dir, const DemoOptions &options = {});
