// The replacement where a rename over the old file is atomic (Unix): QSaveFile
// writes the temporary file and renames it over the file.

#include "replace_step.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives the temporary file what the file it replaces has and QSaveFile does not
// keep, and puts its bytes on disk before it takes the file's place. QSaveFile
// copies the permissions as Qt sees them for the current user, which can add
// bits (as root, every read and write bit) and drops the set-ID and sticky bits;
// it leaves the new file to its creator; and its commit() flushes to disk but
// ignores a failure, which would let a write the disk lost replace the file.
// The bytes are what must be on disk before the rename: fdatasync, as commit()'s
// own, which then finds nothing left to write. fsync would also wait for the
// journal to write the owner and mode just given, which it writes before the
// rename anyway, as it keeps changes in their order.
bool match_and_sync(QSaveFile &file, const QString &path) {
    const int fd = file.handle();
    if (fd < 0)
        return false;
    struct stat old_file {};
    if (::stat(QFile::encodeName(path).constData(), &old_file) == 0) {
        struct stat temporary {};
        if (::fstat(fd, &temporary) != 0)
            return false;
        if ((temporary.st_uid != old_file.st_uid || temporary.st_gid != old_file.st_gid) &&
            ::fchown(fd, old_file.st_uid, old_file.st_gid) != 0)
            return false;
        if (::fchmod(fd, old_file.st_mode & 07777) != 0)
            return false;
    }
    return ::fdatasync(fd) == 0;
}

FileOutcome write_failure(QSaveFile &file, const QString &path, qint64 needed) {
    const FileOutcome failure{path, write_fault(path, file.error(), needed), file.errorString()};
    file.cancelWriting();
    return failure;
}

// The file that `path` names, as the system finds it. QSaveFile follows a link
// itself, but joins a relative link to the link's folder as written and takes
// "../" off the text, which is another folder where that folder is a link too:
// it would replace a file there and leave the vehicle file as it was.
QString file_named(const QString &path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

} // namespace

FileOutcome write_and_replace(const QString &path, std::optional<QByteArrayView> expected,
                              QByteArrayView bytes, const ReplaceTurn &turn) {
    QSaveFile file(file_named(path));
    // Unbuffered, so that a short write (a full disk) shows in write()'s own result
    // instead of being lost in a flush that commit() would not report.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return write_failure(file, path, bytes.size());
    if (file.write(bytes.data(), bytes.size()) != bytes.size() ||
        file.error() != QFileDevice::NoError || !match_and_sync(file, path))
        return write_failure(file, path, bytes.size());
    if (turn && !turn()) {
        file.cancelWriting();
        return {path, FileFault::withdrawn, {}};
    }
    if (FileOutcome unchanged = check_unchanged(path, expected); !unchanged.ok()) {
        file.cancelWriting();
        return unchanged;
    }
    // A rename refused here is final: another program cannot hold a file against
    // it, so trying again would only leave further temporary files behind where
    // the folder lets them be made but not removed.
    if (!file.commit())
        return {path, write_fault(path, file.error(), bytes.size()), file.errorString()};
    return success(path);
}
