#include "file_stamp.h"

#include <QFile>

FileStamp file_stamp(const QFileDevice &file) {
    // QFileDevice's size looks the file up and brings its time along, as kept, in
    // UTC. QFileInfo's time is local time, which is slow to convert, and QFileInfo
    // for the file's type beside QFile for the time looked the file up twice
    // (bench/README.md, run H).
    const qint64 size = file.size();
    const QDateTime modified = file.fileTime(QFileDevice::FileModificationTime);
    if (!modified.isValid())
        return {};
    return {size, modified};
}

FileStamp file_stamp(const QString &path) {
    return file_stamp(QFile(path));
}
