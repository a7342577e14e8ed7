#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file's whole content so that the file is never seen half-written:
// the bytes go to a temporary file in the same folder, which takes the file's
// place only once every byte is written and on disk. On failure the file is left
// as it was. A file reached through a symbolic link is replaced where the link
// points, the link staying a link; the replacement keeps the file's permissions
// and, on Unix, its mode bits, owner and group (it fails where they cannot be kept).
bool replace_file(const QString &path, QByteArrayView bytes);

// The same, but only while the file still holds exactly `expected`: the file is
// compared again just before it is replaced, so that a change another program
// made after `expected` was read is never overwritten. Fails, writing nothing,
// when the file differs or cannot be read.
bool replace_file_if_unchanged(const QString &path, QByteArrayView expected, QByteArrayView bytes);
