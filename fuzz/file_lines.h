#pragma once

#include <QByteArray>
#include <QList>

// A vehicle file's content as the fuzz properties see it, worked out the plainest
// way and apart from the code under test, so that a fault there cannot hide in a
// helper the properties share with it.

// One line: a line ends at CR LF, LF or a lone CR.
struct FileLine {
    QByteArray text; // without its end
    QByteArray end;  // "\r\n", "\n", "\r", or empty for a last line without end
};

QList<FileLine> file_lines(QByteArrayView content);

// The white space that the reader trims off both ends of a line: TAB, LF, VT, FF,
// CR (0x09 to 0x0D), 0x1C to 0x1F, space (0x20) and the no-break space (0xA0).
bool is_white_space(char byte);

// A line's text cut at its first and last byte that is not white space.
struct TrimmedText {
    QByteArray before; // the white space before the text
    QByteArray text;
    QByteArray after; // the white space after it
};

TrimmedText trimmed(const QByteArray &line);

// The fields of a vehicle line, the bytes between the TABs of its trimmed text;
// empty for any other line: one of fewer than 21 fields once trimmed.
QList<QByteArray> vehicle_fields(const QByteArray &line);
