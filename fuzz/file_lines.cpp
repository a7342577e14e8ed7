/*
 * Cuts a vehicle file's bytes into lines, and a line into its trimmed text and fields, as the
 * yardstick for the fuzz properties. Nothing is dropped on the way: the texts and ends of
 * file_lines, or the three parts of trimmed, put together again give their input.
 */
#include "file_lines.h"

namespace {

constexpr int min_fields = 21;

} // namespace

QList<FileLine> file_lines(QByteArrayView content) {
    QList<FileLine> lines;
    QByteArray text;
    for (qsizetype i = 0; i < content.size(); ++i) {
        const char c = content[i];
        if (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n') {
            lines.append({text, QByteArrayLiteral("\r\n")});
            text.clear();
            ++i;
        } else if (c == '\r' || c == '\n') {
            lines.append({text, QByteArray(1, c)});
            text.clear();
        } else {
            text.append(c);
        }
    }
    // Content that ends in a line end gets no empty line after it: "a\n" is one line.
    if (!text.isEmpty())
        lines.append({text, QByteArray()});
    return lines;
}

bool is_white_space(char byte) {
    // Listed one by one, not as the ranges the reader tests.
    constexpr QByteArrayView white_space = "\t\n\v\f\r\x1C\x1D\x1E\x1F \xA0";
    return white_space.contains(byte);
}

TrimmedText trimmed(const QByteArray &line) {
    qsizetype first = 0;
    while (first < line.size() && is_white_space(line[first]))
        ++first;
    qsizetype last = line.size();
    // For a line of white space alone, last > first stops at once and all of it stays in `before`.
    while (last > first && is_white_space(line[last - 1]))
        --last;
    return {line.first(first), line.sliced(first, last - first), line.sliced(last)};
}

QList<QByteArray> vehicle_fields(const QByteArray &line) {
    const QByteArray text = trimmed(line).text;
    if (text.isEmpty())
        return {};
    const QList<QByteArray> fields = text.split('\t');
    return fields.size() >= min_fields ? fields : QList<QByteArray>();
}
