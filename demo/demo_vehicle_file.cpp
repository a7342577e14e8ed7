/*
 * Builds a vehicle file's bytes in memory; the caller writes them.
 */
#include "demo_vehicle_file.h"

namespace {

const QByteArray line_end = QByteArrayLiteral("\r\n");

} // namespace

QByteArray vehicle_file_content(const QString &header, const QList<QStringList> &lines) {
    QByteArray content = header.toLatin1() + line_end;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Of three lines, the empty one follows the first; without lines there is none.
        if (i == lines.size() / 2)
            content += line_end;
        content += lines[i].join(QLatin1Char('\t')).toLatin1() + line_end;
    }
    return content;
}
