// The replacement on Windows: ReplaceFileW puts the temporary file in the old
// one's place and gives it what Windows keeps on a file and a rename would lose:
// the attributes (Hidden, System, Archive …), the security descriptor, the
// creation time and the alternate data streams.

#include "replace_step.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSystemError>
#include <QTemporaryFile>
#include <QThread>
#include <io.h>
#include <windows.h>

namespace {

// How long a replacement waits for another program to let go of the file: a file
// held open without delete sharing cannot be replaced, and such holds (a virus
// scanner, a backup tool, the host itself) are usually brief.
constexpr int sharing_wait_ms = 400;
constexpr int sharing_retry_ms = 50;

// The path as the wide-character API takes it, past MAX_PATH where it is longer.
std::wstring native_path(const QString &path) {
    QString native = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    if (native.size() >= MAX_PATH - 12 && !native.startsWith(QLatin1String("\\\\?\\"))) {
        native = native.startsWith(QLatin1String("\\\\"))
                     ? QLatin1String("\\\\?\\UNC\\") + native.mid(2)
                     : QLatin1String("\\\\?\\") + native;
    }
    return native.toStdWString();
}

bool is_held_by_another_program(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
           error == ERROR_UNABLE_TO_REMOVE_REPLACED || error == ERROR_USER_MAPPED_FILE;
}

FileFault replace_fault(DWORD error, const QString &path, qint64 needed) {
    if (is_held_by_another_program(error))
        return FileFault::in_use;
    if (error == ERROR_ACCESS_DENIED)
        return FileFault::access_denied;
    if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL)
        return FileFault::disk_full;
    return write_fault(path, QFileDevice::RenameError, needed);
}

QString system_message(DWORD error) {
    return QSystemError::windowsString(error);
}

// Writes the bytes to `temporary` and puts them on disk; QFile's flush only hands
// them to the system.
bool write_to_disk(QTemporaryFile &temporary, QByteArrayView bytes) {
    if (temporary.write(bytes.data(), bytes.size()) != bytes.size() || !temporary.flush())
        return false;
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(temporary.handle()));
    return handle != INVALID_HANDLE_VALUE && FlushFileBuffers(handle);
}

} // namespace

FileOutcome write_and_replace(const QString &path, std::optional<QByteArrayView> expected,
                              QByteArrayView bytes) {
    const QFileInfo target(path);
    if (!target.exists()) {
        // Nothing to keep: a file written for the first time (the settings file).
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(bytes.data(), bytes.size()) != bytes.size() || !file.commit())
            return {path, write_fault(path, file.error(), bytes.size()), file.errorString()};
        return success(path);
    }
    QTemporaryFile temporary(target.absoluteFilePath() + QLatin1String(".XXXXXX"));
    if (!temporary.open() || !write_to_disk(temporary, bytes)) {
        const FileFault fault = write_fault(path, temporary.error(), bytes.size());
        return {path, fault, temporary.errorString()};
    }
    temporary.close();
    const std::wstring replaced = native_path(path);
    const std::wstring replacement = native_path(temporary.fileName());

    const QDeadlineTimer deadline(sharing_wait_ms);
    for (;;) {
        if (FileOutcome unchanged = check_unchanged(path, expected); !unchanged.ok())
            return unchanged;
        if (ReplaceFileW(replaced.c_str(), replacement.c_str(), nullptr, 0, nullptr, nullptr)) {
            // The temporary file's name now belongs to nothing; keep QTemporaryFile
            // from removing whatever might take it.
            temporary.setAutoRemove(false);
            return success(path);
        }
        const DWORD error = GetLastError();
        const FileOutcome failure{path, replace_fault(error, path, bytes.size()),
                                  system_message(error)};
        if (!is_held_by_another_program(error) || deadline.hasExpired())
            return failure;
        QThread::msleep(sharing_retry_ms);
    }
}
