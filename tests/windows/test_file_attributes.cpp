// What Windows keeps on a vehicle file besides its bytes: a move must leave its
// attributes (Hidden, System, Archive) and its creation time as they were, as
// the host and backup tools may rely on them.

#include "file_bytes.h"
#include "vehicle_files.h"
#include "vehicle_fixtures.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <windows.h>

using namespace Qt::StringLiterals;

namespace {

// The W functions of Windows take UTF-16, which keeps letters beyond the ANSI code page intact.
std::wstring wide(const QString &path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

DWORD attributes(const QString &path) {
    // The temporary wide string lives until the end of the full expression, so its pointer stays
    // valid during the call.
    return GetFileAttributesW(wide(path).c_str());
}

} // namespace

class TestFileAttributes : public QObject {
    Q_OBJECT

private slots:
    void move_keeps_attributes_data();
    void move_keeps_attributes();
    void move_keeps_creation_time();
    void move_through_a_file_link_data();
    void move_through_a_file_link();
};

void TestFileAttributes::move_keeps_attributes_data() {
    QTest::addColumn<int>("kept");

    QTest::newRow("hidden") << int(FILE_ATTRIBUTE_HIDDEN);
    QTest::newRow("system") << int(FILE_ATTRIBUTE_SYSTEM);
    QTest::newRow("archive") << int(FILE_ATTRIBUTE_ARCHIVE);
    // The flags are single bits, so one row can check that they survive together and not just one
    // at a time.
    QTest::newRow("hidden, system and archive")
        << int(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE);
}

void TestFileAttributes::move_keeps_attributes() {
    QFETCH(int, kept);

    QTemporaryDir project;
    QVERIFY(project.isValid());
    QVERIFY(write_vehicle_file(project.path(), u"WDVehicles_Stat_1.dat"_s,
                               {vehicle_line(u"E10"_s, u"0"_s)}));
    const QString file = vehicle_file_path(project.path(), u"WDVehicles_Stat_1.dat"_s);
    QVERIFY(SetFileAttributesW(wide(file).c_str(), DWORD(kept)));
    // Read back from the file instead of taken from the table, so that bits beyond the requested
    // ones are compared after the move as well.
    const DWORD before = attributes(file);
    QCOMPARE(before & DWORD(kept), DWORD(kept));

    // The line was written with code 0; this asks for code 1.
    const FileOutcome outcome = update_row_file(RowKey{file, u"E10"_s}, 1);
    QVERIFY2(outcome.ok(), qPrintable(outcome.detail));
    // Proves that the file was rewritten. Without it, a move that did nothing would pass the
    // attribute check too.
    QVERIFY(read_bytes(file).contains("E10\tf1-E10\t1\t"));
    QCOMPARE(attributes(file), before);
    // QDir leaves out hidden and system entries unless asked for them, and a temporary file left
    // behind could carry those very attributes.
    QCOMPARE(QDir(QFileInfo(file).path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{u"WDVehicles_Stat_1.dat"_s});
}

void TestFileAttributes::move_keeps_creation_time() {
    QTemporaryDir project;
    QVERIFY(project.isValid());
    QVERIFY(write_vehicle_file(project.path(), u"WDVehicles_Stat_1.dat"_s,
                               {vehicle_line(u"E10"_s, u"0"_s)}));
    const QString file = vehicle_file_path(project.path(), u"WDVehicles_Stat_1.dat"_s);
    // Far enough in the past that a file newly created by the move cannot have this time by
    // chance.
    const QDateTime long_ago(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
    {
        // setFileTime needs an open file. The block closes it again before the move, which could
        // not replace a file still held open here.
        QFile opened(file);
        QVERIFY(opened.open(QIODevice::ReadWrite));
        QVERIFY(opened.setFileTime(long_ago, QFileDevice::FileBirthTime));
    }
    // Wine keeps creation times only where the Linux file system below it can.
    if (QFileInfo(file).birthTime().toUTC() != long_ago)
        QSKIP("this file system does not keep a creation time that was set");

    // A rewrite that puts a new file in the old one's place would bring a new creation time unless
    // it carries the old one over.
    QVERIFY(update_row_file(RowKey{file, u"E10"_s}, 1).ok());
    QVERIFY(read_bytes(file).contains("E10\tf1-E10\t1\t"));
    QCOMPARE(QFileInfo(file).birthTime().toUTC(), long_ago);
}

void TestFileAttributes::move_through_a_file_link_data() {
    // What the link holds, made by the test; empty for the target's full path.
    QTest::addColumn<QString>("pointing");
    // Whether the link was made before the test, outside it: Wine makes none
    // itself, and follows those of the system it runs on.
    QTest::addColumn<bool>("made_before");

    QTest::newRow("full path") << QString() << false;
    QTest::newRow("relative path") << u"..\\Vehicles\\vehicles.dat"_s << false;
    QTest::newRow("made before the test") << QString() << true;
}

// A vehicle file that is a symbolic link to ..\Vehicles\vehicles.dat: the move
// rewrites the file it leads to, and the link stays. Handed the link, ReplaceFileW
// put the new content in the link's place and removed the file it led to.
void TestFileAttributes::move_through_a_file_link() {
    QFETCH(QString, pointing);
    QFETCH(bool, made_before);

    QTemporaryDir made_here;
    QVERIFY(made_here.isValid());
    const QString root = made_before ? qEnvironmentVariable("VITRINE_FILE_LINK") : made_here.path();
    if (root.isEmpty())
        QSKIP("no link was made before the test");
    QVERIFY(write_vehicle_file(root, u"vehicles.dat"_s, {vehicle_line(u"E10"_s, u"0"_s)}));
    const QString target = vehicle_file_path(root, u"vehicles.dat"_s);
    const QString project = QDir(root).filePath(u"project"_s);
    const QString file = QDir::toNativeSeparators(project + u"/WDVehicles_Stat_1.dat"_s);
    if (!made_before) {
        QVERIFY(QDir().mkpath(project));
        const std::wstring link_to = pointing.isEmpty() ? wide(target) : wide(pointing);
        // Wine answers success and makes none.
        if (!CreateSymbolicLinkW(wide(file).c_str(), link_to.c_str(),
                                 SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) ||
            !QFileInfo::exists(file))
            QSKIP("no symbolic link could be made here");
    }
    QCOMPARE(read_bytes(file), read_bytes(target));

    const FileOutcome outcome = update_row_file(RowKey{file, u"E10"_s}, 1);
    QVERIFY2(outcome.ok(), qPrintable(outcome.detail));
    QVERIFY(read_bytes(target).contains("E10\tf1-E10\t1\t"));
    // Still the link: Wine shows one as a plain file, but a plain file in its place
    // would hold what the target held before.
    QCOMPARE(read_bytes(file), read_bytes(target));
    const auto entries = [](const QString &folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot);
    };
    QCOMPARE(entries(project), QStringList{u"WDVehicles_Stat_1.dat"_s});
    QCOMPARE(entries(QFileInfo(target).path()), QStringList{u"vehicles.dat"_s});
}

QTEST_GUILESS_MAIN(TestFileAttributes)
#include "test_file_attributes.moc"
