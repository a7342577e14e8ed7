#pragma once

#include <QByteArray>
#include <QList>

// A vehicle file's content cut into lines the plainest way, as the fuzz
// properties see it: a line ends at CR LF, LF or a lone CR.
struct FileLine {
    QByteArray text; // without its end
    QByteArray end;  // "\r\n", "\n", "\r", or empty for a last line without end
};

QList<FileLine> file_lines(QByteArrayView content);

// The line's fields: the bytes between its TABs.
QList<QByteArray> line_fields(const QByteArray &text);

// True when every byte of the text is white space of code page 1252 (or there is none).
bool is_blank(const QByteArray &text);
