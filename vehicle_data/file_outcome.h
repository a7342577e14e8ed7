#pragma once

#include <QString>

// Why a file could not be read or rewritten, in the terms the user can act on.
enum class FileFault {
    none,
    missing,         // no file or folder of that name
    not_a_file,      // a folder, a device, a pipe: nothing to read as a file
    too_large,       // larger than any real project's file
    project_full,    // the project's files read so far are as large as any real project's
    unreadable,      // the system refused or failed the read
    access_denied,   // read-only file or folder, or no permission
    in_use,          // another program holds the file open
    disk_full,       // no room for the new content
    changed,         // another program changed the file after it was read
    no_vehicle_line, // no vehicle line of that ID and kind in the file
    write_failed,    // any other failure to write or replace the file
    // The system took the file away in a replacement that then failed, and the
    // new content could not be put in its place: `detail` is the file that keeps it.
    taken_away,
    // Not a failure of the file: the replacement's caller withdrew it, once its
    // new content was on disk beside the file and before the file was compared or
    // touched, as the move it belonged to had stopped at a file before it.
    withdrawn,
};

// What became of one file: `fault` is none on success. `detail` holds the
// system's own words for the failure, where it gave any (taken_away: the path of
// the file that keeps the new content).
struct FileOutcome {
    QString file;
    FileFault fault = FileFault::none;
    QString detail;

    bool ok() const { return fault == FileFault::none; }
};

inline FileOutcome success(const QString &file) {
    return {file, FileFault::none, {}};
}
