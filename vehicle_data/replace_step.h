#pragma once

// The platform's own part of a safe replacement, and what both platforms share.

#include "file_outcome.h"
#include "safe_replace.h"

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <optional>

// Writes `bytes` to a temporary file beside `path`, puts them on disk and, once
// `turn` (when given) says to go on and `path` is found to hold exactly
// `expected` (when given), puts the temporary file in its place.
FileOutcome write_and_replace(const QString &path, std::optional<QByteArrayView> expected,
                              QByteArrayView bytes, const ReplaceTurn &turn);

// Why writing `needed` bytes beside `path` failed, after a device error `error`.
FileFault write_fault(const QString &path, QFileDevice::FileError error, qint64 needed);

// Calls the test seam's hook, if one is set, just before `temporary` is put in
// the place of `path`.
void before_replace(const QString &path, const QString &temporary);

// Fails unless the file at `path` still holds exactly `expected`.
FileOutcome check_unchanged(const QString &path, std::optional<QByteArrayView> expected);
