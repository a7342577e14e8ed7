#include "safe_replace.h"

#include "safe_replace_seam.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSaveFile>
#include <QThread>
#include <optional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// How long a replacement waits for another program to let go of the file: on
// Windows a file held open without delete sharing cannot be replaced, and such
// holds (a virus scanner, a backup tool, the host itself) are usually brief.
constexpr int sharing_wait_ms = 400;
constexpr int sharing_retry_ms = 50;

std::function<void(const QString &path)> &before_unchanged_check() {
    static std::function<void(const QString &path)> hook;
    return hook;
}

enum class Outcome { replaced, failed, file_held };

bool holds_exactly(const QString &path, QByteArrayView expected) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    return file.error() == QFileDevice::NoError && bytes == expected;
}

// Gives the temporary file what the file it replaces has and QSaveFile does not
// keep, and puts its bytes on disk before it takes the file's place. QSaveFile
// copies the permissions as Qt sees them for the current user, which can add
// bits (as root, every read and write bit) and drops the set-ID and sticky bits;
// it leaves the new file to its creator; and its commit() flushes to disk but
// ignores a failure, which would let a write the disk lost replace the file.
// Windows keeps no owner or mode bits of that kind; there the flush is commit()'s own.
bool match_and_sync(QSaveFile &file, const QString &path) {
#ifdef Q_OS_UNIX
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
    return ::fsync(fd) == 0;
#else
    Q_UNUSED(file);
    Q_UNUSED(path);
    return true;
#endif
}

Outcome try_replace(const QString &path, std::optional<QByteArrayView> expected,
                    QByteArrayView bytes) {
    QSaveFile file(path);
    // Unbuffered, so that a short write (a full disk) shows in write()'s own result
    // instead of being lost in a flush that commit() would not report.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Outcome::failed;
    if (file.write(bytes.data(), bytes.size()) != bytes.size() ||
        file.error() != QFileDevice::NoError || !match_and_sync(file, path)) {
        file.cancelWriting();
        return Outcome::failed;
    }
    if (expected) {
        if (const auto &hook = before_unchanged_check())
            hook(path);
        if (!holds_exactly(path, *expected)) {
            file.cancelWriting();
            return Outcome::failed;
        }
    }
    if (file.commit())
        return Outcome::replaced;
    return file.error() == QFileDevice::RenameError ? Outcome::file_held : Outcome::failed;
}

bool replace_with_retries(const QString &path, std::optional<QByteArrayView> expected,
                          QByteArrayView bytes) {
    const QDeadlineTimer deadline(sharing_wait_ms);
    for (;;) {
        const Outcome outcome = try_replace(path, expected, bytes);
        if (outcome != Outcome::file_held)
            return outcome == Outcome::replaced;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(sharing_retry_ms);
    }
}

} // namespace

void set_before_unchanged_check(std::function<void(const QString &path)> hook) {
    before_unchanged_check() = std::move(hook);
}

bool replace_file(const QString &path, QByteArrayView bytes) {
    return replace_with_retries(path, std::nullopt, bytes);
}

bool replace_file_if_unchanged(const QString &path, QByteArrayView expected, QByteArrayView bytes) {
    return replace_with_retries(path, expected, bytes);
}
