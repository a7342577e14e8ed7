#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <optional>

// The byte-level format of the host's vehicle files: TAB-separated fields, one
// vehicle per line, lines ended by CR LF, LF or a lone CR. Working on bytes
// rather than decoded text lets a rewrite pass every byte it does not change
// through untouched.

// A vehicle line has at least this many fields once the line is trimmed.
inline constexpr int min_vehicle_fields = 21;

// TAB, LF, VT, FF, CR, 0x1C to 0x1F, space and no-break space: every byte of
// code page 1252 that decodes to white space.
bool is_vehicle_space(char byte);

// The fields of every vehicle line of a file's content, decoded, in line order.
// "\tE10\tx\t0..." with 21 fields after the leading TAB gives {"E10", "x", "0", ...}:
// the trim takes leading empty fields with it.
QList<QStringList> parse_vehicle_lines(QByteArrayView content);

// The content with field 2 set to `code` (one digit) on every line whose first
// field is exactly `id` and that has a field 2; every other byte is kept, except
// that each line end becomes CR LF. Gives nothing when no line was changed.
// "7\tLok\t0\n8\tWagen\t2" with id "7" and code 1 gives "7\tLok\t1\r\n8\tWagen\t2".
std::optional<QByteArray> rewrite_location_code(QByteArrayView content, QByteArrayView id,
                                                int code);
