#include "cp1252.h"

#include <algorithm>

namespace {

// Code points of the bytes 0x80 to 0x9F; every other byte is its own code point.
constexpr char16_t high_control_range[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::optional<char> encode_char(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (int i = 0; i < 32; ++i) {
        if (high_control_range[i] == c)
            return char(0x80 + i);
    }
    return std::nullopt;
}

// Whether the byte is one of 0x80 to 0x9F, the only ones that are not their own code point.
bool is_high_control(char byte) {
    const auto b = static_cast<unsigned char>(byte);
    return b >= 0x80 && b < 0xA0;
}

} // namespace

QString decode_cp1252(QByteArrayView bytes) {
    QString text = QString::fromLatin1(bytes);
    // Most fields hold none of those bytes, and their Latin-1 text is already right.
    if (std::none_of(bytes.begin(), bytes.end(), is_high_control))
        return text;
    for (QChar &c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80 && u < 0xA0)
            c = QChar(high_control_range[u - 0x80]);
    }
    return text;
}

std::optional<QByteArray> encode_cp1252(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        const std::optional<char> byte = encode_char(c.unicode());
        if (!byte)
            return std::nullopt;
        bytes.append(*byte);
    }
    return bytes;
}
