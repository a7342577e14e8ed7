#pragma once

#include "file_outcome.h"
#include "file_stamp.h"

#include <QByteArray>
#include <QString>

// Reads a whole file of at most `limit` bytes. Only regular files are read (links
// followed): a pipe or a device named like a vehicle file or a picture would
// block the read for ever or never end. A larger file, or one that grows past
// the limit while it is read, fails as too large without holding more than
// `limit` bytes. `bytes` is set only on success, and so is `opened`, if given:
// to the file's stamp as it was opened, before it was read.
FileOutcome read_bounded_file(const QString &path, qint64 limit, QByteArray &bytes,
                              FileStamp *opened = nullptr);
