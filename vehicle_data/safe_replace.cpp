/*
 * Checks that the target is not a folder or other special entry, then leaves the writing to the
 * platform's write_and_replace. That step calls back here to compare the file with the expected
 * bytes and to turn a failed write into a fault. The two hooks are shared by all replacements in
 * the process.
 */
#include "safe_replace.h"

#include "bounded_read.h"
#include "replace_step.h"
#include "safe_replace_seam.h"

#include <QFileInfo>
#include <QStorageInfo>

namespace {

std::function<void(const QString &path)> &before_unchanged_check() {
    static std::function<void(const QString &path)> hook;
    return hook;
}

std::function<void(const QString &path, const QString &temporary)> &before_replace_hook() {
    static std::function<void(const QString &path, const QString &temporary)> hook;
    return hook;
}

} // namespace

void set_before_unchanged_check(std::function<void(const QString &path)> hook) {
    before_unchanged_check() = std::move(hook);
}

void set_before_replace(std::function<void(const QString &path, const QString &temporary)> hook) {
    before_replace_hook() = std::move(hook);
}

void before_replace(const QString &path, const QString &temporary) {
    // Called through a copy, as the hook may unset itself.
    if (const auto hook = before_replace_hook())
        hook(path, temporary);
}

// The fault is worked out from the state of the disk after the failure, space first: with 4096
// bytes free and 5000 needed it is disk_full, even if the folder is read-only too.
FileFault write_fault(const QString &path, QFileDevice::FileError error, qint64 needed) {
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    const QStorageInfo storage(folder);
    if (error == QFileDevice::ResourceError ||
        (storage.isValid() && storage.bytesAvailable() < needed))
        return FileFault::disk_full;
    // The folder counts as well as the file, since the temporary file is created in it.
    if ((file.exists() && !file.isWritable()) || !QFileInfo(folder).isWritable())
        return FileFault::access_denied;
    return FileFault::write_failed;
}

FileOutcome check_unchanged(const QString &path, std::optional<QByteArrayView> expected) {
    // No value skips the comparison, while an empty view still demands an empty file.
    if (!expected)
        return success(path);
    if (const auto &hook = before_unchanged_check())
        hook(path);
    QByteArray bytes;
    // Reading up to one byte more than expected tells a grown file from an equal one.
    FileOutcome read = read_bounded_file(path, expected->size() + 1, bytes);
    if (read.fault == FileFault::too_large || (read.ok() && bytes != *expected))
        return {path, FileFault::changed, {}};
    // Other read faults pass through unchanged, and they stop the replacement too.
    return read;
}

FileOutcome replace_file_if_unchanged(const QString &path, std::optional<QByteArrayView> expected,
                                      QByteArrayView bytes, const ReplaceTurn &turn) {
    // Windows would put a file in a folder's place.
    if (const QFileInfo target(path); target.exists() && !target.isFile())
        return {path, FileFault::not_a_file, {}};
    return write_and_replace(path, expected, bytes, turn);
}

FileOutcome replace_file(const QString &path, QByteArrayView bytes) {
    return replace_file_if_unchanged(path, std::nullopt, bytes);
}
