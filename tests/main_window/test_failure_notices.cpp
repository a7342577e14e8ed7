// The notices of a failed move and of a load that passed over files: what they say
// of the file, and the system's own words on a line of their own.

#include "app_state.h"
#include "failure_notices.h"

#include <QDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Both tests build failures by hand, set a language on a bare App and compare the text that
// failure_notices.h makes of them. No file is touched and no window is opened, so the paths need
// not exist.
class TestFailureNotices : public QObject {
    Q_OBJECT

private slots:
    void move_notice_data();
    void move_notice();
    void load_notice_keeps_the_system_message_apart();
};

void TestFailureNotices::move_notice_data() {
    QTest::addColumn<QString>("lang");
    // The fault travels as an int, which needs no metatype declaration; move_notice casts it back
    // to FileFault.
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("expected"); // all below the first line

    // The failure itself is built with forward slashes, so on Windows these rows also require the
    // notice to show the path with backslashes.
    const QString file = QDir::toNativeSeparators(u"/p/Vehicles/WDVehicles_Stat_1.dat"_s);
    QTest::newRow("missing, da") << u"da"_s << int(FileFault::missing) << QString()
                                 << u"Fil: "_s + file +
                                        u"\nFilen eller mappen findes ikke. Intet blev skrevet."_s;
    QTest::newRow("missing, en")
        << u"en"_s << int(FileFault::missing) << QString()
        << u"File: "_s + file + u"\nThe file or folder does not exist. Nothing was written."_s;
    QTest::newRow("a folder, de")
        << u"de"_s << int(FileFault::not_a_file) << QString()
        << u"Datei: "_s + file +
               u"\nEs ist keine gewöhnliche Datei. Es wurde nichts geschrieben."_s;
    // This row alone has a detail. The others pass a null string, and since the whole paragraph is
    // compared, an empty "Systemets besked" line would fail them.
    QTest::newRow("read-only, with the system's words, da")
        << u"da"_s << int(FileFault::access_denied) << u"Existing file is not writable"_s
        << u"Fil: "_s + file +
               u"\nFilen eller dens mappe er skrivebeskyttet, eller adgang nægtes. Filen er "
               u"uændret.\nSystemets besked: Existing file is not writable"_s;
    QTest::newRow("line gone, en") << u"en"_s << int(FileFault::no_vehicle_line) << QString()
                                   << u"File: "_s + file +
                                          u"\nThe vehicle's line is no longer in the file, or "
                                          u"cannot be matched. The file is unchanged."_s;
}

void TestFailureNotices::move_notice() {
    QFETCH(QString, lang);
    QFETCH(int, fault);
    QFETCH(QString, detail);
    QFETCH(QString, expected);

    App app;
    app.current_lang = lang;
    const MoveFailure failure{
        u"E10"_s, QString(),
        FileOutcome{u"/p/Vehicles/WDVehicles_Stat_1.dat"_s, FileFault(fault), detail}, 0, 1};
    // Blank lines part the paragraphs, while the single line breaks inside `expected` do not
    // split: "File: …" and the sentence below it stay together as paragraphs[1].
    const QStringList paragraphs = move_failure_text(app, failure).split(u"\n\n"_s);
    // A wrong count ends the test here, before paragraphs[1] could be read out of range.
    QCOMPARE(paragraphs.size(), 3);
    QCOMPARE(paragraphs[1], expected);
}

void TestFailureNotices::load_notice_keeps_the_system_message_apart() {
    App app;
    app.current_lang = u"en"_s;
    const QString notice =
        load_failure_text(app, {FileOutcome{u"/p/Vehicles/WDVehicles_Stat_2.dat"_s,
                                            FileFault::unreadable, u"Input/output error"_s}});
    // The leading line break in the expected ending proves that the sentence starts its own line;
    // what stands before it is left open.
    QVERIFY2(
        notice.endsWith(u"\nThe file could not be read.\nSystem message: Input/output error"_s),
        qPrintable(notice));
}

// The Q_OBJECT class is defined in this source file, so moc's output has to be included below it.
QTEST_MAIN(TestFailureNotices)
#include "test_failure_notices.moc"
