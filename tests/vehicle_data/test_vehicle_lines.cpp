// The byte-level side of the vehicle files: code page 1252, white space, reading
// the vehicle lines of a file's content and rewriting a location code in it.

#include "cp1252.h"
#include "vehicle_line_bytes.h"
#include "vehicle_lines.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Runs hand-written bytes through the code page conversion, the white-space test, the line reader
// and the location-code rewrite, and compares each result with expected values spelled out in the
// rows. Most checks come as a pair: a slot ending in _data fills a table, and Qt Test then calls
// the slot of the same name once per row, where QFETCH picks up the columns by name and type. The
// slots share no state, so they may run alone or in another order. The vehicle lines come from the
// helpers in vehicle_line_bytes.h, whose tail brings three leading fields up to 21.
class TestVehicleLines : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds these through the meta-object, so they must stay private slots. A _data slot
    // has to keep the name of its partner plus the suffix, or the partner runs without rows and
    // its QFETCH fails.
    void decodes_code_page_1252_data();
    void decodes_code_page_1252();
    void every_byte_round_trips();
    void encodes_text_data();
    void encodes_text();
    void white_space_bytes();
    void parses_vehicle_lines_data();
    void parses_vehicle_lines();
    void rewrites_location_code_data();
    void rewrites_location_code();
    void rewrites_several_vehicles_data();
    void rewrites_several_vehicles();
};

void TestVehicleLines::decodes_code_page_1252_data() {
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("code_point");

    QTest::newRow("NUL") << 0x00 << 0x0000;
    QTest::newRow("A") << 0x41 << 0x0041;
    QTest::newRow("DEL") << 0x7F << 0x007F;
    QTest::newRow("euro") << 0x80 << 0x20AC;
    // The five bytes without a character (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the control
    // character of the same number, not to a replacement character, so that they can be written
    // back.
    QTest::newRow("undefined 0x81") << 0x81 << 0x0081;
    QTest::newRow("low quote") << 0x82 << 0x201A;
    QTest::newRow("ellipsis") << 0x85 << 0x2026;
    QTest::newRow("S caron") << 0x8A << 0x0160;
    QTest::newRow("undefined 0x8D") << 0x8D << 0x008D;
    QTest::newRow("Z caron") << 0x8E << 0x017D;
    QTest::newRow("undefined 0x8F") << 0x8F << 0x008F;
    QTest::newRow("undefined 0x90") << 0x90 << 0x0090;
    QTest::newRow("left quote") << 0x91 << 0x2018;
    QTest::newRow("en dash") << 0x96 << 0x2013;
    QTest::newRow("trade mark") << 0x99 << 0x2122;
    QTest::newRow("undefined 0x9D") << 0x9D << 0x009D;
    QTest::newRow("z caron") << 0x9E << 0x017E;
    QTest::newRow("Y diaeresis") << 0x9F << 0x0178;
    QTest::newRow("no-break space") << 0xA0 << 0x00A0;
    QTest::newRow("ae") << 0xE6 << 0x00E6;
    QTest::newRow("o slash") << 0xF8 << 0x00F8;
    QTest::newRow("y diaeresis") << 0xFF << 0x00FF;
}

void TestVehicleLines::decodes_code_page_1252() {
    QFETCH(int, byte);
    QFETCH(int, code_point);

    const QByteArray bytes(1, char(byte));
    const QString text = decode_cp1252(bytes);
    // Checked before at(0), which must not be called on an empty text; a failed QCOMPARE leaves
    // the function.
    QCOMPARE(text.size(), 1);
    QCOMPARE(int(text.at(0).unicode()), code_point);
}

// A mistake made the same way in both directions would pass this round trip, for example two bytes
// swapped in decoding and swapped back in encoding. The rows of decodes_code_page_1252 pin down
// the values themselves.
void TestVehicleLines::every_byte_round_trips() {
    QByteArray all;
    // The counter is an int because an 8-bit one could never reach 256 and the loop would not end.
    for (int b = 0; b < 256; ++b)
        all.append(char(b));

    const QString text = decode_cp1252(all);
    QCOMPARE(text.size(), 256);
    const std::optional<QByteArray> back = encode_cp1252(text);
    // Stops here if encoding failed, as reading *back from an empty optional is undefined.
    QVERIFY(back.has_value());
    QCOMPARE(*back, all);
}

void TestVehicleLines::encodes_text_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("encodable");
    QTest::addColumn<QByteArray>("bytes");

    // Empty text is a success with no bytes, which is different from the empty optional that
    // reports text with no encoding.
    QTest::newRow("empty") << QString() << true << QByteArray();
    QTest::newRow("ASCII with TAB") << u"E 10\t7"_s << true << QByteArrayLiteral("E 10\t7");
    QTest::newRow("Danish letters")
        << u"Ærø Østby på ø"_s << true << QByteArrayLiteral("\xc6r\xf8 \xd8stby p\xe5 \xf8");
    QTest::newRow("euro and quotes")
        << u"€ „x“ – …"_s << true << QByteArrayLiteral("\x80 \x84x\x93 \x96 \x85");
    QTest::newRow("undefined bytes as C1 controls")
        << u"\u0081\u008D\u008F\u0090\u009D"_s << true << QByteArrayLiteral("\x81\x8d\x8f\x90\x9d");
    // Byte 0x80 is the euro sign, so passing U+0080 through as 0x80 would read back as another
    // character. The leading "a" has a byte, yet the whole text is refused: there is no partial
    // result.
    QTest::newRow("C1 control 0x80 has no byte") << u"a\u0080"_s << false << QByteArray();
    QTest::newRow("C1 control 0x85 has no byte") << u"\u0085"_s << false << QByteArray();
    // Cutting U+0100 down to its low byte would silently give NUL, so the full code point has to
    // be looked at.
    QTest::newRow("A macron") << u"\u0100"_s << false << QByteArray();
    QTest::newRow("Cyrillic") << u"Ж"_s << false << QByteArray();
    // The engine is two UTF-16 units, a surrogate pair, and neither half has a byte.
    QTest::newRow("outside the BMP") << u"Lok \U0001F682"_s << false << QByteArray();
}

void TestVehicleLines::encodes_text() {
    QFETCH(QString, text);
    QFETCH(bool, encodable);
    QFETCH(QByteArray, bytes);

    const std::optional<QByteArray> encoded = encode_cp1252(text);
    QCOMPARE(encoded.has_value(), encodable);
    // Rows that are not encodable have no bytes to compare; their empty last column is only a
    // filler.
    if (encoded)
        QCOMPARE(*encoded, bytes);
}

void TestVehicleLines::white_space_bytes() {
    for (int b = 0; b < 256; ++b) {
        // Eleven bytes in all. 0x85 is left out although Unicode counts U+0085 as white space,
        // since in code page 1252 that byte is the ellipsis, a visible character.
        const bool expected =
            (b >= 0x09 && b <= 0x0D) || (b >= 0x1C && b <= 0x1F) || b == 0x20 || b == 0xA0;
        // Where char is signed, 0xA0 arrives as -96, so a range check on the plain char would go
        // wrong. The message names the byte with two hex digits, 9 as "byte 0x09".
        QVERIFY2(is_vehicle_space(char(b)) == expected,
                 qPrintable(u"byte 0x%1"_s.arg(b, 2, 16, QLatin1Char('0'))));
    }
}

void TestVehicleLines::parses_vehicle_lines_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<QStringList>>("expected");

    // The expected form of a record: ID, description and code as given here, an empty file name,
    // and the fixed texts of fields 3, 5, 8 and 19 from the tail.
    const QStringList a = kept({u"A"_s, u"a"_s, u"0"_s});
    const QStringList b = kept({u"B"_s, u"b"_s, u"1"_s});

    QTest::newRow("empty content") << QByteArray() << QList<QStringList>();
    QTest::newRow("mixed line ends, last line without end")
        << cat({with_tail("A\ta\t0"), "\r\n", with_tail("B\tb\t1"), "\n", with_tail("C\tc\t2"),
                "\r", with_tail("D\td\t3")})
        << QList<QStringList>{a, b, kept({u"C"_s, u"c"_s, u"2"_s}), kept({u"D"_s, u"d"_s, u"3"_s})};
    // Only CR LF in that order is one line end. LF CR ends the line and then an empty one, which
    // is skipped, so the records are the same.
    QTest::newRow("LF CR is two line ends")
        << cat({with_tail("A\ta\t0"), "\n\r", with_tail("B\tb\t1"), "\n\r"})
        << QList<QStringList>{a, b};
    QTest::newRow("empty and white-space lines skipped")
        << cat({"\r\n\n \t \r\x0b\x0c\x1c\x1d\x1e\x1f\xa0\r\n", with_tail("A\ta\t0"),
                "\r\n\t\t\r\n"})
        << QList<QStringList>{a};
    QTest::newRow("every white-space byte trimmed at both ends")
        << cat({" \x0b\x0c\x1c\x1d\x1e\x1f\xa0", with_tail("A\ta\t0"),
                "\xa0\x1f\x1e\x1d\x1c\x0c\x0b \r\n"})
        << QList<QStringList>{a};
    // The fields are counted after trimming: 22 fields with an empty first become 21, and A moves
    // into the place of the ID.
    QTest::newRow("leading TAB trimmed, next field becomes the ID")
        << cat({"\t", with_tail("A\ta\t0")}) << QList<QStringList>{a};
    // The same trimming can cost a line its place: the TAB makes 21 fields, but without it 20
    // remain, one too few.
    QTest::newRow("21 fields with empty first: 20 after trim, skipped")
        << cat({"\t", with_tail("a\t0")}) << QList<QStringList>();
    QTest::newRow("20 fields skipped") << with_tail("A\ta\t0", tail_to_19) << QList<QStringList>();
    QTest::newRow("21 fields with empty last: 20 after trim, skipped")
        << cat({"A\ta\t0", tail_to_19, "\t"}) << QList<QStringList>();
    QTest::newRow("22 fields with empty last gives 21")
        << cat({with_tail("A\ta\t0"), "\t"}) << QList<QStringList>{a};
    QTest::newRow("more than 21 fields read")
        << cat({with_tail("A\ta\t0"), "\t21\t\t23"}) << QList<QStringList>{a};
    // Trimming works on the whole line, not on its fields, so the code keeps its spaces as " 0 "
    // with a no-break space after it.
    QTest::newRow("empty and spaced fields inside kept as they are")
        << cat({with_tail("A\t\t 0 \xa0"), "\r\n"})
        << QList<QStringList>{kept({u"A"_s, QString(), u" 0 \u00a0"_s})};
    QTest::newRow("fields decoded from code page 1252")
        << cat({with_tail("\x80\x81\tR\xf8 \x85\t\x9d"), "\n"})
        << QList<QStringList>{kept({u"€\u0081"_s, u"Rø …"_s, u"\u009d"_s})};
    // The NUL bytes need QByteArrayLiteral, which keeps the full length; a plain literal turned
    // into a QByteArrayView ends at the first NUL.
    QTest::newRow("0x85 and NUL are not white space")
        << cat({"\x85", with_tail(QByteArrayLiteral("A\ta\0b\t0")), QByteArrayLiteral("\0")})
        << QList<QStringList>{kept({u"…A"_s, u"a\u0000b"_s, u"0"_s})};
    QTest::newRow("short lines between vehicle lines skipped")
        << cat({with_tail("A\ta\t0"), "\nKopf\tzeile\n", with_tail("B\tb\t1")})
        << QList<QStringList>{a, b};
}

void TestVehicleLines::parses_vehicle_lines() {
    QFETCH(QByteArray, content);
    QFETCH(QList<QStringList>, expected);

    const QList<QStringList> records = kept_of(parse_vehicle_lines(content));
    // The sizes are compared first so that at(i) below stays within both lists.
    QCOMPARE(records.size(), expected.size());
    for (qsizetype i = 0; i < records.size(); ++i)
        QCOMPARE(records.at(i), expected.at(i));
}

// In the rows with changed set to false the expected content is left empty and not compared.
void TestVehicleLines::rewrites_location_code_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("id");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QByteArray>("expected");

    const auto line = line_bytes;

    QTest::newRow("one line of two, LF to CR LF")
        << cat({line("7", "Lok", "0"), "\n", line("8", "Wagen", "2")}) << QByteArrayLiteral("7")
        << 1 << true << cat({line("7", "Lok", "1"), "\r\n", line("8", "Wagen", "2")});
    // The LF CR after vehicle 8 is two line ends and so becomes CR LF twice, with the empty line
    // kept between them.
    QTest::newRow("every line end becomes CR LF, unchanged last line keeps none")
        << cat({line("7", "A", "0"), "\r", line("8", "B", "2"), "\n\r", line("9", "C", "3"), "\r\n",
                line("10", "D", "0")})
        << QByteArrayLiteral("8") << 3 << true
        << cat({line("7", "A", "0"), "\r\n", line("8", "B", "3"), "\r\n\r\n", line("9", "C", "3"),
                "\r\n", line("10", "D", "0")});
    QTest::newRow("changed last line without end gets one")
        << cat({line("7", "A", "0"), "\r\n", line("8", "B", "3")}) << QByteArrayLiteral("8") << 2
        << true << cat({line("7", "A", "0"), "\r\n", line("8", "B", "2"), "\r\n"});
    QTest::newRow("changed last line keeps exactly one end")
        << cat({line("8", "B", "2"), "\r"}) << QByteArrayLiteral("8") << 3 << true
        << cat({line("8", "B", "3"), "\r\n"});
    QTest::newRow("every vehicle line of the ID and kind")
        << cat({line("7", "A", "0"), "\n", line("8", "B", "0"), "\n", line("7", "A2", "1"), "\n"})
        << QByteArrayLiteral("7") << 1 << true
        << cat({line("7", "A", "1"), "\r\n", line("8", "B", "0"), "\r\n", line("7", "A2", "1"),
                "\r\n"});
    // Kind is told by the code, not by the description: 0 and 1 belong together, as do 2 and 3.
    // Asking for 1 therefore passes over the line with code 2 although its ID matches.
    QTest::newRow("a wagon of the same ID stays")
        << cat({line("X7", "Lok", "0"), "\r\n", line("X7", "Wagen G10", "2"), "\r\n"})
        << QByteArrayLiteral("X7") << 1 << true
        << cat({line("X7", "Lok", "1"), "\r\n", line("X7", "Wagen G10", "2"), "\r\n"});
    QTest::newRow("a locomotive of the same ID stays")
        << cat({line("X7", "Lok", "1"), "\r\n", line("X7", "Wagen G10", "3"), "\r\n"})
        << QByteArrayLiteral("X7") << 2 << true
        << cat({line("X7", "Lok", "1"), "\r\n", line("X7", "Wagen G10", "2"), "\r\n"});
    QTest::newRow("white space before the ID, a short line with the ID stays")
        << cat({"Fahrzeuge\tTest\r\n \xa0", line("X7", "Lok BR 01", "0"),
                "\r\nX7\tNotiz\tbehalten\r\n"})
        << QByteArrayLiteral("X7") << 1 << true
        << cat({"Fahrzeuge\tTest\r\n \xa0", line("X7", "Lok BR 01", "1"),
                "\r\nX7\tNotiz\tbehalten\r\n"});
    QTest::newRow("white space before the ID, a wagon line with the ID stays")
        << cat({" ", line("X7", "Lok", "0"), "\r\n", line("X7", "Wagen G10", "2"), "\r\n"})
        << QByteArrayLiteral("X7") << 1 << true
        << cat({" ", line("X7", "Lok", "1"), "\r\n", line("X7", "Wagen G10", "2"), "\r\n"});
    // The code is the third field after trimming but the fifth of the raw line, behind an empty
    // field and a space. A rewrite has to find its place past the leading bytes and still write
    // those bytes back.
    QTest::newRow("leading empty fields and trailing white space kept")
        << cat({"\t \t", line("7", "A", "0"), "\t\xa0\r\n"}) << QByteArrayLiteral("7") << 1 << true
        << cat({"\t \t", line("7", "A", "1"), "\t\xa0\r\n"});
    QTest::newRow("short lines with the ID stay")
        << QByteArrayLiteral("7\tA\t0\n7\tA\n7\r\n") << QByteArrayLiteral("7") << 1 << false
        << QByteArray();
    QTest::newRow("20 fields stay") << cat({"7\tA\t0", tail_to_19, "\r\n"})
                                    << QByteArrayLiteral("7") << 1 << false << QByteArray();
    // None of these is replaced when 1 is asked for: 2 is of the other kind, " 0" and "00" are
    // longer than one digit, one field is empty, and 4 is of neither kind.
    QTest::newRow("codes that are not exactly one digit of the kind stay")
        << cat({line("7", "A", "2"), "\n", line("7", "B", " 0"), "\n", line("7", "C", "00"), "\n",
                line("7", "D", ""), "\n", line("7", "E", "4"), "\n"})
        << QByteArrayLiteral("7") << 1 << false << QByteArray();
    QTest::newRow("near misses of the ID stay")
        << cat({line("07", "A", "0"), "\n", line("77", "A", "0"), "\n", line("7 ", "A", "0"), "\n",
                line("7\x0b", "A", "0"), "\n", line("8", "7", "0"), "\n"})
        << QByteArrayLiteral("7") << 3 << false << QByteArray();
    QTest::newRow("ID after white space or an empty field is the ID")
        << cat({" ", line("7", "A", "2"), "\n\t", line("7", "B", "3"), "\n"})
        << QByteArrayLiteral("7") << 3 << true
        << cat({" ", line("7", "A", "3"), "\r\n\t", line("7", "B", "3"), "\r\n"});
    // CR followed by CR LF is two line ends, giving CR LF twice. The white space inside the
    // skipped lines is copied, and only their ends change.
    QTest::newRow("white-space and empty lines written as read")
        << cat({"\n \t \r\n\x0b\xa0\r\r\n", line("7", "A", "0"), "\n\t\t\t\n"})
        << QByteArrayLiteral("7") << 1 << true
        << cat({"\r\n \t \r\n\x0b\xa0\r\n\r\n", line("7", "A", "1"), "\r\n\t\t\t\r\n"});
    QTest::newRow("other bytes passed through")
        << cat({line("\x80\x81\xff", QByteArrayLiteral("\0"), "0 "), "\n",
                line("7", "\xe6\x9d", "0"), "\t\xa0\n"})
        << QByteArrayLiteral("7") << 2 << false << QByteArray();
    QTest::newRow("undefined bytes and NUL passed through")
        << cat({line("\x80\x81\xff", QByteArrayLiteral("\0"), "2"), "\n",
                line("7", "\xe6\x9d", "3"), "\t\xa0\n"})
        << QByteArrayLiteral("7") << 2 << true
        << cat({line("\x80\x81\xff", QByteArrayLiteral("\0"), "2"), "\r\n",
                line("7", "\xe6\x9d", "2"), "\t\xa0\r\n"});
    // The ID is matched as bytes, so an undefined byte in it counts and the vehicle X is left
    // alone.
    QTest::newRow("ID with an undefined byte")
        << cat({line("\x81X", "A", "0"), "\n", line("X", "B", "0"), "\n"})
        << QByteArrayLiteral("\x81X") << 1 << true
        << cat({line("\x81X", "A", "1"), "\r\n", line("X", "B", "0"), "\r\n"});
    QTest::newRow("ID with ::")
        << cat({line("a::b", "A", "0"), "\n", line("a", "B", "0"), "\n", line("b", "C", "0")})
        << QByteArrayLiteral("a::b") << 1 << true
        << cat({line("a::b", "A", "1"), "\r\n", line("a", "B", "0"), "\r\n", line("b", "C", "0")});
    // The flag tells that a matching line was found, not that a digit differs. Here only the line
    // end is new.
    QTest::newRow("code already set still counts as changed")
        << cat({line("7", "A", "1"), "\n"}) << QByteArrayLiteral("7") << 1 << true
        << cat({line("7", "A", "1"), "\r\n"});
    QTest::newRow("empty content")
        << QByteArray() << QByteArrayLiteral("7") << 1 << false << QByteArray();
}

void TestVehicleLines::rewrites_location_code() {
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, id);
    QFETCH(int, code);
    QFETCH(bool, changed);
    QFETCH(QByteArray, expected);

    const LocationRewrite rewritten = rewrite_location_codes(content, {id}, code);
    // One flag comes back for each ID asked for, so a single ID gives a list of one.
    QCOMPARE(rewritten.found, QList<bool>{changed});
    if (changed)
        QCOMPARE(rewritten.content, expected);
}

void TestVehicleLines::rewrites_several_vehicles_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<QByteArray>>("ids");
    QTest::addColumn<int>("code");
    QTest::addColumn<QList<bool>>("found");
    QTest::addColumn<QByteArray>("expected");

    const auto line = line_bytes;
    // Every kind of line that is no vehicle's own, between the vehicles' lines.
    const auto file = [&](QByteArrayView seven, QByteArrayView nine, QByteArrayView eleven) {
        // Vehicle 9 has two lines, so stopping at the first match would show. Vehicle 7 also has a
        // note line and a wagon line with code 2, which must both stay, and the last line has no
        // end and must not gain one, as vehicle 12 is not asked for. All other ends are CR LF
        // already, so results differ in the code digits alone.
        return cat({"Fahrzeuge\tTest\r\n", line("7", "Lok", seven), "\r\n7\tNotiz\r\n",
                    line("8", "Lok", "0"), "\r\n \t\r\n", line("9", "Lok", nine), "\r\n",
                    line("7", "Wagen", "2"), "\r\n", line("10", "Lok", "0"), "\r\n\xa0",
                    line("11", "Lok", eleven), "\r\n", line("9", "Lok", nine), "\r\n",
                    line("12", "Lok", "0")});
    };
    const QByteArray before = file("0", "0", "0");
    // The IDs are given in another order than the file has them; the lines must be matched by ID
    // and not by position.
    QTest::newRow("three vehicles, every line of each")
        << before << QList<QByteArray>{"11", "7", "9"} << 1 << QList<bool>{true, true, true}
        << file("1", "1", "1");
    // Each repeat gets its own flag, so the list of flags stays as long as the list of IDs.
    // Vehicle 11 is not asked for and keeps its 0.
    QTest::newRow("vehicles asked for twice")
        << before << QList<QByteArray>{"9", "7", "9", "9"} << 1
        << QList<bool>{true, true, true, true} << file("1", "1", "0");
    QTest::newRow("some in place already")
        << file("1", "0", "1") << QList<QByteArray>{"7", "9", "11"} << 1
        << QList<bool>{true, true, true} << file("1", "1", "1");
    // The flags follow the order of the IDs: 8 has only a short line, 7 is found, 13 is absent, 9
    // has code 2 and so is of the other kind, and the second 7 is found again.
    QTest::newRow("a vehicle with a note line alone, one absent, one of the other kind")
        << cat({line("7", "Lok", "0"), "\n8\tNotiz\n", line("9", "Wagen", "2"), "\n"})
        << QList<QByteArray>{"8", "7", "13", "9", "7"} << 1
        << QList<bool>{false, true, false, false, true}
        << cat({line("7", "Lok", "1"), "\r\n8\tNotiz\r\n", line("9", "Wagen", "2"), "\r\n"});
    // A trimmed line starts with a byte that is not white space, so no vehicle line can have an
    // empty or blank ID.
    QTest::newRow("empty and white-space IDs")
        << cat({line("7", "Lok", "0"), "\n"}) << QList<QByteArray>{"", " ", "7"} << 1
        << QList<bool>{false, false, true} << cat({line("7", "Lok", "1"), "\r\n"});
    QTest::newRow("no IDs: only the line ends change")
        << cat({line("7", "Lok", "0"), "\n", line("8", "Lok", "0")}) << QList<QByteArray>{} << 1
        << QList<bool>{} << cat({line("7", "Lok", "0"), "\r\n", line("8", "Lok", "0")});
}

// Several vehicles in one pass give what rewriting each in turn gives.
void TestVehicleLines::rewrites_several_vehicles() {
    QFETCH(QByteArray, content);
    QFETCH(QList<QByteArray>, ids);
    QFETCH(int, code);
    QFETCH(QList<bool>, found);
    QFETCH(QByteArray, expected);

    const LocationRewrite rewritten = rewrite_location_codes(content, ids, code);
    QCOMPARE(rewritten.found, found);
    QCOMPARE(rewritten.content, expected);
    QByteArray in_turn = content;
    // Each pass starts from the result of the one before, so the order and repeats of the IDs are
    // played through as separate moves.
    for (const QByteArray &id : ids)
        in_turn = rewrite_location_codes(in_turn, {id}, code).content;
    // With no IDs the loop does not run and in_turn still has its LF ends; this last pass without
    // IDs brings them to CR LF, as the single pass did.
    QCOMPARE(rewritten.content, rewrite_location_codes(in_turn, {}, code).content);
}

// A QCoreApplication is enough, as nothing here needs a window. The .moc file has to be included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestVehicleLines)
#include "test_vehicle_lines.moc"
