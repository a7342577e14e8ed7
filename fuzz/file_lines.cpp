#include "file_lines.h"

#include "vehicle_lines.h"

#include <algorithm>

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
    if (!text.isEmpty())
        lines.append({text, QByteArray()});
    return lines;
}

QList<QByteArray> line_fields(const QByteArray &text) {
    return text.split('\t');
}

bool is_blank(const QByteArray &text) {
    return std::all_of(text.begin(), text.end(), is_vehicle_space);
}
