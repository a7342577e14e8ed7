#pragma once

#include <QByteArray>
#include <QString>

// What the rewrite of location codes must do, checked on one fuzz input: the
// first byte gives the code (its value modulo 10), the second the length of the
// ID (modulo 16), then come the ID's bytes and the rest is the file's content.
// The vehicles rewritten are that ID and the ID of the content's last vehicle
// line, if it has one, in one pass.
//
// A line is a vehicle's when the reader reads it as that vehicle of the code's
// kind: 21 or more fields once trimmed, the first exactly the ID, field 2 exactly
// "0" or "1" for the codes 0 and 1, "2" or "3" for 2 and 3. With a code of 0 to 3,
// the rewrite must give the content with field 2 of exactly the vehicles' lines
// set to the code and every other line byte for byte as it was, each line end as
// CR LF (a last line without end keeping none unless it changed), and say of each
// vehicle whether it has such a line. Where each has one, reading the result must
// find the code on every record of those vehicles and kind, rewriting it again
// must change nothing, and rewriting the vehicles one by one must give the same.
// Where one has none, or the code is not 0 to 3, update_vehicles_file, tried on
// the content in `scratch_file`, must fail as finding no line of the first such
// vehicle without changing a byte.
// Gives an empty text when every property holds, else what failed.
QString rewrite_property_failure(QByteArrayView input, const QString &scratch_file);
