// The replacement on Windows: ReplaceFileW puts the temporary file in the old
// one's place and gives it what Windows keeps on a file and a rename would lose:
// the attributes (Hidden, System, Archive …), the security descriptor, the
// creation time and the alternate data streams.

#include "replace_step.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QScopeGuard>
#include <QThread>
#include <io.h>
#include <windows.h>

namespace {

// How long a replacement waits for another program to let go of the file: a file
// held open without delete sharing cannot be replaced, and such holds (a virus
// scanner, a backup tool, the host itself) are usually brief.
constexpr int sharing_wait_ms = 400;
constexpr int sharing_retry_ms = 50;
// How long the new content waits to be put where a failed replacement took the
// file away: until then the file is missing from the project.
constexpr int taken_away_wait_ms = 2000;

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

// The system's own words for the error, in the user's language.
QString system_message(DWORD error) {
    wchar_t *buffer = nullptr;
    const DWORD size = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    const QString message = QString::fromWCharArray(buffer, int(size)).trimmed();
    LocalFree(buffer);
    return message;
}

// The error a replacement of the file would meet now because another program
// holds it, or ERROR_SUCCESS. Asked before ReplaceFileW, which under Wine leaves
// a file of its own behind each time it finds the file held.
DWORD holding_error(const std::wstring &path) {
    const HANDLE handle =
        CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        CloseHandle(handle);
        return ERROR_SUCCESS;
    }
    const DWORD error = GetLastError();
    return is_held_by_another_program(error) ? error : ERROR_SUCCESS;
}

// The attributes a replacement carries over. ReplaceFileW merges them itself on
// Windows, but not under Wine; Read-only is not among them, as a read-only file
// is never replaced.
constexpr DWORD kept_attributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Puts `replacement` in the place of `replaced`. Wine's ReplaceFileW refuses some
// paths beyond MAX_PATH as an invalid name; there a plain rename over the file
// does, which keeps what the replacement was given beforehand (the attributes and
// the creation time) but not the security descriptor or alternate streams.
bool replace(const std::wstring &replaced, const std::wstring &replacement) {
    if (ReplaceFileW(replaced.c_str(), replacement.c_str(), nullptr, 0, nullptr, nullptr))
        return true;
    const DWORD error = GetLastError();
    if (error != ERROR_INVALID_NAME && error != ERROR_FILENAME_EXCED_RANGE)
        return false;
    return MoveFileExW(replacement.c_str(), replaced.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

// Whether the file may no longer be at `path` after ReplaceFileW failed with
// `error`: it can fail after it took the replaced file away
// (ERROR_UNABLE_TO_MOVE_REPLACEMENT and _2), and the temporary file then holds all
// there is of the file. Anything but a file found there counts, as a file deleted
// while another program still holds it answers no question about itself.
bool may_be_gone(const std::wstring &path, DWORD error) {
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT || error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2)
        return true;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Puts the replacement where a failed replacement took the file away, waiting for
// a program that holds it (a virus scanner looking at the new file) to let go.
// Fails with the replacement left where it is, as it holds the new content.
FileOutcome put_back(const QString &path, const std::wstring &replaced,
                     const std::wstring &replacement, const QString &temporary) {
    const QDeadlineTimer deadline(taken_away_wait_ms);
    for (;;) {
        if (MoveFileExW(replacement.c_str(), replaced.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return success(path);
        if (deadline.hasExpired())
            return {path, FileFault::taken_away, temporary};
        QThread::msleep(sharing_retry_ms);
    }
}

// Writes the bytes to `file`, gives it the creation time of the file it is to
// replace, and puts it on disk; QFile's flush only hands the bytes to the system.
bool write_to_disk(QFile &file, QByteArrayView bytes, const FILETIME &created) {
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || !file.flush())
        return false;
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    return handle != INVALID_HANDLE_VALUE && SetFileTime(handle, &created, nullptr, nullptr) &&
           FlushFileBuffers(handle);
}

// Creates a new file beside `path`, named after it and six random letters.
// QTemporaryFile is of no use here: Windows would not let ReplaceFileW take a
// file that it still holds open.
bool open_temporary(QFile &temporary, const QString &path) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz";
    for (int attempt = 0; attempt < 16; ++attempt) {
        QString name = path + QLatin1Char('.');
        for (int i = 0; i < 6; ++i)
            name += QLatin1Char(letters[QRandomGenerator::global()->bounded(26)]);
        temporary.setFileName(name);
        if (temporary.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return true;
        if (QFileInfo::exists(name) == false)
            return false;
    }
    return false;
}

// The path of the file that `path` opens, past every link on the way, as the
// system gives it, without the "\\?\" of its own form.
std::optional<QString> final_path(const std::wstring &path) {
    const HANDLE handle = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::wstring final(MAX_PATH, L'\0');
    DWORD size = 0;
    for (;;) {
        size = GetFinalPathNameByHandleW(handle, final.data(), DWORD(final.size()),
                                         FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (size < final.size())
            break;
        final.resize(size);
    }
    CloseHandle(handle);
    if (size == 0)
        return std::nullopt;
    const QString given = QString::fromWCharArray(final.data(), int(size));
    if (given.startsWith(QLatin1String("\\\\?\\UNC\\")))
        return QLatin1String("\\\\") + given.mid(8);
    if (given.startsWith(QLatin1String("\\\\?\\")))
        return given.mid(4);
    return given;
}

// The file that `path` names, past any symbolic link: ReplaceFileW handed a link
// put the new file in the link's place and removed the file the link led to
// (seen under Wine). Asked of every file, as Wine shows a link as a plain file.
QString file_named(const QString &path) {
    return final_path(native_path(path)).value_or(path);
}

} // namespace

FileOutcome write_and_replace(const QString &path, std::optional<QByteArrayView> expected,
                              QByteArrayView bytes, const ReplaceTurn &turn) {
    const QFileInfo target(file_named(path));
    if (!target.exists()) {
        // A file that held `expected` and is gone was removed by another program
        // since it was read; writing it again would bring back what it removed.
        if (expected)
            return {path, FileFault::missing, {}};
        // Nothing to keep: a file written for the first time (the settings file).
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(bytes.data(), bytes.size()) != bytes.size() || !file.commit())
            return {path, write_fault(path, file.error(), bytes.size()), file.errorString()};
        return success(path);
    }
    QFile temporary;
    if (!open_temporary(temporary, target.absoluteFilePath()))
        return {path, write_fault(path, temporary.error(), bytes.size()), temporary.errorString()};
    // Whatever becomes of the replacement, no temporary file stays behind, unless
    // it holds the only copy of the file.
    auto remove_temporary = qScopeGuard([&] {
        if (QFileInfo::exists(temporary.fileName()))
            QFile::remove(temporary.fileName());
    });
    const std::wstring replaced = native_path(target.absoluteFilePath());
    WIN32_FILE_ATTRIBUTE_DATA old_file{};
    if (!GetFileAttributesExW(replaced.c_str(), GetFileExInfoStandard, &old_file)) {
        const DWORD error = GetLastError();
        return {path, replace_fault(error, path, bytes.size()), system_message(error)};
    }
    if (!write_to_disk(temporary, bytes, old_file.ftCreationTime)) {
        const FileOutcome failure{path, write_fault(path, temporary.error(), bytes.size()),
                                  temporary.errorString()};
        temporary.close();
        return failure;
    }
    temporary.close();
    const std::wstring replacement = native_path(temporary.fileName());
    if (const DWORD attributes = old_file.dwFileAttributes & kept_attributes;
        attributes && !SetFileAttributesW(replacement.c_str(), attributes)) {
        const DWORD error = GetLastError();
        return {path, replace_fault(error, path, bytes.size()), system_message(error)};
    }
    if (turn && !turn())
        return {path, FileFault::withdrawn, {}};

    const QDeadlineTimer deadline(sharing_wait_ms);
    for (;;) {
        if (FileOutcome unchanged = check_unchanged(path, expected); !unchanged.ok())
            return unchanged;
        DWORD error = holding_error(replaced);
        if (error == ERROR_SUCCESS) {
            before_replace(path, temporary.fileName());
            if (replace(replaced, replacement))
                return success(path);
            error = GetLastError();
            if (may_be_gone(replaced, error)) {
                FileOutcome put = put_back(path, replaced, replacement, temporary.fileName());
                if (put.fault == FileFault::taken_away)
                    remove_temporary.dismiss();
                return put;
            }
        }
        const FileOutcome failure{path, replace_fault(error, path, bytes.size()),
                                  system_message(error)};
        if (!is_held_by_another_program(error) || deadline.hasExpired())
            return failure;
        QThread::msleep(sharing_retry_ms);
    }
}
