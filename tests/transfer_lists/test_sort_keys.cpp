// Which sort keys are whole numbers, and how whole numbers compare.

#include "sort_keys.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Feeds one table of string keys through parse_whole_number to pin which spellings count as whole
// numbers, then checks how compare_whole_numbers orders the accepted ones. Qt Test runs the
// function with the _data suffix first and then the test once per row. Comparison results pass
// through sign(), so the rows fix only the direction (-1, 0 or 1) and not the size of the returned
// value.
int sign(int value) {
    return (value > 0) - (value < 0);
}

} // namespace

class TestSortKeys : public QObject {
    Q_OBJECT

private slots:
    void whole_numbers_data();
    void whole_numbers();
};

void TestSortKeys::whole_numbers_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("number");
    QTest::addColumn<QString>("reference"); // a plain whole number
    QTest::addColumn<int>("order");         // key compared with reference: -1, 0 or 1

    // 25 digits fit no 64-bit integer, whose largest unsigned value has 20, so these rows need a
    // comparison that doesn't go through one.
    const QString digits25 = u"1234567890123456789012345"_s;
    QTest::newRow("plain") << u"42"_s << true << u"42"_s << 0;
    QTest::newRow("leading zeros") << u"007"_s << true << u"7"_s << 0;
    // Longer than "13" as text but smaller in value: leading zeros must not count towards the
    // length.
    QTest::newRow("many leading zeros")
        << u"000000000000000000000000012"_s << true << u"13"_s << -1;
    QTest::newRow("zeros only") << u"000"_s << true << u"0"_s << 0;
    QTest::newRow("minus zero") << u"-0"_s << true << u"0"_s << 0;
    // The minus sign alone can't decide the order: -0 equals 0 and so lies above -1.
    QTest::newRow("minus zero above minus one") << u"-0"_s << true << u"-1"_s << 1;
    QTest::newRow("plus sign") << u"+10"_s << true << u"10"_s << 0;
    QTest::newRow("underscore") << u"1_000"_s << true << u"1000"_s << 0;
    QTest::newRow("underscore above 999") << u"1_000"_s << true << u"999"_s << 1;
    QTest::newRow("underscores") << u"1_0_0"_s << true << u"100"_s << 0;
    QTest::newRow("leading space") << u" 5"_s << true << u"5"_s << 0;
    QTest::newRow("every blank") << u"\t\n\v\f\r 5 \u00A0"_s << true << u"5"_s << 0;
    QTest::newRow("negatives") << u"-12"_s << true << u"-3"_s << -1;
    QTest::newRow("negative below positive") << u"-3"_s << true << u"3"_s << -1;
    QTest::newRow("negative with underscore") << u"-1_000"_s << true << u"-999"_s << -1;
    QTest::newRow("25 digits, last differs")
        << digits25 << true << u"1234567890123456789012346"_s << -1;
    QTest::newRow("25 digits, first differs")
        << digits25 << true << u"2234567890123456789012345"_s << -1;
    QTest::newRow("25 digits above short") << digits25 << true << u"99"_s << 1;
    QTest::newRow("25 digits negative") << QString(u"-"_s + digits25) << true << u"-99"_s << -1;
    // 2^64 against 2^64 - 1: wrapping to 64 bits would turn the key into 0 and reverse the result.
    QTest::newRow("past 64 bits") << u"18446744073709551616"_s << true << u"18446744073709551615"_s
                                  << 1;
    QTest::newRow("below 64 bits")
        << u"-9223372036854775809"_s << true << u"-9223372036854775808"_s << -1;

    // Fills the reference column of rejected keys; the test returns before it reads reference or
    // order.
    const QString none;
    QTest::newRow("empty") << u""_s << false << none << 0;
    QTest::newRow("blank") << u" "_s << false << none << 0;
    QTest::newRow("decimal point") << u"1.5"_s << false << none << 0;
    QTest::newRow("decimal comma") << u"1,5"_s << false << none << 0;
    QTest::newRow("thousands space") << u"1 000"_s << false << none << 0;
    QTest::newRow("space after sign") << u"- 12"_s << false << none << 0;
    QTest::newRow("letter after") << u"12a"_s << false << none << 0;
    QTest::newRow("hexadecimal") << u"0x1F"_s << false << none << 0;
    QTest::newRow("leading underscore") << u"_1"_s << false << none << 0;
    QTest::newRow("trailing underscore") << u"1_"_s << false << none << 0;
    QTest::newRow("double underscore") << u"1__0"_s << false << none << 0;
    QTest::newRow("underscore after sign") << u"-_1"_s << false << none << 0;
    QTest::newRow("sign only") << u"-"_s << false << none << 0;
    QTest::newRow("two signs") << u"+-1"_s << false << none << 0;
    QTest::newRow("sign after") << u"1-"_s << false << none << 0;
    // These are digits to QChar::isDigit, yet only 0 to 9 may count.
    QTest::newRow("arabic-indic digits") << u"\u0661\u0662"_s << false << none << 0;
    QTest::newRow("full-width digit") << u"\uFF15"_s << false << none << 0;
    QTest::newRow("em space") << u"\u20035"_s << false << none << 0;
}

void TestSortKeys::whole_numbers() {
    QFETCH(QString, key);
    QFETCH(bool, number);
    QFETCH(QString, reference);
    QFETCH(int, order);

    const std::optional<WholeNumber> parsed = parse_whole_number(key);
    QCOMPARE(parsed.has_value(), number);
    if (!number)
        return;
    const std::optional<WholeNumber> plain = parse_whole_number(reference);
    // QVERIFY leaves the function on failure, so an empty optional is not dereferenced below.
    QVERIFY(plain);
    QCOMPARE(sign(compare_whole_numbers(*parsed, *plain)), order);
    // Swapping the arguments must mirror the result: -12 against -3 gives -1, so -3 against -12
    // must give 1.
    QCOMPARE(sign(compare_whole_numbers(*plain, *parsed)), -order);
    QCOMPARE(compare_whole_numbers(*parsed, *parsed), 0);
}

QTEST_APPLESS_MAIN(TestSortKeys)

#include "test_sort_keys.moc"
