/*
 * Checks rewrite_location_code and update_row_file on one fuzz input against a result worked out
 * separately. split_input cuts the input into code, ID and content, and expected_rewrite builds
 * the wanted lines and marks the vehicle's. Where a rewrite is due, its bytes are compared with
 * those lines, then read back with parse_vehicle_lines, then rewritten once more. Where none is
 * due, update_row_file runs on a scratch file that has to stay as it was. Each check returns an
 * empty text for success, and the first failure ends the run.
 */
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
};

RewriteCase split_input(QByteArrayView input) {
    RewriteCase split;
    // The bytes 13, 18, 'A', 'B', 'x' give the code 13 % 10 = 3, the ID length 18 % 16 = 2, the ID
    // "AB" and the content "x". The cast matters because a plain char can be negative, and so
    // would be its remainder.
    if (!input.isEmpty())
        split.code = static_cast<unsigned char>(input[0]) % 10;
    const qsizetype id_size = input.size() > 1 ? static_cast<unsigned char>(input[1]) % 16 : 0;
    const QByteArrayView rest = input.size() > 2 ? input.sliced(2) : QByteArrayView();
    // An input shorter than the length it announces gives a shorter ID and empty content.
    split.id = rest.first(std::min(id_size, rest.size())).toByteArray();
    split.content = rest.sliced(split.id.size()).toByteArray();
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

bool is_vehicle_line(const QByteArray &line, const QByteArray &id, int code) {
    const QList<QByteArray> fields = vehicle_fields(line);
    // The test for no fields guards the two accesses after it; a line with fields has at least 21.
    return !fields.isEmpty() && fields[0] == id && is_of_kind(fields[2], code);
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

// What the rewrite must give, line by line, and which lines are the vehicle's.
struct Expected {
    QList<FileLine> lines;
    QList<bool> changed;
};

Expected expected_rewrite(const RewriteCase &input) {
    Expected expected;
    for (const FileLine &line : file_lines(input.content)) {
        const bool changes = is_vehicle_line(line.text, input.id, input.code);
        // If only the first line of "x\ny" is the vehicle's, the first ends in CR LF and the
        // second keeps no end; if the second is, both end in CR LF.
        const QByteArray end = changes || !line.end.isEmpty() ? "\r\n"_ba : QByteArray();
        expected.lines.append({changes ? with_code(line.text, input.code) : line.text, end});
        expected.changed.append(changes);
    }
    return expected;
}

QString difference(const Expected &expected, const QByteArray &rewritten) {
    const QList<FileLine> after = file_lines(rewritten);
    // Called once the bytes are known to differ. If all lines up to the shorter list's end agree,
    // only the number of lines can be the difference, which the last return reports.
    for (qsizetype i = 0; i < std::min(after.size(), expected.lines.size()); ++i) {
        if (after[i].text != expected.lines[i].text || after[i].end != expected.lines[i].end) {
            return expected.changed[i]
                       ? u"line %1, the vehicle's, did not get just its code"_s.arg(i + 1)
                       : u"line %1, not the vehicle's, changed"_s.arg(i + 1);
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
// vehicle and kind, as many as the lines that changed.
QString reader_failure(const RewriteCase &input, const QByteArray &rewritten, qsizetype changed) {
    const QString id = decode_cp1252(input.id);
    const QString code = QString::number(input.code);
    qsizetype found = 0;
    for (const VehicleRecord &record : parse_vehicle_lines(rewritten)) {
        const std::optional<QByteArray> standort = encode_cp1252(record.standort);
        // Another vehicle may bear the same ID in the other kind: for code 1, a record with the
        // same ID and code 2 is passed over, not counted as a fault.
        if (record.id != id || !standort || !is_of_kind(*standort, input.code))
            continue;
        if (record.standort != code)
            return u"the reader finds the vehicle with the code %1"_s.arg(record.standort);
        ++found;
    }
    // Catches a rewritten line that the reader no longer sees as a vehicle, which the loop alone
    // would miss.
    if (found != changed)
        return u"the reader finds the vehicle %1 times, %2 lines changed"_s.arg(found).arg(changed);
    return {};
}

// update_row_file, on content where it must move nothing, must report that and
// leave every byte: the moves themselves are left to the ordinary tests, since
// each one puts a file on disk.
QString update_row_file_failure(const RewriteCase &input, const QString &scratch_file) {
    {
        // This scope closes the file, and so writes out its buffer, before update_row_file opens
        // the same path.
        QFile file(scratch_file);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(input.content) != input.content.size())
            return u"cannot write the scratch file"_s;
    }
    const FileOutcome outcome =
        update_row_file(RowKey{scratch_file, decode_cp1252(input.id)}, input.code);
    QFile file(scratch_file);
    if (!file.open(QIODevice::ReadOnly))
        return u"update_row_file lost the file"_s;
    if (outcome.fault != FileFault::no_vehicle_line)
        return u"update_row_file reported %1 where no line allows a move"_s.arg(
            QString::fromLatin1(fault_name(outcome.fault)));
    // Compared even after the right fault was reported, since a file could be altered and the
    // fault still given.
    if (file.readAll() != input.content)
        return u"update_row_file changed a file it did not move"_s;
    return {};
}

} // namespace

QString rewrite_property_failure(QByteArrayView input_bytes, const QString &scratch_file) {
    const RewriteCase input = split_input(input_bytes);
    // The codes 4 to 9 from split_input name no location, so no line can allow a move, whatever
    // the content.
    if (input.code > standort::wagon_vitrine)
        return update_row_file_failure(input, scratch_file);

    const Expected expected = expected_rewrite(input);
    const qsizetype changed = expected.changed.count(true);
    // Empty when there is nothing to rewrite; both that case and its opposite are checked against
    // the number of expected changes.
    const std::optional<QByteArray> rewritten =
        rewrite_location_code(input.content, input.id, input.code);
    if (changed == 0) {
        if (rewritten)
            return u"a rewrite although no line is the vehicle's"_s;
        return update_row_file_failure(input, scratch_file);
    }
    if (!rewritten)
        return u"no rewrite although %1 lines are the vehicle's"_s.arg(changed);
    if (*rewritten != joined(expected.lines))
        return difference(expected, *rewritten);
    if (const QString failure = reader_failure(input, *rewritten, changed); !failure.isEmpty())
        return failure;
    // Compares the optionals themselves, so a second run that gives nothing fails as well. Lines
    // already at the code still count as the vehicle's.
    if (rewrite_location_code(*rewritten, input.id, input.code) != rewritten)
        return u"rewriting twice differs from rewriting once"_s;
    return {};
}
