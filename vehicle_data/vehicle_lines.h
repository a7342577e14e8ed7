#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The byte-level format of the host's vehicle files: TAB-separated fields, one
// vehicle per line, lines ended by CR LF, LF or a lone CR. Working on bytes
// rather than decoded text lets a rewrite pass every byte it does not change
// through untouched.

// A vehicle line has at least this many fields once the line is trimmed.
inline constexpr int min_vehicle_fields = 21;

// TAB, LF, VT, FF, CR, 0x1C to 0x1F, space and no-break space: every byte of
// code page 1252 that decodes to white space. Inline, as every line of a file
// asks it at least once.
inline bool is_vehicle_space(char byte) {
    const auto b = static_cast<unsigned char>(byte);
    return (b >= 0x09 && b <= 0x0D) || (b >= 0x1C && b <= 0x20) || b == 0xA0;
}

// What the lists and moves use of one vehicle line, decoded; the other fields
// are not kept, as a project of many vehicles would hold them all in memory.
struct VehicleRecord {
    QString file;        // full path of the vehicle file
    QString id;          // field 0
    QString description; // field 1
    QString standort;    // field 2, the location code
    QString litra;       // field 3
    QString address;     // field 5
    QString brand;       // field 8
    QString picture;     // field 19, the picture's file name
};

// The records of every vehicle line of a file's content, in line order, with
// `file` as their file. "\tE10\tx\t0..." with 21 fields after the leading TAB
// gives the ID "E10" and the code "0": the trim takes leading empty fields with it.
QList<VehicleRecord> parse_vehicle_lines(QByteArrayView content, const QString &file = {});

// What a rewrite of the location code of several vehicles gives: the content
// with the code set on the lines of every vehicle found, and for each ID asked
// for, whether the content holds a line of that vehicle's own.
struct LocationRewrite {
    QByteArray content;
    QList<bool> found; // one for each ID asked for, in the order asked
};

// The content with field 2 set to `code` (0 to 3) on every line that the reader
// reads as one of the vehicles `ids` of the kind `code` belongs to: a vehicle line
// whose first field, once trimmed, is exactly the ID and whose code is 0 or 1 for
// a code of 0 or 1, 2 or 3 for 2 or 3. All the vehicles in one pass over the
// content; an ID may be asked for more than once. Every other byte is kept, except
// that each line end becomes CR LF.
// With ids {"7", "9"} and code 1, " 7\tLok\t0\t…" becomes " 7\tLok\t1\t…" and
// "9\tLok\t0\t…" becomes "9\tLok\t1\t…", while "7\tNotiz\tbehalten" and a wagon
// line "7\tWagen\t2\t…" stay as they were. With ids {"7", "8", "7"} where 8 has
// only a note line "8\tNotiz", found is {true, false, true}.
LocationRewrite rewrite_location_codes(QByteArrayView content, const QList<QByteArray> &ids,
                                       int code);
