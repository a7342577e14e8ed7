/*
 * Compares parse_vehicle_lines with a second, plainer reading of the same bytes. The expected
 * fields come from file_lines and vehicle_fields; record_failure then holds each record against
 * the line at the same position. The first mismatch ends the check and its text is returned.
 */
#include "reader_properties.h"

#include "cp1252.h"
#include "file_lines.h"
#include "vehicle_lines.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// A record's fields, each with the number of the line's field it holds.
QList<std::pair<int, QString>> kept_fields(const VehicleRecord &record) {
    // The numbers count from 0. The highest, 19, is in range for each expected line, as
    // vehicle_fields gives 21 fields or more.
    return {{0, record.id},      {1, record.description}, {2, record.standort}, {3, record.litra},
            {5, record.address}, {8, record.brand},       {19, record.picture}};
}

QString record_failure(const VehicleRecord &record, const QList<QByteArray> &fields,
                       const QString &file, qsizetype number) {
    if (record.file != file)
        return u"record %1 names the file %2"_s.arg(number).arg(record.file);
    for (const auto &[index, text] : kept_fields(record)) {
        // Encoding the text again and comparing bytes shows up a decoding that loses or merges
        // byte values.
        const std::optional<QByteArray> bytes = encode_cp1252(text);
        if (!bytes)
            return u"field %1 of record %2 does not encode"_s.arg(index).arg(number);
        if (*bytes != fields[index])
            return u"field %1 of record %2 is not the bytes of its line"_s.arg(index).arg(number);
    }
    return {};
}

} // namespace

QString reader_property_failure(QByteArrayView content) {
    const QString file = u"Vehicles/WDVehicles_Stat_1.dat"_s;
    const QList<VehicleRecord> records = parse_vehicle_lines(content, file);
    QList<QList<QByteArray>> expected;
    for (const FileLine &line : file_lines(content)) {
        if (QList<QByteArray> fields = vehicle_fields(line.text); !fields.isEmpty())
            expected.append(std::move(fields));
    }
    // Has to come before the loop, which uses one index for both lists.
    if (records.size() != expected.size())
        return u"%1 records from %2 vehicle lines"_s.arg(records.size()).arg(expected.size());
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (const QString failure = record_failure(records[i], expected[i], file, i + 1);
            !failure.isEmpty())
            return failure;
    }
    return {};
}
