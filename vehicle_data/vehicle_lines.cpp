#include "vehicle_lines.h"

#include "cp1252.h"

namespace {

constexpr char field_separator = '\t';
constexpr QByteArrayView crlf = "\r\n";

// Calls `visit(line, has_end)` for every line of `content`, the line end not included.
template <typename Visit> void for_each_line(QByteArrayView content, Visit visit) {
    qsizetype start = 0;
    const qsizetype size = content.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = content[i];
        if (c != '\n' && c != '\r')
            continue;
        visit(content.sliced(start, i - start), true);
        if (c == '\r' && i + 1 < size && content[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        visit(content.sliced(start), false);
}

QByteArrayView trimmed(QByteArrayView line) {
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && is_vehicle_space(line[begin]))
        ++begin;
    while (end > begin && is_vehicle_space(line[end - 1]))
        --end;
    return line.sliced(begin, end - begin);
}

// Calls `visit(field)` for every TAB-separated field of `line`, in order.
template <typename Visit> void for_each_field(QByteArrayView line, Visit visit) {
    qsizetype start = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == field_separator) {
            visit(line.sliced(start, i - start));
            start = i + 1;
        }
    }
    visit(line.sliced(start));
}

QList<QByteArrayView> split_fields(QByteArrayView line) {
    QList<QByteArrayView> fields;
    for_each_field(line, [&](QByteArrayView field) { fields.append(field); });
    return fields;
}

} // namespace

bool is_vehicle_space(char byte) {
    const auto b = static_cast<unsigned char>(byte);
    return (b >= 0x09 && b <= 0x0D) || (b >= 0x1C && b <= 0x20) || b == 0xA0;
}

QList<QStringList> parse_vehicle_lines(QByteArrayView content) {
    QList<QStringList> records;
    for_each_line(content, [&](QByteArrayView line, bool) {
        const QByteArrayView text = trimmed(line);
        const qsizetype separators = text.count(field_separator);
        if (separators < min_vehicle_fields - 1)
            return;
        QStringList cols;
        cols.reserve(separators + 1);
        for_each_field(text, [&](QByteArrayView field) { cols.append(decode_cp1252(field)); });
        records.append(std::move(cols));
    });
    return records;
}

std::optional<QByteArray> rewrite_location_code(QByteArrayView content, QByteArrayView id,
                                                int code) {
    QByteArray out;
    out.reserve(content.size() + content.size() / 16 + 2);
    bool changed = false;
    for_each_line(content, [&](QByteArrayView line, bool has_end) {
        QList<QByteArrayView> fields;
        if (!trimmed(line).isEmpty() && line.startsWith(id)) {
            fields = split_fields(line);
            if (fields.size() < 3 || fields[0] != id)
                fields.clear();
        }
        if (fields.isEmpty()) {
            out.append(line);
            if (has_end)
                out.append(crlf);
            return;
        }
        const char digit = char('0' + code);
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (i > 0)
                out.append(field_separator);
            if (i == 2)
                out.append(digit);
            else
                out.append(fields[i]);
        }
        out.append(crlf);
        changed = true;
    });
    if (!changed)
        return std::nullopt;
    return out;
}
