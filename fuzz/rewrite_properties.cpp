#include "rewrite_properties.h"

#include "cp1252.h"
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
    if (!input.isEmpty())
        split.code = static_cast<unsigned char>(input[0]) % 10;
    const qsizetype id_size = input.size() > 1 ? static_cast<unsigned char>(input[1]) % 16 : 0;
    const QByteArrayView rest = input.size() > 2 ? input.sliced(2) : QByteArrayView();
    split.id = rest.first(std::min(id_size, rest.size())).toByteArray();
    split.content = rest.sliced(split.id.size()).toByteArray();
    return split;
}

// A line the rewrite must change: not blank, with a field 2, and the ID as field 0.
bool carries_id(const FileLine &line, const QByteArray &id) {
    if (is_blank(line.text))
        return false;
    const QList<QByteArray> fields = line_fields(line.text);
    return fields.size() >= 3 && fields[0] == id;
}

QByteArray without_field_2(const QByteArray &text) {
    QList<QByteArray> fields = line_fields(text);
    fields.removeAt(2);
    return fields.join('\t');
}

// The lines joined again, field 2 taken out of the lines marked in `changed`.
QByteArray joined_without_codes(const QList<FileLine> &lines, const QList<bool> &changed) {
    QByteArray joined;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        joined += changed[i] ? without_field_2(lines[i].text) : lines[i].text;
        joined += lines[i].end;
    }
    return joined;
}

// Every line end as CR LF, but a last line without end stays so unless it changes.
QList<FileLine> with_normalised_ends(QList<FileLine> lines, const QList<bool> &changed) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].end.isEmpty() || changed[i])
            lines[i].end = QByteArrayLiteral("\r\n");
    }
    return lines;
}

QString rewritten_lines_failure(const QList<FileLine> &before, const QList<bool> &changed,
                                const QByteArray &rewritten, int code) {
    const QList<FileLine> after = file_lines(rewritten);
    if (after.size() != before.size())
        return u"the rewrite has %1 lines instead of %2"_s.arg(after.size()).arg(before.size());
    if (joined_without_codes(after, changed) !=
        joined_without_codes(with_normalised_ends(before, changed), changed))
        return u"the rewrite changed more than field 2 and the line ends"_s;
    const QByteArray digit = QByteArray::number(code);
    for (qsizetype i = 0; i < after.size(); ++i) {
        if (changed[i] && line_fields(after[i].text).value(2) != digit)
            return u"line %1 did not get the code %2"_s.arg(i + 1).arg(code);
    }
    return {};
}

// update_row_file, on content where it must move nothing, must report that and
// leave every byte: the moves themselves are left to the ordinary tests, since
// each one puts a file on disk.
QString update_row_file_failure(const RewriteCase &input, const QString &scratch_file) {
    {
        QFile file(scratch_file);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(input.content) != input.content.size())
            return u"cannot write the scratch file"_s;
    }
    const bool moved = update_row_file(RowKey{scratch_file, decode_cp1252(input.id)}, input.code);
    QFile file(scratch_file);
    if (!file.open(QIODevice::ReadOnly))
        return u"update_row_file lost the file"_s;
    if (moved)
        return u"update_row_file reported a move that no line allows"_s;
    if (file.readAll() != input.content)
        return u"update_row_file changed a file it did not move"_s;
    return {};
}

} // namespace

QString rewrite_property_failure(QByteArrayView input_bytes, const QString &scratch_file) {
    const RewriteCase input = split_input(input_bytes);
    const QList<FileLine> before = file_lines(input.content);
    QList<bool> changed;
    for (const FileLine &line : before)
        changed.append(carries_id(line, input.id));
    const bool any_changed = changed.contains(true);

    const std::optional<QByteArray> rewritten =
        rewrite_location_code(input.content, input.id, input.code);
    if (rewritten.has_value() != any_changed)
        return any_changed ? u"no rewrite although a line carries the ID"_s
                           : u"a rewrite although no line carries the ID"_s;
    if (rewritten) {
        const QString failure = rewritten_lines_failure(before, changed, *rewritten, input.code);
        if (!failure.isEmpty())
            return failure;
        if (rewrite_location_code(*rewritten, input.id, input.code) != rewritten)
            return u"rewriting twice differs from rewriting once"_s;
    }
    const bool moves = any_changed && !input.id.isEmpty() && input.code <= standort::wagon_vitrine;
    return moves ? QString() : update_row_file_failure(input, scratch_file);
}
