#pragma once

// Files as bytes, so that a test can say exactly what a file holds.

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Makes `bytes` the whole content of the file; false if that failed.
bool write_bytes(const QString &path, const QByteArray &bytes);

// The file's bytes, or "<unreadable>" when it cannot be read, so that a missing
// file never passes for an empty one.
QByteArray read_bytes(const QString &path);

// Gives the file a modification time of the past, so that any later write shows.
bool set_modified(const QString &path, const QDateTime &time);
