#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file's whole content so that the file is never seen half-written:
// the bytes go to a temporary file in the same folder, which takes the file's
// place only once every byte is written. On failure the file is left as it was.
bool replace_file(const QString &path, QByteArrayView bytes);
