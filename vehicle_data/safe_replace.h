#pragma once

#include "file_outcome.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// Asked once a replacement's new content is on disk beside the file, just before
// the file is compared and replaced: whether to go on. A caller that replaces
// several files at once, each written beside its file while the one before it is
// put in place, answers when that file's turn has come. Answered false, the
// replacement removes its temporary file and fails with FileFault::withdrawn,
// the file untouched.
using ReplaceTurn = std::function<bool()>;

// Replaces the file's whole content so that the file is never seen half-written:
// the bytes go to a temporary file in the same folder, which takes the file's
// place only once every byte is written and on disk. On failure the file is left
// as it was, no temporary file of this replacement is left where it could be
// removed, and the outcome says why. A file reached through a symbolic link is
// replaced where the link points, the link staying a link. What the file keeps:
// on Unix its permissions, mode bits, owner and group (the replacement fails
// where they cannot be kept); on Windows its attributes, security descriptor,
// creation time and alternate streams.
FileOutcome replace_file(const QString &path, QByteArrayView bytes);

// The same, but only while the file still holds exactly `expected`: the file is
// compared again just before it is replaced, so that a change another program
// made after `expected` was read is never overwritten. Fails, writing nothing,
// when the file differs or cannot be read.
FileOutcome replace_file_if_unchanged(const QString &path, std::optional<QByteArrayView> expected,
                                      QByteArrayView bytes, const ReplaceTurn &turn = {});
