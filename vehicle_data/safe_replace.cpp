#include "safe_replace.h"

#include <QDeadlineTimer>
#include <QSaveFile>
#include <QThread>

namespace {

// How long a replacement waits for another program to let go of the file: on
// Windows a file held open without delete sharing cannot be replaced, and such
// holds (a virus scanner, a backup tool, the host itself) are usually brief.
constexpr int sharing_wait_ms = 400;
constexpr int sharing_retry_ms = 50;

enum class Outcome { replaced, failed, file_held };

Outcome try_replace(const QString &path, QByteArrayView bytes) {
    QSaveFile file(path);
    // Unbuffered, so that a short write (a full disk) shows in write()'s own result
    // instead of being lost in a flush that commit() would not report.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Outcome::failed;
    if (file.write(bytes.data(), bytes.size()) != bytes.size() ||
        file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return Outcome::failed;
    }
    if (file.commit())
        return Outcome::replaced;
    return file.error() == QFileDevice::RenameError ? Outcome::file_held : Outcome::failed;
}

} // namespace

bool replace_file(const QString &path, QByteArrayView bytes) {
    const QDeadlineTimer deadline(sharing_wait_ms);
    for (;;) {
        const Outcome outcome = try_replace(path, bytes);
        if (outcome != Outcome::file_held)
            return outcome == Outcome::replaced;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(sharing_retry_ms);
    }
}
