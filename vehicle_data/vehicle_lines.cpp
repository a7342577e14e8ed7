#include "vehicle_lines.h"

#include "cp1252.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

constexpr char field_separator = '\t';
constexpr QByteArrayView crlf = "\r\n";

// The fields a record keeps, and the largest of them.
constexpr int id_field = 0;
constexpr int description_field = 1;
constexpr int standort_field = 2;
constexpr int litra_field = 3;
constexpr int address_field = 5;
constexpr int brand_field = 8;
constexpr int picture_field = 19;
constexpr int kept_fields = picture_field + 1;

// Calls `visit(line, line_end)` for every line of `content`: the line without its
// end, and the end as it stands ("\r\n", "\r", "\n", or empty after the last line).
// The next CR and the next LF are each found by memchr and looked for again only
// once a line has passed them, so a line costs little more than its end's search.
template <typename Visit> void for_each_line(QByteArrayView content, Visit visit) {
    const char *const end = content.data() + content.size();
    const auto next = [end](const char *from, char byte) {
        if (from == end)
            return end;
        const void *found = std::memchr(from, byte, std::size_t(end - from));
        return found ? static_cast<const char *>(found) : end;
    };
    const char *start = content.data();
    const char *cr = next(start, '\r');
    const char *lf = next(start, '\n');
    for (const char *line_end = std::min(cr, lf); line_end != end; line_end = std::min(cr, lf)) {
        const bool is_crlf = line_end == cr && line_end + 1 != end && line_end[1] == '\n';
        const qsizetype end_size = is_crlf ? 2 : 1;
        visit(QByteArrayView(start, line_end - start), QByteArrayView(line_end, end_size));
        start = line_end + end_size;
        if (cr < start)
            cr = next(start, '\r');
        if (lf < start)
            lf = next(start, '\n');
    }
    if (start != end)
        visit(QByteArrayView(start, end - start), QByteArrayView(end, 0));
}

// Where the line's text begins and ends once white space is trimmed off both ends.
struct Span {
    qsizetype begin;
    qsizetype end;
};

Span trimmed_span(QByteArrayView line) {
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && is_vehicle_space(line[begin]))
        ++begin;
    while (end > begin && is_vehicle_space(line[end - 1]))
        --end;
    return {begin, end};
}

// The spans of the first `Kept` fields of a trimmed vehicle line, and whether it
// is one: at least `min_vehicle_fields` fields. The fields after those wanted are
// only counted, in one pass over their TABs: a move's rewrite wants the first
// three fields of each line of its vehicles, and splitting every field of them
// was most of its time.
template <int Kept> struct VehicleFields {
    std::array<Span, Kept> spans{};
    bool is_vehicle = false;
};

template <int Kept> VehicleFields<Kept> vehicle_fields(QByteArrayView line) {
    static_assert(Kept < min_vehicle_fields);
    VehicleFields<Kept> fields;
    const Span text = trimmed_span(line);
    const char *const bytes = line.data();
    qsizetype start = text.begin;
    for (Span &span : fields.spans) {
        qsizetype end = start;
        while (end < text.end && bytes[end] != field_separator)
            ++end;
        span = {start, end};
        if (end == text.end)
            return fields;
        start = end + 1;
    }
    // The fields wanted end at a TAB, one begins after them, and each TAB after
    // that begins another.
    const auto tabs = std::count(bytes + start, bytes + text.end, field_separator);
    fields.is_vehicle = Kept + 1 + tabs >= min_vehicle_fields;
    return fields;
}

QString decoded(QByteArrayView line, Span span) {
    return decode_cp1252(line.sliced(span.begin, span.end - span.begin));
}

bool is_code_of_kind(QByteArrayView field, int code) {
    if (field.size() != 1)
        return false;
    const int first_of_kind = code - code % 2;
    return field[0] == char('0' + first_of_kind) || field[0] == char('1' + first_of_kind);
}

// The line's first field as a vehicle line would have it: from its first byte
// that is not white space to the next TAB; empty when no TAB follows, as then the
// line has one field alone. Looked up among the IDs asked for, it rules out
// nearly every line before its fields are split.
QByteArrayView first_field(QByteArrayView line) {
    qsizetype begin = 0;
    while (begin < line.size() && is_vehicle_space(line[begin]))
        ++begin;
    const QByteArrayView text = line.sliced(begin);
    if (text.isEmpty())
        return {};
    const void *tab = std::memchr(text.data(), field_separator, std::size_t(text.size()));
    return tab ? text.first(static_cast<const char *>(tab) - text.data()) : QByteArrayView();
}

} // namespace

QList<VehicleRecord> parse_vehicle_lines(QByteArrayView content, const QString &file) {
    QList<VehicleRecord> records;
    for_each_line(content, [&](QByteArrayView line, QByteArrayView) {
        const auto fields = vehicle_fields<kept_fields>(line);
        if (!fields.is_vehicle)
            return;
        const auto field = [&](int index) { return decoded(line, fields.spans[index]); };
        records.append({file, field(id_field), field(description_field), field(standort_field),
                        field(litra_field), field(address_field), field(brand_field),
                        field(picture_field)});
    });
    return records;
}

LocationRewrite rewrite_location_codes(QByteArrayView content, const QList<QByteArray> &ids,
                                       int code) {
    // Each distinct ID once, by the place of its flag in `found_of_id`.
    QHash<QByteArrayView, qsizetype> id_index;
    std::vector<qsizetype> index_of_asked;
    index_of_asked.reserve(std::size_t(ids.size()));
    for (const QByteArray &id : ids) {
        auto known = id_index.constFind(id);
        if (known == id_index.cend())
            known = id_index.insert(id, id_index.size());
        index_of_asked.push_back(*known);
    }
    std::vector<bool> found_of_id(std::size_t(id_index.size()), false);

    QByteArray out;
    out.reserve(content.size() + content.size() / 16 + 2);
    // Lines that come through byte for byte, their CR LF included, are copied in
    // runs; `copied_to` is where the run not yet copied begins.
    const char *copied_to = content.data();
    const auto copy_run = [&](const char *until) {
        out.append(QByteArrayView(copied_to, until - copied_to));
    };
    for_each_line(content, [&](QByteArrayView line, QByteArrayView line_end) {
        const QByteArrayView first_text = first_field(line);
        const auto id = first_text.isEmpty() ? id_index.cend() : id_index.constFind(first_text);
        const auto fields = id != id_index.cend() ? vehicle_fields<standort_field + 1>(line)
                                                  : VehicleFields<standort_field + 1>{};
        const Span first = fields.spans[id_field];
        const Span standort = fields.spans[standort_field];
        const auto text = [&](Span span) { return line.sliced(span.begin, span.end - span.begin); };
        const bool matches =
            fields.is_vehicle && text(first) == id.key() && is_code_of_kind(text(standort), code);
        // A lone CR or LF is the only line end of one byte; CR LF, and no end
        // after the last line, stay as they are.
        if (!matches && line_end.size() != 1)
            return;
        copy_run(line.data());
        copied_to = line_end.data() + line_end.size();
        if (!matches) {
            out.append(line);
            out.append(crlf);
            return;
        }
        out.append(line.first(standort.begin));
        out.append(char('0' + code));
        out.append(line.sliced(standort.end));
        out.append(crlf);
        found_of_id[std::size_t(*id)] = true;
    });
    copy_run(content.data() + content.size());

    LocationRewrite rewrite{std::move(out), {}};
    rewrite.found.reserve(ids.size());
    for (const qsizetype index : index_of_asked)
        rewrite.found.append(found_of_id[std::size_t(index)]);
    return rewrite;
}
