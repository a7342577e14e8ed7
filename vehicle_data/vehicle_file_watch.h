#pragma once

#include "file_stamp.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

class QFileSystemWatcher;

// How long a watch waits: the folder quiet before it looks, the second look after
// the first, and between looks whether the folder is there.
inline constexpr int watch_quiet_ms = 300;
inline constexpr int watch_second_look_ms = 100;
inline constexpr int watch_presence_ms = 1000;

// Follows the vehicle files of one Vehicles folder while other programs write to
// them, and tells which of them changed once they have settled.
//
// The folder is watched besides each vehicle file: a program that saves by
// writing a new file and renaming it over the old one leaves the watch of the old
// file behind, and only the folder sees files come and go. Whatever the system
// reports starts the wait for quiet again, so a burst of writes is one change.
// Once the folder has been quiet, a look takes the stamp (size and time) of every
// vehicle file; a file whose stamp is not the one last settled, and a file that
// has gone, is looked at again a little later, and told as changed once both
// looks agree. A program still writing changes the stamp in between, and the
// wait starts over.
//
// Whether the folder is there is looked at now and then besides. A folder that
// has gone (its project renamed, its disk pulled) tells nothing; once it is back,
// it is watched anew and its files are compared with the stamps settled before.
// Nothing the watch does writes or reads a file.
struct VehicleFileWatch {
    VehicleFileWatch();
    ~VehicleFileWatch();
    VehicleFileWatch(const VehicleFileWatch &) = delete;
    VehicleFileWatch &operator=(const VehicleFileWatch &) = delete;

    // Told the vehicle files that changed, as full paths, those gone among them.
    std::function<void(const QStringList &files)> changed;

    QString dir; // the Vehicles folder watched; empty: none
    std::unique_ptr<QFileSystemWatcher> watcher;
    QTimer quiet;
    QTimer second_look;
    QTimer presence;
    bool gone = false;                    // the folder was not there at the last look
    QHash<QString, FileStamp> settled;    // each file as last settled
    QHash<QString, FileStamp> first_look; // the files whose stamp differed at the first look
    // The stamps vitrine's own replacements left, for files that were as settled
    // when they were read: the lists show them already.
    QHash<QString, FileStamp> own_writes;
};

// Watches the vehicle files of `data_dir`, settled as they are now, in place of the
// folder watched before. The same folder again goes on being watched as it was.
void watch_vehicle_files(VehicleFileWatch &watch, const QString &data_dir);

// Tells the watch that vitrine itself has replaced `file`, which had the stamp
// `read` when the content replaced was read and `written` once replaced: if `read`
// is the stamp last settled (or the one its own last replacement left), no other
// program had changed it, and the file with `written` is no change to tell.
// Otherwise it is told as any change is. On the window's thread.
void note_own_write(VehicleFileWatch &watch, const QString &file, const FileStamp &read,
                    const FileStamp &written);
