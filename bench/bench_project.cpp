/*
 * Prepares the project folder that the benchmark measures and changes its vehicle files between
 * measurements. The work is done on a demo project or on a copy, so the user's folder is only
 * read. Functions that prepare a folder return an empty string on success and a message otherwise;
 * the file helpers return false at the first failure and leave earlier files as already written.
 */
#include "bench_project.h"

#include "bench_options.h"
#include "floors.h"
#include "project_layout.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSaveFile>

namespace {

// The path below `from` is repeated below `to`: Vehicles/a.txt lands in Vehicles/a.txt.
// QFile::copy neither overwrites a file nor creates a folder, so `to` must exist and hold none of
// the files.
bool copy_folder(const QString &from, const QString &to) {
    const QDir source(from);
    const QDir target(to);
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString copy = target.filePath(source.relativeFilePath(path));
        const bool copied = it.fileInfo().isDir() ? target.mkpath(copy) : QFile::copy(path, copy);
        if (!copied)
            return false;
    }
    return true;
}

// Field 2 of every line of at least 21 fields set to `code`; the line ends stay.
QByteArray with_location_code(const QByteArray &bytes, const QByteArray &code) {
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray &line : lines) {
        QList<QByteArray> fields = line.split('\t');
        // Shorter lines pass unchanged, including the empty piece after a final line end; this
        // also keeps index 2 in range.
        if (fields.size() < 21)
            continue;
        fields[2] = code;
        line = fields.join('\t');
    }
    return lines.join('\n');
}

// QSaveFile replaces the old file at commit, so a failed write leaves it whole.
bool write_file(const QString &path, const QByteArray &bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

QString prepare_project(const BenchOptions &options, const QString &work_dir) {
    if (options.project_dir.isEmpty()) {
        return write_demo_project(work_dir, options.demo)
                   ? QString()
                   : QStringLiteral("could not write the demo project to ") + work_dir;
    }
    if (!is_project_dir(options.project_dir))
        return options.project_dir + QStringLiteral(" has no Vehicles folder");
    return copy_folder(options.project_dir, work_dir)
               ? QString()
               : QStringLiteral("could not copy ") + options.project_dir;
}

QString copy_without_pictures(const QString &project_dir, const QString &work_dir) {
    return QDir().mkpath(vehicles_dir(work_dir)) &&
                   copy_folder(vehicles_dir(project_dir), vehicles_dir(work_dir))
               ? QString()
               : QStringLiteral("could not copy the vehicle files to ") + work_dir;
}

bool show_all_in_display_case(const QString &data_dir) {
    for (const QString &path : vehicle_file_paths(data_dir)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray bytes = with_location_code(file.readAll(), "1");
        // Closed before write_file replaces it, since Windows does not let an open file be
        // replaced.
        file.close();
        if (!write_file(path, bytes))
            return false;
    }
    return true;
}

// An unreadable file gives an empty array, just as an empty file does.
QByteArray read_file(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<QByteArray> read_files(const QStringList &paths) {
    QList<QByteArray> contents;
    for (const QString &path : paths)
        contents.append(read_file(path));
    return contents;
}

// Pairs paths and contents by index, so pass the same list that read_files was given.
bool restore_files(const QStringList &paths, const QList<QByteArray> &contents) {
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (!write_file(paths[i], contents[i]))
            return false;
    }
    return true;
}
