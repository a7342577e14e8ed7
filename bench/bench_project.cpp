#include "bench_project.h"

#include "bench_options.h"
#include "project_layout.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {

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
