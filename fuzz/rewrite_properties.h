#pragma once

#include <QByteArray>
#include <QString>

// What the rewrite of a location code must keep, checked on one fuzz input: the
// first byte gives the code (its value modulo 10), the second the length of the
// ID (modulo 16), then come the ID's bytes and the rest is the file's content.
// Where the input allows no move, update_row_file is tried on that content in
// `scratch_file`, and must fail without changing a byte.
// Gives an empty text when every property holds, else what failed.
QString rewrite_property_failure(QByteArrayView input, const QString &scratch_file);
