#include "file_stamp.h"

#include <QFile>
#include <QFileInfo>

FileStamp file_stamp(const QString &path) {
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    // The file's time as it is kept, in UTC: QFileInfo's local time took 3.5 µs a
    // picture to convert, more than the second look at the file this costs.
    return {info.size(), QFile(path).fileTime(QFileDevice::FileModificationTime)};
}
