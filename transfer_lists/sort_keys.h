#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// A whole number of any length, as a sign and its digits without leading zeros.
struct WholeNumber {
    bool negative = false;
    QString digits; // empty for zero
};

// "007" is 7, " -12 " is -12, "1_000" is 1000; "", "1.5", "1 000", "- 12", "12a",
// "0x1F", "_1", "1_" and "1__0" are no whole numbers. Blanks around the number
// are ignored: TAB to CR, space and no-break space.
std::optional<WholeNumber> parse_whole_number(QStringView key);

// Negative when a < b, zero when equal, positive when a > b; by value.
int compare_whole_numbers(const WholeNumber &a, const WholeNumber &b);

// The text without the white space of code page 1252 at either end:
// TAB to CR, 0x1C to 0x1F, space and no-break space.
QStringView trimmed_key(QStringView text);
