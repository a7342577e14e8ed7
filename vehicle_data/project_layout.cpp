/*
 * Builds the project's paths as text in native separators and tests file names by prefix and
 * suffix; only is_project_dir asks the disk, so the other results may name nothing that exists.
 */
#include "project_layout.h"

#include <QDir>
#include <QFileInfo>

QString join_path(const QString &dir, const QString &name) {
    QString joined = QDir::toNativeSeparators(dir);
    // A drive root already ends in a separator: "C:\" and "Vehicles" give "C:\Vehicles", not a
    // doubled one.
    if (!joined.endsWith(QDir::separator()))
        joined += QDir::separator();
    return joined + name;
}

QString vehicles_dir(const QString &project_dir) {
    return join_path(project_dir, QStringLiteral("Vehicles"));
}

bool is_project_dir(const QString &project_dir) {
    return QFileInfo(vehicles_dir(project_dir)).isDir();
}

QString picture_dir(const QString &data_dir) {
    const QString joined = QDir::fromNativeSeparators(data_dir) + QStringLiteral("/../Lokbilder");
    return QDir::toNativeSeparators(QDir::cleanPath(joined));
}

QString picture_path(const QDir &lokbilder_dir, const QString &name) {
    return QDir::toNativeSeparators(lokbilder_dir.filePath(name));
}

bool is_vehicle_file_name(const QString &name) {
    return name.startsWith(QLatin1String("WDVehicles_Stat_")) &&
           name.endsWith(QLatin1String(".dat"));
}
