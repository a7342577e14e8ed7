#pragma once

#include <QByteArray>
#include <QString>

// What reading vehicle lines must give for arbitrary file content: one record
// for each line that holds 21 or more fields once trimmed, in line order, with
// the file it came from, and each field a record keeps decoded so that it
// encodes back to the very bytes of that field of the line.
// Gives an empty text when that holds, else what failed.
QString reader_property_failure(QByteArrayView content);
