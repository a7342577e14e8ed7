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

// The stamp of every vehicle file directly in `data_dir`, by full path: of every
// entry with a vehicle file's name, as a load reads them, a folder of such a name too.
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

// Watches the folder and each vehicle file that is not watched yet, and lets go
// of the files that have left: a file renamed over, or renamed away, keeps its
// watch on what is no longer the file of that name. A folder with a vehicle
// file's name is left to the watch of the Vehicles folder: on Windows a watched
// folder is held open, and a file of its name could not be made once it is removed.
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
    if (!watched.contains(watch.dir))
        more.append(watch.dir);
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        if (!watched.contains(file.key()) && !QFileInfo(file.key()).isDir())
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
    watch.gone = true;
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

// Whether the folder is still there, or back: the system tells of neither when
// the folder itself is renamed, nor of a disk pulled everywhere.
void look_for_folder(VehicleFileWatch &watch) {
    const bool there = folder_there(watch.dir);
    if (watch.gone && there) {
        watch.gone = false;
        look_first(watch);
    } else if (!watch.gone && !there) {
        folder_gone(watch);
    }
}

} // namespace

VehicleFileWatch::VehicleFileWatch() {
    const std::pair<QTimer *, int> timers[] = {{&quiet, watch_quiet_ms},
                                               {&second_look, watch_second_look_ms},
                                               {&presence, watch_presence_ms}};
    for (const auto &[timer, ms] : timers) {
        timer->setSingleShot(timer != &presence);
        timer->setInterval(ms);
    }
    QObject::connect(&quiet, &QTimer::timeout, [this] { look_first(*this); });
    QObject::connect(&second_look, &QTimer::timeout, [this] { look_second(*this); });
    QObject::connect(&presence, &QTimer::timeout, [this] { look_for_folder(*this); });
}

VehicleFileWatch::~VehicleFileWatch() = default;

void watch_vehicle_files(VehicleFileWatch &watch, const QString &data_dir) {
    if (watch.watcher && watch.dir == data_dir)
        return;
    watch.quiet.stop();
    watch.second_look.stop();
    watch.presence.stop();
    watch.first_look.clear();
    watch.own_writes.clear();
    watch.dir = data_dir;
    watch.watcher.reset();
    watch.settled.clear();
    watch.gone = false;
    if (data_dir.isEmpty())
        return;
    watch.watcher = std::make_unique<QFileSystemWatcher>();
    for (const auto signal :
         {&QFileSystemWatcher::directoryChanged, &QFileSystemWatcher::fileChanged})
        QObject::connect(watch.watcher.get(), signal, [&watch] { reported(watch); });
    watch.presence.start();
    watch.gone = !folder_there(data_dir);
    if (watch.gone)
        return;
    watch.settled = vehicle_file_stamps(data_dir);
    watch_paths(watch, watch.settled);
}

void note_own_write(VehicleFileWatch &watch, const QString &file, const FileStamp &read,
                    const FileStamp &written) {
    // A move of several rows of one file replaces it once for each: as the last
    // replacement left it is as good as settled.
    const auto own = watch.own_writes.constFind(file);
    const auto settled = watch.settled.constFind(file);
    const bool as_settled = (own != watch.own_writes.cend() && *own == read) ||
                            (settled != watch.settled.cend() && *settled == read);
    if (as_settled && !watch.first_look.contains(file))
        watch.own_writes.insert(file, written);
    else
        watch.own_writes.remove(file);
}
