/*
 * Reads sort keys as whole numbers of unlimited length and compares them by value without
 * converting them to a machine integer. Parsing brings each number to one form, with no leading
 * zeros and no minus on zero. The comparison relies on that form, as it looks only at the sign,
 * the digit count and the digits as text.
 */
#include "sort_keys.h"

namespace {

bool is_number_space(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x09 && u <= 0x0D) || u == 0x20 || u == 0xA0;
}

bool is_key_space(QChar c) {
    const char16_t u = c.unicode();
    return is_number_space(c) || (u >= 0x1C && u <= 0x1F);
}

template <typename IsSpace> QStringView trim(QStringView text, IsSpace is_space) {
    while (!text.isEmpty() && is_space(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && is_space(text.back()))
        text.chop(1);
    return text;
}

bool is_ascii_digit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

std::optional<WholeNumber> parse_whole_number(QStringView key) {
    QStringView text = trim(key, is_number_space);
    WholeNumber number;
    if (!text.isEmpty() && (text.front() == QLatin1Char('+') || text.front() == QLatin1Char('-'))) {
        number.negative = text.front() == QLatin1Char('-');
        text = text.sliced(1);
    }
    if (text.isEmpty())
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (is_ascii_digit(c)) {
            // Zeros are dropped until another digit has come, so "007" keeps "7" and "000" keeps
            // nothing.
            if (!number.digits.isEmpty() || c != QLatin1Char('0'))
                number.digits.append(c);
            continue;
        }
        // An underscore only between two digits.
        const bool between_digits = c == QLatin1Char('_') && i > 0 && i + 1 < text.size() &&
                                    is_ascii_digit(text[i - 1]) && is_ascii_digit(text[i + 1]);
        if (!between_digits)
            return std::nullopt;
    }
    // "-0" has to equal "0", and the comparison would tell them apart by sign.
    if (number.digits.isEmpty())
        number.negative = false;
    return number;
}

int compare_whole_numbers(const WholeNumber &a, const WholeNumber &b) {
    if (a.negative != b.negative)
        return a.negative ? -1 : 1;
    int magnitude = 0;
    // Without leading zeros the longer number is the larger: 1000 is above 999, though its text
    // sorts first.
    if (a.digits.size() != b.digits.size())
        magnitude = a.digits.size() < b.digits.size() ? -1 : 1;
    else
        magnitude = QStringView(a.digits).compare(b.digits);
    magnitude = magnitude < 0 ? -1 : (magnitude > 0 ? 1 : 0);
    return a.negative ? -magnitude : magnitude;
}

QStringView trimmed_key(QStringView text) {
    return trim(text, is_key_space);
}
