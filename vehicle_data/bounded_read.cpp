#include "bounded_read.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <new>

namespace {

FileOutcome failure(const QString &path, FileFault fault, const QString &detail = {}) {
    return {path, fault, detail};
}

// Why an existing regular file could not be opened for reading.
FileFault open_fault(const QFileInfo &info) {
    if (!info.isReadable())
        return FileFault::access_denied;
        // Windows refuses to open a file that another program holds without read
        // sharing; everywhere else a readable file that fails to open is a read error.
#ifdef Q_OS_WIN
    return FileFault::in_use;
#else
    return FileFault::unreadable;
#endif
}

} // namespace

FileOutcome read_bounded_file(const QString &path, qint64 limit, QByteArray &bytes,
                              FileStamp *opened) {
    const QFileInfo info(path);
    if (!info.exists())
        return failure(path, FileFault::missing);
    if (!info.isFile())
        return failure(path, FileFault::not_a_file);
    if (info.size() > limit)
        return failure(path, FileFault::too_large);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(path, open_fault(info), file.errorString());
    // Of the open file, which a look by its path could miss being replaced meanwhile.
    const FileStamp stamp = opened ? file_stamp(file) : FileStamp();
    try {
        // One byte more than the file held shows whether it has grown since.
        QByteArray content = file.read(std::min(info.size(), limit) + 1);
        if (file.error() != QFileDevice::NoError)
            return failure(path, FileFault::unreadable, file.errorString());
        if (content.size() > limit)
            return failure(path, FileFault::too_large);
        // read() passes over a read error that follows a partial read; a rewrite
        // of what was only partly read would cut the file short.
        if (content.size() != file.size())
            return failure(path, FileFault::unreadable);
        bytes = std::move(content);
        if (opened)
            *opened = stamp;
    } catch (const std::bad_alloc &) {
        return failure(path, FileFault::too_large);
    }
    return success(path);
}
