#include "rewrite_properties.h"

#include "cp1252.h"
#include "fault_names.h"
#include "file_lines.h"
#include "vehicle_files.h"
#include "vehicle_lines.h"

#include <QFile>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

struct RewriteCase {
    int code = 0;
    QByteArray id;
    QByteArray content;
    QList<QByteArray> ids; // id, and the ID of the content's last vehicle line, if any
};

RewriteCase split_input(QByteArrayView input) {
    RewriteCase split;
    if (!input.isEmpty())
        split.code = static_cast<unsigned char>(input[0]) % 10;
    const qsizetype id_size = input.size() > 1 ? static_cast<unsigned char>(input[1]) % 16 : 0;
    const QByteArrayView rest = input.size() > 2 ? input.sliced(2) : QByteArrayView();
    split.id = rest.first(std::min(id_size, rest.size())).toByteArray();
    split.content = rest.sliced(split.id.size()).toByteArray();
    split.ids = {split.id};
    const QList<FileLine> lines = file_lines(split.content);
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        if (const QList<QByteArray> fields = vehicle_fields(line->text); !fields.isEmpty()) {
            split.ids.append(fields[0]);
            break;
        }
    }
    return split;
}

// Whether field 2 holds a code of the same kind as `code`: locomotives 0 and 1,
// wagons 2 and 3.
bool is_of_kind(const QByteArray &field, int code) {
    static const QList<QByteArray> locomotive_codes = {"0", "1"};
    static const QList<QByteArray> wagon_codes = {"2", "3"};
    // Codes above wagon_vitrine would count as wagons here, but rewrite_property_failure turns
    // them away before this is reached.
    return (code < standort::wagon_layout ? locomotive_codes : wagon_codes).contains(field);
}

// Which of the IDs the line is a vehicle line of, of the code's kind; -1 for none.
qsizetype vehicle_of_line(const QByteArray &line, const QList<QByteArray> &ids, int code) {
    const QList<QByteArray> fields = vehicle_fields(line);
    if (fields.isEmpty() || !is_of_kind(fields[2], code))
        return -1;
    return ids.indexOf(fields[0]);
}

// The vehicle's line with field 2 set to the code, the white space around the
// trimmed text kept.
QByteArray with_code(const QByteArray &line, int code) {
    // Only for lines that is_vehicle_line accepted, since it relies on field 2 being there.
    const TrimmedText parts = trimmed(line);
    QList<QByteArray> fields = parts.text.split('\t');
    fields[2] = QByteArray::number(code);
    return parts.before + fields.join('\t') + parts.after;
}

// What the rewrite must give, line by line, which lines are a vehicle's, and
// whether each vehicle has one.
struct Expected {
    QList<FileLine> lines;
    QList<bool> changed;
    QList<bool> found;
};

Expected expected_rewrite(const RewriteCase &input) {
    Expected expected;
    expected.found = QList<bool>(input.ids.size(), false);
    for (const FileLine &line : file_lines(input.content)) {
        const qsizetype vehicle = vehicle_of_line(line.text, input.ids, input.code);
        const bool changes = vehicle >= 0;
        const QByteArray end = changes || !line.end.isEmpty() ? "\r\n"_ba : QByteArray();
        expected.lines.append({changes ? with_code(line.text, input.code) : line.text, end});
        expected.changed.append(changes);
        // The same ID asked for twice is found twice.
        for (qsizetype i = 0; changes && i < input.ids.size(); ++i)
            expected.found[i] = expected.found[i] || input.ids[i] == input.ids[vehicle];
    }
    return expected;
}

QString difference(const Expected &expected, const QByteArray &rewritten) {
    const QList<FileLine> after = file_lines(rewritten);
    for (qsizetype i = 0; i < std::min(after.size(), expected.lines.size()); ++i) {
        if (after[i].text != expected.lines[i].text || after[i].end != expected.lines[i].end) {
            return expected.changed[i]
                       ? u"line %1, a vehicle's, did not get just its code"_s.arg(i + 1)
                       : u"line %1, no vehicle's, changed"_s.arg(i + 1);
        }
    }
    return u"the rewrite has %1 lines instead of %2"_s.arg(after.size()).arg(expected.lines.size());
}

QByteArray joined(const QList<FileLine> &lines) {
    QByteArray content;
    for (const FileLine &line : lines)
        content += line.text + line.end;
    return content;
}

// Reading the rewritten content finds the new code on every record of the
// vehicles and kind, as many as the lines that changed.
QString reader_failure(const RewriteCase &input, const QByteArray &rewritten, qsizetype changed) {
    QStringList ids;
    for (const QByteArray &id : input.ids)
        ids.append(decode_cp1252(id));
    const QString code = QString::number(input.code);
    qsizetype found = 0;
    for (const VehicleRecord &record : parse_vehicle_lines(rewritten)) {
        const std::optional<QByteArray> standort = encode_cp1252(record.standort);
        if (!ids.contains(record.id) || !standort || !is_of_kind(*standort, input.code))
            continue;
        if (record.standort != code)
            return u"the reader finds vehicle %1 with the code %2"_s.arg(record.id,
                                                                         record.standort);
        ++found;
    }
    if (found != changed)
        return u"the reader finds the vehicles %1 times, %2 lines changed"_s.arg(found).arg(
            changed);
    return {};
}

// update_vehicles_file, on content where a vehicle cannot move, must report the
// first such vehicle and leave every byte, though the others could move: the
// moves themselves are left to the ordinary tests, since each one puts a file on
// disk.
QString update_failure(const RewriteCase &input, qsizetype missing, const QString &scratch_file) {
    {
        QFile file(scratch_file);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(input.content) != input.content.size())
            return u"cannot write the scratch file"_s;
    }
    QStringList ids;
    for (const QByteArray &id : input.ids)
        ids.append(decode_cp1252(id));
    const VehiclesUpdate update = update_vehicles_file(scratch_file, ids, input.code);
    QFile file(scratch_file);
    if (!file.open(QIODevice::ReadOnly))
        return u"update_vehicles_file lost the file"_s;
    if (update.outcome.fault != FileFault::no_vehicle_line)
        return u"update_vehicles_file reported %1 where a vehicle cannot move"_s.arg(
            QString::fromLatin1(fault_name(update.outcome.fault)));
    if (update.missing != missing)
        return u"update_vehicles_file reported vehicle %1 missing, not %2"_s.arg(update.missing)
            .arg(missing);
    if (file.readAll() != input.content)
        return u"update_vehicles_file changed a file it did not move"_s;
    return {};
}

} // namespace

QString rewrite_property_failure(QByteArrayView input_bytes, const QString &scratch_file) {
    const RewriteCase input = split_input(input_bytes);
    if (input.code > standort::wagon_vitrine)
        return update_failure(input, 0, scratch_file);

    const Expected expected = expected_rewrite(input);
    const LocationRewrite rewritten = rewrite_location_codes(input.content, input.ids, input.code);
    if (rewritten.found != expected.found)
        return u"the rewrite finds a vehicle it should not, or misses one"_s;
    if (rewritten.content != joined(expected.lines))
        return difference(expected, rewritten.content);
    if (const qsizetype missing = expected.found.indexOf(false); missing >= 0)
        return update_failure(input, missing, scratch_file);
    const qsizetype changed = expected.changed.count(true);
    if (const QString failure = reader_failure(input, rewritten.content, changed);
        !failure.isEmpty())
        return failure;
    if (const LocationRewrite again =
            rewrite_location_codes(rewritten.content, input.ids, input.code);
        again.content != rewritten.content || again.found != expected.found)
        return u"rewriting twice differs from rewriting once"_s;
    QByteArray in_turn = input.content;
    for (const QByteArray &id : input.ids)
        in_turn = rewrite_location_codes(in_turn, {id}, input.code).content;
    if (in_turn != rewritten.content)
        return u"rewriting the vehicles one by one differs from rewriting them together"_s;
    return {};
}
