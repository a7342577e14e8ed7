/*
 * Writes, reads and re-dates whole files for tests.
 */
#include "file_bytes.h"

#include <QFile>
#include <QSaveFile>

// QSaveFile writes to a temporary file until commit(), so a failed write leaves the old content in
// place.
bool write_bytes(const QString &path, const QByteArray &bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

QByteArray read_bytes(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<unreadable>");
    return file.readAll();
}

// ReadWrite does not truncate, as WriteOnly alone would, so the content survives.
bool set_modified(const QString &path, const QDateTime &time) {
    QFile file(path);
    return file.open(QIODevice::ReadWrite) &&
           file.setFileTime(time, QFileDevice::FileModificationTime);
}
