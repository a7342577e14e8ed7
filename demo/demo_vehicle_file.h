#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The bytes of one vehicle file in code page 1252: `header` on the first line,
// then one TAB-separated line per vehicle with an empty line halfway, as host
// files may hold both. Every line ends with CR LF. The texts must stay within
// Latin-1, whose letters have the same bytes in code page 1252.
QByteArray vehicle_file_content(const QString &header, const QList<QStringList> &lines);
