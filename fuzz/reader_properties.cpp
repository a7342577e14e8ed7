#include "reader_properties.h"

#include "cp1252.h"
#include "file_lines.h"
#include "vehicle_lines.h"

using namespace Qt::StringLiterals;

namespace {

QByteArray trimmed(const QByteArray &text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && is_vehicle_space(text[begin]))
        ++begin;
    while (end > begin && is_vehicle_space(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

QList<QByteArray> vehicle_line_texts(QByteArrayView content) {
    QList<QByteArray> texts;
    for (const FileLine &line : file_lines(content)) {
        const QByteArray text = trimmed(line.text);
        if (line_fields(text).size() >= min_vehicle_fields)
            texts.append(text);
    }
    return texts;
}

} // namespace

QString reader_property_failure(QByteArrayView content) {
    const QList<QStringList> records = parse_vehicle_lines(content);
    const QList<QByteArray> expected = vehicle_line_texts(content);
    if (records.size() != expected.size())
        return u"%1 records from %2 vehicle lines"_s.arg(records.size()).arg(expected.size());
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (records[i].size() < min_vehicle_fields)
            return u"record %1 has %2 fields"_s.arg(i + 1).arg(records[i].size());
        QList<QByteArray> fields;
        for (const QString &field : records[i]) {
            const std::optional<QByteArray> bytes = encode_cp1252(field);
            if (!bytes)
                return u"a field of record %1 does not encode"_s.arg(i + 1);
            fields.append(*bytes);
        }
        if (fields.join('\t') != expected[i])
            return u"record %1 is not the bytes of its line"_s.arg(i + 1);
    }
    return {};
}
