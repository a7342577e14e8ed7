#pragma once

#include <QDateTime>
#include <QFileDevice>
#include <QString>

// A file as it was seen: what was made from it still stands while its path, size
// and modification time are the same.
struct FileStamp {
    qint64 size = -1; // -1: nothing at the path
    QDateTime modified;

    bool operator==(const FileStamp &other) const {
        return size == other.size && modified == other.modified;
    }
};

// The stamp of `file`, open or not, touching nothing but its metadata: one look at
// it, for its size, which brings its time along.
FileStamp file_stamp(const QFileDevice &file);

// The stamp of the file at `path`, touching nothing but its metadata.
FileStamp file_stamp(const QString &path);
