#include "vehicle_file_watch.h"

#include "project_layout.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSet>

namespace {

bool folder_there(const QString &dir) {
    return QFileInfo(dir).isDir();
}

// The project folder: the Vehicles folder going or coming is a change in it, and
// a watch of the Vehicles folder alone does not see itself renamed.
QString project_of(const QString &dir) {
    return QDir::toNativeSeparators(QFileInfo(dir).absolutePath());
}

// Watches the folders and each vehicle file that is not watched yet, and lets go
// of the files that have left: a file renamed over, or renamed away, keeps its
// watch on what is no longer the file of that name.
void watch_paths(VehicleFileWatch &watch, const QHash<QString, FileStamp> &files) {
    QFileSystemWatcher &watcher = *watch.watcher;
    const QStringList watched_files = watcher.files();
    QStringList gone;
    for (const QString &path : watched_files) {
        if (!files.contains(path))
            gone.append(path);
    }
    if (!gone.isEmpty())
        watcher.removePaths(gone);
    QSet<QString> watched(watched_files.cbegin(), watched_files.cend());
    for (const QString &path : watcher.directories())
        watched.insert(path);
    QStringList more;
    for (const QString &dir : {watch.dir, project_of(watch.dir)}) {
        if (!watched.contains(dir))
            more.append(dir);
    }
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        if (!watched.contains(file.key()))
            more.append(file.key());
    }
    if (!more.isEmpty())
        watcher.addPaths(more);
}

void unwatch_all(VehicleFileWatch &watch) {
    const QStringList paths = watch.watcher->files() + watch.watcher->directories();
    if (!paths.isEmpty())
        watch.watcher->removePaths(paths);
}

// Stops following the folder until it is back: a folder of that name that comes
// back may be another one to the system, to be watched anew.
void folder_gone(VehicleFileWatch &watch) {
    watch.quiet.stop();
    watch.second_look.stop();
    watch.first_look.clear();
    unwatch_all(watch);
    watch.folder_back.start();
}

// The files of `now`, and those settled that are gone, whose stamp is not the one
// settled. A file as vitrine's own write left it is settled so.
QHash<QString, FileStamp> differing(VehicleFileWatch &watch, const QHash<QString, FileStamp> &now) {
    QHash<QString, FileStamp> differ;
    for (auto file = now.cbegin(); file != now.cend(); ++file) {
        const auto own = watch.own_writes.constFind(file.key());
        if (own != watch.own_writes.cend()) {
            const bool as_written = *own == *file;
            watch.own_writes.erase(own);
            if (as_written) {
                watch.settled.insert(file.key(), *file);
                continue;
            }
        }
        const auto settled = watch.settled.constFind(file.key());
        if (settled == watch.settled.cend() || !(*settled == *file))
            differ.insert(file.key(), *file);
    }
    for (auto file = watch.settled.cbegin(); file != watch.settled.cend(); ++file) {
        if (!now.contains(file.key()))
            differ.insert(file.key(), FileStamp());
    }
    return differ;
}

void look_first(VehicleFileWatch &watch) {
    if (!folder_there(watch.dir)) {
        folder_gone(watch);
        return;
    }
    // Watched before the look, so that no change after it goes unseen.
    if (watch.rewatch) {
        unwatch_all(watch);
        watch.rewatch = false;
    }
    const QHash<QString, FileStamp> now = vehicle_file_stamps(watch.dir);
    watch_paths(watch, now);
    watch.first_look = differing(watch, now);
    if (!watch.first_look.isEmpty())
        watch.second_look.start();
}

// Tells the files whose second look agrees with the first; the others are still
// being written, and the wait for quiet starts again for them.
void look_second(VehicleFileWatch &watch) {
    if (!folder_there(watch.dir)) {
        folder_gone(watch);
        return;
    }
    QStringList changed;
    bool unsettled = false;
    for (auto file = watch.first_look.cbegin(); file != watch.first_look.cend(); ++file) {
        const FileStamp now = file_stamp(file.key());
        if (!(now == *file)) {
            unsettled = true;
            continue;
        }
        changed.append(file.key());
        if (now.size < 0)
            watch.settled.remove(file.key());
        else
            watch.settled.insert(file.key(), now);
    }
    watch.first_look.clear();
    if (unsettled)
        watch.quiet.start();
    if (!changed.isEmpty() && watch.changed)
        watch.changed(changed);
}

void reported(VehicleFileWatch &watch) {
    watch.second_look.stop();
    watch.first_look.clear();
    watch.quiet.start();
}

// The project folder changed: the Vehicles folder may have gone, or another one
// may stand in its place. A look soon tells, and a busy project folder does not
// hold it back, as a change in the Vehicles folder does.
void project_changed(VehicleFileWatch &watch) {
    watch.rewatch = true;
    if (!watch.quiet.isActive() && !watch.second_look.isActive())
        watch.quiet.start();
}

} // namespace

VehicleFileWatch::VehicleFileWatch() {
    const std::pair<QTimer *, int> timers[] = {{&quiet, watch_quiet_ms},
                                               {&second_look, watch_second_look_ms},
                                               {&folder_back, watch_folder_back_ms}};
    for (const auto &[timer, ms] : timers) {
        timer->setSingleShot(true);
        timer->setInterval(ms);
    }
    QObject::connect(&quiet, &QTimer::timeout, [this] { look_first(*this); });
    QObject::connect(&second_look, &QTimer::timeout, [this] { look_second(*this); });
    QObject::connect(&folder_back, &QTimer::timeout, [this] {
        if (folder_there(dir))
            look_first(*this);
        else
            folder_back.start();
    });
}

VehicleFileWatch::~VehicleFileWatch() = default;

void watch_vehicle_files(VehicleFileWatch &watch, const QString &data_dir) {
    if (watch.watcher && watch.dir == data_dir)
        return;
    watch.quiet.stop();
    watch.second_look.stop();
    watch.folder_back.stop();
    watch.first_look.clear();
    watch.own_writes.clear();
    watch.rewatch = false;
    watch.dir = data_dir;
    watch.watcher.reset();
    watch.settled.clear();
    if (data_dir.isEmpty())
        return;
    watch.watcher = std::make_unique<QFileSystemWatcher>();
    QObject::connect(watch.watcher.get(), &QFileSystemWatcher::directoryChanged,
                     [&watch](const QString &path) {
                         if (path == watch.dir)
                             reported(watch);
                         else
                             project_changed(watch);
                     });
    QObject::connect(watch.watcher.get(), &QFileSystemWatcher::fileChanged,
                     [&watch] { reported(watch); });
    if (!folder_there(data_dir)) {
        watch.folder_back.start();
        return;
    }
    watch.settled = vehicle_file_stamps(data_dir);
    watch_paths(watch, watch.settled);
}

void note_own_write(VehicleFileWatch &watch, const QString &file, const FileStamp &read) {
    // A move of several rows of one file replaces it once for each: as the last
    // replacement left it is as good as settled.
    const auto own = watch.own_writes.constFind(file);
    const auto settled = watch.settled.constFind(file);
    const bool as_shown = (own != watch.own_writes.cend() && *own == read) ||
                          (settled != watch.settled.cend() && *settled == read);
    if (as_shown && !watch.first_look.contains(file))
        watch.own_writes.insert(file, file_stamp(file));
    else
        watch.own_writes.remove(file);
}

QHash<QString, FileStamp> vehicle_file_stamps(const QString &data_dir) {
    QHash<QString, FileStamp> stamps;
    const QStringList names = QDir(data_dir).entryList(QDir::Files | QDir::Dirs | QDir::Hidden |
                                                           QDir::System | QDir::NoDotAndDotDot,
                                                       QDir::Unsorted);
    for (const QString &name : names) {
        if (is_vehicle_file_name(name)) {
            const QString path = join_path(data_dir, name);
            stamps.insert(path, file_stamp(path));
        }
    }
    return stamps;
}
