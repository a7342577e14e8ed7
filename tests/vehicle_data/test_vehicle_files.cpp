// The vehicle files on disk: reading every vehicle file of a folder, rewriting a
// location code in one file, and the whole-file replacement beneath it.

#include "project_layout.h"
#include "safe_replace.h"
#include "safe_replace_seam.h"
#include "vehicle_files.h"
#include "vehicle_line_bytes.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Opening for writing alone empties an existing file, so the content is exactly these bytes. The
// file closes as the function returns, which puts the bytes on disk before the caller reads them
// or sets the time.
bool write_file(const QString &path, QByteArrayView bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), bytes.size()) == bytes.size();
}

// The marker text, rather than an empty array, keeps an unreadable file from comparing equal to a
// file that is expected to be empty, as in the "empty content" row of replace_file_writes_bytes.
QByteArray read_file(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<unreadable>");
    return file.readAll();
}

// A time far from now: a file that still has it afterwards was not written again.
const QDateTime long_ago = QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);

// ReadWrite leaves the content in place, where WriteOnly alone would empty the file. Call this
// after the last write_file of a file, since each write gives it the present time again.
bool set_mtime_long_ago(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadWrite) &&
           file.setFileTime(long_ago, QFileDevice::FileModificationTime);
}

// A new QFileInfo at each call reads the time from disk, not a value remembered from before an
// update.
QDateTime mtime(const QString &path) {
    return QFileInfo(path).fileTime(QFileDevice::FileModificationTime).toUTC();
}

// Hidden and system entries are listed so that a temporary file left beside the target shows up
// whatever its name, and so that a pipe is listed at all on Unix. Sorting by name lets callers
// compare with a fixed list; capitals come before small letters, so "WDVehicles_Stat_1.dat" stands
// before "folder".
QStringList entries(const QString &dir) {
    return QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Records and failures of files read from a folder name their file with the platform's separators,
// while QTemporaryDir builds paths with forward slashes, so expected paths go through here first.
QString native(const QString &path) {
    return QDir::toNativeSeparators(path);
}

// A vehicle file with every kind of line a rewrite must pass by: a header, a note
// and a wagon with a vehicle's ID, white space before an ID, a white-space line;
// the locomotives A, B, C and D with their codes, and the wagon W.
QByteArray several_vehicles(QByteArrayView a, QByteArrayView b, QByteArrayView c, QByteArrayView d,
                            QByteArrayView line_end = "\r\n") {
    const auto line = line_bytes;
    // B has two lines with the same code, so an update that stopped at the first match would show.
    // A's note line ends in 0 and its wagon line in 2, and both must stay when locomotive A
    // changes between 0 and 1.
    const QList<QByteArray> lines = {"Fahrzeuge\tTest",
                                     line("A", "Lok A", a),
                                     "A\tNotiz\t0",
                                     line("B", "Lok B", b),
                                     line("A", "Wagen A", "2"),
                                     " \t",
                                     cat({"\xa0", line("C", "Lok C", c)}),
                                     line("W", "Wagen", "2"),
                                     line("D", "Lok D", d),
                                     line("B", "Lok B2", b)};
    // The last line gets an end too. With the default the result is already in the form that a
    // rewrite leaves, so content built with "\n" can be compared with an expected text built
    // without that argument.
    QByteArray content;
    for (const QByteArray &text : lines)
        content += text + line_end;
    return content;
}

} // namespace

// Qt Test runs init, one test slot and cleanup for each data row, so a row starts with an empty
// folder of its own and no counting callback. A slot whose name ends in _data fills the table that
// the slot of the same name fetches from. Most update tests write a file, set its time far back,
// run the update, and then compare the bytes, the time and the folder's entries: the bytes tell
// what changed, the time whether anything was written, the entries whether something was left
// behind.
class TestVehicleFiles : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void reads_only_vehicle_files();
    void reads_files_in_listing_order();
    void passes_over_a_file_too_large();
    void passes_over_files_beyond_a_project_size();
    void takes_over_records_of_unchanged_files();
    void unlistable_folder_gives_nothing_data();
    void unlistable_folder_gives_nothing();

    void updates_file_data();
    void updates_file();
    void leaves_file_untouched_data();
    void leaves_file_untouched();
    void code_already_set_data();
    void code_already_set();
    void fails_on_paths_that_are_not_files_data();
    void fails_on_paths_that_are_not_files();
    void failed_replacement_keeps_file();
    void withdrawn_replacement_keeps_file();
    void updates_vehicles_in_one_replacement_data();
    void updates_vehicles_in_one_replacement();
    void vehicle_missing_writes_nothing_data();
    void vehicle_missing_writes_nothing();
    void only_vehicles_still_where_moved_data();
    void only_vehicles_still_where_moved();

    void replace_file_writes_bytes_data();
    void replace_file_writes_bytes();
    void replace_file_fails_data();
    void replace_file_fails();
    void replace_file_leaves_special_files();

private:
    // Valid between init and cleanup, as dir is null outside them. It builds a name and creates
    // nothing.
    QString path(const QString &name) const { return dir->filePath(name); }
    // Counts each replacement of a file, at its comparison with what was read.
    void count_replacements();

    // Keyed by the path that the callback is given, which the tests look up with the path they
    // passed to the update. A file whose update never reached the comparison has no entry.
    QHash<QString, int> replacements;

    std::unique_ptr<QTemporaryDir> dir;
};

void TestVehicleFiles::init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

// The callback holds this object and lives outside it, so it is removed before anything else; left
// in place, it would go on counting in tests that did not ask for it. Resetting dir deletes the
// folder and what is in it.
void TestVehicleFiles::cleanup() {
    set_before_unchanged_check({});
    replacements.clear();
    dir.reset();
}

void TestVehicleFiles::count_replacements() {
    // A path met for the first time is inserted with 0 and then raised to 1, so two replacements
    // of one file would give 2.
    set_before_unchanged_check([this](const QString &file) { ++replacements[file]; });
}

void TestVehicleFiles::reads_only_vehicle_files() {
    const QByteArray line = with_tail("E10\tLok\t0");
    QVERIFY(write_file(path(u"WDVehicles_Stat_1.dat"_s), line));
    // The name fits, but there is no line to read: this file gives neither a record nor a failure.
    QVERIFY(write_file(path(u"WDVehicles_Stat_empty.dat"_s), QByteArray()));
    // Each of the following names misses the pattern in one way: small letters, a capital
    // extension, a further suffix, no underscore before the number, another name altogether. All
    // hold the same valid line, so one read by mistake would show as a second record.
    QVERIFY(write_file(path(u"wdvehicles_stat_2.dat"_s), line));
    QVERIFY(write_file(path(u"WDVehicles_Stat_3.DAT"_s), line));
    QVERIFY(write_file(path(u"WDVehicles_Stat_4.dat.bak"_s), line));
    QVERIFY(write_file(path(u"WDVehicles_Stat4.dat"_s), line));
    QVERIFY(write_file(path(u"Vehicles.txt"_s), line));
    // A sub-folder's vehicle files are not the folder's own.
    QVERIFY(QDir(dir->path()).mkpath(u"sub"_s));
    QVERIFY(write_file(path(u"sub/WDVehicles_Stat_5.dat"_s), line));
    // Named like vehicle files, but nothing to read: a folder and a dangling link.
    QVERIFY(QDir(dir->path()).mkdir(u"WDVehicles_Stat_6.dat"_s));
    // The folder's name matches, and so does the file in it. The folder must be reported as not a
    // file and not be entered.
    QVERIFY(write_file(path(u"WDVehicles_Stat_6.dat/WDVehicles_Stat_7.dat"_s), line));
    QVERIFY(QFile::link(path(u"missing"_s), path(u"WDVehicles_Stat_8.dat"_s)));

    const VehicleFilesRead read = read_vehicle_files(dir->path());
    QCOMPARE(kept_of(read.records),
             QList<QStringList>{
                 kept({u"E10"_s, u"Lok"_s, u"0"_s}, native(path(u"WDVehicles_Stat_1.dat"_s)))});
    // What was passed over, and why.
    QMap<QString, FileFault> failures;
    // Gathered in a map by bare file name, because failures come in the folder's order, which the
    // file system decides.
    for (const FileOutcome &failure : read.failures)
        failures.insert(QFileInfo(failure.file).fileName(), failure.fault);
    QMap<QString, FileFault> expected = {{u"WDVehicles_Stat_6.dat"_s, FileFault::not_a_file}};
    // Windows makes a shortcut file of the link, which is no vehicle file.
    if (QFileInfo(path(u"WDVehicles_Stat_8.dat"_s)).isSymbolicLink())
        expected.insert(u"WDVehicles_Stat_8.dat"_s, FileFault::missing);
    QCOMPARE(failures, expected);
}

// One byte over the limit is enough to refuse a file, both when a folder is read and when a single
// file is updated.
void TestVehicleFiles::passes_over_a_file_too_large() {
    QVERIFY(write_file(path(u"WDVehicles_Stat_1.dat"_s), with_tail("E10\tLok\t0")));
    QFile large(path(u"WDVehicles_Stat_2.dat"_s));
    QVERIFY(large.open(QIODevice::WriteOnly));
    // A valid line at the start, so that a reader which took just the first part of the file would
    // give a record for E11.
    QVERIFY(large.write(with_tail("E11\tLok\t0")) > 0);
    // Sparse where the file system allows: it takes no room on disk.
    QVERIFY(large.resize(max_vehicle_file_size + 1));
    large.close();

    const VehicleFilesRead read = read_vehicle_files(dir->path());
    QCOMPARE(read.records.size(), 1);
    QCOMPARE(read.records.at(0).id, u"E10"_s);
    QCOMPARE(read.failures.size(), 1);
    QCOMPARE(read.failures.at(0).file, native(large.fileName()));
    QCOMPARE(read.failures.at(0).fault, FileFault::too_large);

    // E11 has a line here whose code would change from 0 to 1, so the size alone is what stops the
    // update. The unchanged length afterwards shows that the file was not rewritten.
    const FileOutcome moved = update_row_file(RowKey{large.fileName(), u"E11"_s}, 1);
    QCOMPARE(moved.fault, FileFault::too_large);
    QCOMPARE(QFileInfo(large.fileName()).size(), max_vehicle_file_size + 1);
}

void TestVehicleFiles::reads_files_in_listing_order() {
    // Written neither in name order nor in its reverse, so that the folder's own
    // order is unlikely to be a sorted one; each file's records in line order.
    const QList<std::pair<QString, QByteArray>> files = {
        {u"WDVehicles_Stat_c.dat"_s, with_tail("C1\tz\t1")},
        {u"WDVehicles_Stat_a.dat"_s, cat({with_tail("A1\ty\t2"), "\rKopf\n", with_tail("A2\ty\t3"),
                                          "\r\n", with_tail("A3\ty\t0")})},
        {u"WDVehicles_Stat_e.dat"_s, cat({with_tail("E1\tv\t3"), "\r\n"})},
        {u"WDVehicles_Stat_d.dat"_s, cat({"\n", with_tail("D1\tw\t2"), "\n\n"})},
        {u"WDVehicles_Stat_b.dat"_s,
         cat({with_tail("B1\tx\t0"), "\r\n", with_tail("B2\t\xe6\t1"), "\n"})},
    };
    // The heads expected of each file. A lone CR ends a line, so "\rKopf\n" after A1 leaves "Kopf"
    // as a line of its own, which gives no record; neither do the blank lines in the fourth file.
    // The byte 0xE6 is read as "æ".
    const QMap<QString, QList<QStringList>> lines_of = {
        {u"WDVehicles_Stat_a.dat"_s,
         {{u"A1"_s, u"y"_s, u"2"_s}, {u"A2"_s, u"y"_s, u"3"_s}, {u"A3"_s, u"y"_s, u"0"_s}}},
        {u"WDVehicles_Stat_b.dat"_s, {{u"B1"_s, u"x"_s, u"0"_s}, {u"B2"_s, u"æ"_s, u"1"_s}}},
        {u"WDVehicles_Stat_c.dat"_s, {{u"C1"_s, u"z"_s, u"1"_s}}},
        {u"WDVehicles_Stat_d.dat"_s, {{u"D1"_s, u"w"_s, u"2"_s}}},
        {u"WDVehicles_Stat_e.dat"_s, {{u"E1"_s, u"v"_s, u"3"_s}}},
    };
    for (const auto &[name, content] : files)
        QVERIFY(write_file(path(name), content));

    // The folder's own order, whatever the file system makes it.
    QList<QStringList> expected;
    // Listed after the last file is written and with no change to the folder before the read
    // below, so that both listings meet the same order.
    QDirIterator it(dir->path(), QDir::Files);
    while (it.hasNext()) {
        const QString name = QFileInfo(it.next()).fileName();
        for (const QStringList &head : lines_of.value(name))
            expected.append(kept(head, native(path(name))));
    }
    // 3 + 2 + 1 + 1 + 1 records. Without this, a listing that found no files would leave an empty
    // list for the comparison below.
    QCOMPARE(expected.size(), 8);

    const VehicleFilesRead read = read_vehicle_files(dir->path());
    QCOMPARE(kept_of(read.records), expected);
    QVERIFY(read.failures.isEmpty());
}

// Which of the large files is left out depends on the folder's order, so the test checks the fault
// and the start of the name but not which file it was. The small file must be read wherever it
// comes, even after the one that did not fit.
void TestVehicleFiles::passes_over_files_beyond_a_project_size() {
    QVERIFY(write_file(path(u"WDVehicles_Stat_1.dat"_s), with_tail("E10\tLok\t0")));
    // Three files of which any two fit the budget of a project and three do not.
    const qint64 size = max_vehicle_files_size * 3 / 8;
    for (const QString &name :
         {u"WDVehicles_Stat_a.dat"_s, u"WDVehicles_Stat_b.dat"_s, u"WDVehicles_Stat_c.dat"_s}) {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Lengthens the empty file without writing content. What is in it forms no vehicle line,
        // so the two files that fit add no records.
        QVERIFY(file.resize(size));
    }

    const VehicleFilesRead read = read_vehicle_files(dir->path());
    QCOMPARE(read.records.size(), 1);
    QCOMPARE(read.failures.size(), 1);
    QCOMPARE(read.failures.at(0).fault, FileFault::project_full);
    QVERIFY(read.failures.at(0).file.contains(u"WDVehicles_Stat_"_s));
}

// A second read is given the result of the first. Between them one file stays, one changes, one
// goes and one is added, and each must be treated by its present bytes.
void TestVehicleFiles::takes_over_records_of_unchanged_files() {
    const QString same = path(u"WDVehicles_Stat_1.dat"_s);
    const QString changed = path(u"WDVehicles_Stat_2.dat"_s);
    const QString removed = path(u"WDVehicles_Stat_3.dat"_s);
    const QString added = path(u"WDVehicles_Stat_4.dat"_s);
    QVERIFY(write_file(same, cat({with_tail("A1\tx\t0"), "\r\n", with_tail("A2\tx\t1")})));
    QVERIFY(write_file(changed, with_tail("B1\ty\t0")));
    QVERIFY(write_file(removed, with_tail("C1\tz\t0")));
    // Set before the first read and again after the rewrite, so that both reads see the same time
    // for this file.
    QVERIFY(set_mtime_long_ago(changed));
    QThreadPool parsing;
    VehicleFilesRead earlier = read_vehicle_files(dir->path(), &parsing);
    // A1, A2, B1 and C1.
    QCOMPARE(earlier.records.size(), 4);
    // Held here, the earlier texts keep their memory, which a text parsed again
    // could not be given.
    QHash<QString, QString> descriptions;
    // Copies of a QString share one buffer, so each text stays at its address for as long as the
    // hash holds it. Going through as_const keeps the loop from detaching the list.
    for (const VehicleRecord &record : std::as_const(earlier.records))
        descriptions.insert(record.id, record.description);

    // Changed in one byte, with its size and time as they were: only its bytes
    // tell that it changed.
    QVERIFY(write_file(changed, with_tail("B1\ty\t1")));
    QVERIFY(set_mtime_long_ago(changed));
    QVERIFY(QFile::remove(removed));
    QVERIFY(write_file(added, with_tail("D1\tw\t2")));

    // The earlier result is moved in and not used again, which is why the descriptions were saved
    // first. Further down, A1 and A2 must have their old text addresses, while B1, whose
    // description is still "y", must have a new one because its file was parsed again.
    const VehicleFilesRead read = read_vehicle_files(dir->path(), &parsing, std::move(earlier));
    // Sorted by ID, since the order of the files is the folder's. C1 must be gone with its file,
    // and B1 must show the new code.
    QMap<QString, QStringList> by_id;
    for (const VehicleRecord &record : read.records)
        by_id.insert(record.id, kept_of(record));
    QCOMPARE(by_id, (QMap<QString, QStringList>{
                        {u"A1"_s, kept({u"A1"_s, u"x"_s, u"0"_s}, native(same))},
                        {u"A2"_s, kept({u"A2"_s, u"x"_s, u"1"_s}, native(same))},
                        {u"B1"_s, kept({u"B1"_s, u"y"_s, u"1"_s}, native(changed))},
                        {u"D1"_s, kept({u"D1"_s, u"w"_s, u"2"_s}, native(added))}}));
    // The unchanged file's records are those of the earlier read, not parsed again.
    for (const VehicleRecord &record : read.records)
        QCOMPARE(record.description.constData() == descriptions.value(record.id).constData(),
                 record.file == native(same));
    // The contents handed back are those of the files present now, under their native paths; the
    // removed file's entry is not carried over.
    QCOMPARE(read.contents.keys().size(), 3);
    QCOMPARE(read.contents.value(native(changed)), with_tail("B1\ty\t1"));
}

void TestVehicleFiles::unlistable_folder_gives_nothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<FileFault>("fault");

    QTest::newRow("missing folder") << u"missing"_s << FileFault::missing;
    QTest::newRow("a file, not a folder") << u"WDVehicles_Stat_1.dat"_s << FileFault::not_a_file;
}

// A folder that cannot be listed gives one failure naming the folder itself, which sets it apart
// from a folder without vehicle files.
void TestVehicleFiles::unlistable_folder_gives_nothing() {
    QFETCH(QString, name);
    QFETCH(FileFault, fault);

    QVERIFY(write_file(path(u"WDVehicles_Stat_1.dat"_s), with_tail("E10\tLok\t0")));
    const VehicleFilesRead read = read_vehicle_files(path(name));
    QVERIFY(read.records.isEmpty());
    QCOMPARE(read.failures.size(), 1);
    // The folder comes back as it was passed, not with native separators as the files in a folder
    // do.
    QCOMPARE(read.failures.at(0).file, path(name));
    QCOMPARE(read.failures.at(0).fault, fault);
}

void TestVehicleFiles::updates_file_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("expected");

    const auto line = line_bytes;
    // A rewrite turns every line end into CR LF. E11, the last line, is not changed and stays
    // without an end.
    QTest::newRow("vehicle lines, LF ends")
        << cat({line("E10", "Lok", "0"), "\n", line("E11", "Lok", "0")}) << u"E10"_s << 1
        << cat({line("E10", "Lok", "1"), "\r\n", line("E11", "Lok", "0")});
    // Both lines of 7 are set, the first from 3 and the last already at 2. The last line is one of
    // the vehicle's own, so it gains a CR LF that it did not have, and the lone CR after 8 becomes
    // one as well.
    QTest::newRow("every line of the ID and kind, last one without end")
        << cat({line("7", "A", "3"), "\r\n", line("8", "B", "3"), "\r", line("7", "A", "2")})
        << u"7"_s << 2
        << cat({line("7", "A", "2"), "\r\n", line("8", "B", "3"), "\r\n", line("7", "A", "2"),
                "\r\n"});
    // The space and the byte 0xA0 before the ID are skipped in matching but kept in the file. The
    // note line and the wagon share the ID X7 and stay as they were, since code 1 is for
    // locomotives.
    QTest::newRow("white space before the ID, another line with the ID")
        << cat({"Fahrzeuge\tTest\r\n \xa0", line("X7", "Lok BR 01", "0"),
                "\r\nX7\tNotiz\tbehalten\r\n", line("X7", "Wagen G10", "2"), "\r\n"})
        << u"X7"_s << 1
        << cat({"Fahrzeuge\tTest\r\n \xa0", line("X7", "Lok BR 01", "1"),
                "\r\nX7\tNotiz\tbehalten\r\n", line("X7", "Wagen G10", "2"), "\r\n"});
    // The ID is matched whole: the line of "a" must keep its 0 although "a::b" starts with the
    // same letter.
    QTest::newRow("ID with ::")
        << cat({line("a::b", "A", "0"), "\r\n", line("a", "B", "0"), "\r\n"}) << u"a::b"_s << 1
        << cat({line("a::b", "A", "1"), "\r\n", line("a", "B", "0"), "\r\n"});
    // Code page 1252 has no character for 0x81. It is read as U+0081 and must be matched and
    // written back as the same byte; "X" without it is another vehicle.
    QTest::newRow("ID with an undefined byte")
        << cat({line("\x81X", "A", "3"), "\r\n", line("X", "B", "3"), "\r\n"}) << u"\u0081X"_s << 2
        << cat({line("\x81X", "A", "2"), "\r\n", line("X", "B", "3"), "\r\n"});
    // 0x80 is the euro sign in code page 1252 but a control character in Latin-1, so this row
    // fails if the ID is encoded as Latin-1.
    QTest::newRow("ID in code page 1252") << cat({line("\xd8st\x80", "A", "0"), "\n"}) << u"Øst€"_s
                                          << 1 << cat({line("\xd8st\x80", "A", "1"), "\r\n"});
}

void TestVehicleFiles::updates_file() {
    QFETCH(QByteArray, content);
    QFETCH(QString, id);
    QFETCH(int, code);
    QFETCH(QByteArray, expected);

    const QString file = path(u"WDVehicles_Stat_1.dat"_s);
    QVERIFY(write_file(file, content));
    const FileOutcome outcome = update_row_file(RowKey{file, id}, code);
    QVERIFY2(outcome.ok(), qPrintable(outcome.detail));
    QCOMPARE(outcome.file, file);
    QCOMPARE(read_file(file), expected);
    // The new content is first written to a temporary file beside the target, and none may remain
    // after success.
    QCOMPARE(entries(dir->path()), QStringList{u"WDVehicles_Stat_1.dat"_s});
}

void TestVehicleFiles::leaves_file_untouched_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("code");

    const auto line = line_bytes;
    // None of these is a locomotive line for 7: "07", "77" and "7 " are other IDs, " 1" is no code
    // because of its space, the bare line of three fields is no vehicle line, and the last is a
    // wagon, which code 1 does not touch.
    const QByteArray near_misses =
        cat({line("07", "A", "0"), "\n", line("77", "A", "0"), "\r", line("7 ", "A", "0"), "\r\n",
             line("7", "A", " 1"), "\n7\tA\t0\n", line("7", "Wagen", "2"), "\n"});
    QTest::newRow("ID absent") << near_misses << u"8"_s << 1;
    QTest::newRow("only near misses of the ID and kind") << near_misses << u"7"_s << 1;
    QTest::newRow("empty ID") << near_misses << QString() << 1;
    // TAB separates the fields of a line, so this ID must not match a line that begins with "7"
    // and "A".
    QTest::newRow("ID with TAB") << near_misses << u"7\tA"_s << 1;
    // Not to be encoded as "?".
    QTest::newRow("ID outside code page 1252")
        << cat({line("?", "A", "0"), "\n"}) << u"\u0100"_s << 1;
    // A real line for 8 is added, so that the code is the sole reason to refuse. The codes run
    // from 0 to 3, and this row and the next lie just outside.
    QTest::newRow("code below 0") << cat({near_misses, line("8", "A", "0")}) << u"8"_s << -1;
    QTest::newRow("code above 3") << cat({near_misses, line("8", "A", "0")}) << u"8"_s << 4;
    QTest::newRow("empty file") << QByteArray() << u"7"_s << 1;
}

void TestVehicleFiles::leaves_file_untouched() {
    QFETCH(QByteArray, content);
    QFETCH(QString, id);
    QFETCH(int, code);

    const QString file = path(u"WDVehicles_Stat_1.dat"_s);
    QVERIFY(write_file(file, content));
    QVERIFY(set_mtime_long_ago(file));

    // A code out of range and an ID that cannot be encoded give this same fault, as if no line had
    // matched.
    QCOMPARE(update_row_file(RowKey{file, id}, code).fault, FileFault::no_vehicle_line);
    // The content has LF ends, which a rewrite would have turned into CR LF, so equal bytes
    // already speak against one; the old time confirms it.
    QCOMPARE(read_file(file), content);
    QCOMPARE(mtime(file), long_ago);
    QCOMPARE(entries(dir->path()), QStringList{u"WDVehicles_Stat_1.dat"_s});
}

void TestVehicleFiles::code_already_set_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<bool>("written");

    const QByteArray seven = line_bytes("7", "A", "1");
    const QByteArray eight = line_bytes("8", "B", "0");
    QTest::newRow("CR LF ends: nothing to write")
        << cat({seven, "\r\n", eight, "\r\n"}) << cat({seven, "\r\n", eight, "\r\n"}) << false;
    // The code is right, yet the file is still written because its line ends are not. The last
    // line belongs to another vehicle and stays without an end.
    QTest::newRow("LF ends: rewritten with CR LF")
        << cat({seven, "\n", eight}) << cat({seven, "\r\n", eight}) << true;
}

void TestVehicleFiles::code_already_set() {
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, expected);
    QFETCH(bool, written);

    const QString file = path(u"WDVehicles_Stat_1.dat"_s);
    QVERIFY(write_file(file, content));
    QVERIFY(set_mtime_long_ago(file));

    QVERIFY(update_row_file(RowKey{file, u"7"_s}, 1).ok());
    QCOMPARE(read_file(file), expected);
    // Success is reported either way, so the time is what tells a rewrite from a file left alone.
    QCOMPARE(mtime(file) != long_ago, written);
}

void TestVehicleFiles::fails_on_paths_that_are_not_files_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<FileFault>("fault");

    QTest::newRow("missing file") << u"WDVehicles_Stat_1.dat"_s << FileFault::missing;
    QTest::newRow("missing folder") << u"missing/WDVehicles_Stat_1.dat"_s << FileFault::missing;
    QTest::newRow("a folder") << u"folder"_s << FileFault::not_a_file;
}

void TestVehicleFiles::fails_on_paths_that_are_not_files() {
    QFETCH(QString, name);
    QFETCH(FileFault, fault);

    // Made for every row, so that the one expected entry shows that a missing file or folder is
    // not created by the attempt.
    QVERIFY(QDir(dir->path()).mkdir(u"folder"_s));
    QCOMPARE(update_row_file(RowKey{path(name), u"7"_s}, 1).fault, fault);
    QCOMPARE(entries(dir->path()), QStringList{u"folder"_s});
    QVERIFY(entries(path(u"folder"_s)).isEmpty());
}

// The name adds up to 16 + 235 + 4 characters. Reading works and the vehicle is found, so the
// update gets as far as writing and fails there, with the original still whole.
void TestVehicleFiles::failed_replacement_keeps_file() {
    // 255 characters, as long as a file name may be: the file is readable, but the
    // temporary file beside it, which needs a longer name, cannot be made.
    const QString name = u"WDVehicles_Stat_"_s + QString(235, u'x') + u".dat"_s;
    const QString file = path(name);
    const QByteArray content = cat({line_bytes("7", "A", "0"), "\n", line_bytes("8", "B", "0")});
    QVERIFY(write_file(file, content));
    QVERIFY(set_mtime_long_ago(file));

    QCOMPARE(update_row_file(RowKey{file, u"7"_s}, 1).fault, FileFault::write_failed);
    QCOMPARE(read_file(file), content);
    QCOMPARE(mtime(file), long_ago);
    QCOMPARE(entries(dir->path()), QStringList{name});
}

// A move that stopped at an earlier file withdraws the replacements written
// beside their files meanwhile: asked once the new content is on disk, before the
// file is compared.
void TestVehicleFiles::withdrawn_replacement_keeps_file() {
    const QString file = path(u"WDVehicles_Stat_1.dat"_s);
    const QByteArray content = cat({line_bytes("7", "A", "0"), "\n", line_bytes("8", "B", "0")});
    QVERIFY(write_file(file, content));
    QVERIFY(set_mtime_long_ago(file));
    count_replacements();
    int asked = 0;

    // The nullopt sets no condition on the code that a vehicle has now;
    // only_vehicles_still_where_moved passes 1 in its place. The last argument is asked whether to
    // go ahead, and false withdraws the update.
    const VehiclesUpdate update =
        update_vehicles_file(file, {u"7"_s, u"8"_s}, 1, std::nullopt, [&asked] {
            ++asked;
            return false;
        });
    QCOMPARE(update.outcome.fault, FileFault::withdrawn);
    QCOMPARE(asked, 1);
    // The counter runs at the comparison, so an empty hash shows that the question came before it.
    QVERIFY(replacements.isEmpty());
    QCOMPARE(read_file(file), content);
    QCOMPARE(mtime(file), long_ago);
    // A withdrawn update also has to remove the temporary file that it had already written.
    QCOMPARE(entries(dir->path()), QStringList{u"WDVehicles_Stat_1.dat"_s});
}

void TestVehicleFiles::updates_vehicles_in_one_replacement_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("replaced"); // times the file is replaced

    const QByteArray before = several_vehicles("0", "0", "0", "0");
    // The IDs are not in the file's order, and both lines of B must change in the same
    // replacement.
    QTest::newRow("three of four, every line of each")
        << before << QStringList{u"C"_s, u"A"_s, u"B"_s} << several_vehicles("1", "1", "1", "0")
        << 1;
    QTest::newRow("asked for twice") << before << QStringList{u"D"_s, u"A"_s, u"D"_s, u"D"_s}
                                     << several_vehicles("1", "0", "0", "1") << 1;
    // B already has code 1, which is no failure and does not keep D from being written.
    QTest::newRow("one in place already")
        << several_vehicles("0", "1", "0", "0") << QStringList{u"B"_s, u"D"_s}
        << several_vehicles("0", "1", "0", "1") << 1;
    QTest::newRow("LF ends become CR LF")
        << several_vehicles("0", "0", "0", "0", "\n") << QStringList{u"A"_s, u"D"_s}
        << several_vehicles("1", "0", "0", "1") << 1;
    // Nothing is written here because the ends are CR LF as well; with LF ends the file would be
    // rewritten, as code_already_set shows.
    QTest::newRow("all in place already: nothing written")
        << several_vehicles("1", "0", "1", "0") << QStringList{u"C"_s, u"A"_s}
        << several_vehicles("1", "0", "1", "0") << 0;
    // With no vehicles asked for, even LF ends stay as they are.
    QTest::newRow("no vehicles: nothing written")
        << several_vehicles("0", "0", "0", "0", "\n") << QStringList()
        << several_vehicles("0", "0", "0", "0", "\n") << 0;
}

void TestVehicleFiles::updates_vehicles_in_one_replacement() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, ids);
    QFETCH(QByteArray, expected);
    QFETCH(int, replaced);

    const QString file = path(u"WDVehicles_Stat_1.dat"_s);
    QVERIFY(write_file(file, content));
    QVERIFY(set_mtime_long_ago(file));
    count_replacements();

    const VehiclesUpdate update = update_vehicles_file(file, ids, 1);
    QVERIFY2(update.outcome.ok(), qPrintable(update.outcome.detail));
    QCOMPARE(update.outcome.file, file);
    // The value -1 says that every ID had a line; otherwise this is a position in the list of IDs.
    QCOMPARE(update.missing, -1);
    QCOMPARE(read_file(file), expected);
    QCOMPARE(replacements.value(file), replaced);
    // As replaced is 0 or 1, the number of entries must equal it too, which rules out a
    // replacement of some other file.
    QCOMPARE(replacements.size(), replaced);
    QCOMPARE(mtime(file) != long_ago, replaced > 0);
    QCOMPARE(entries(dir->path()), QStringList{u"WDVehicles_Stat_1.dat"_s});
}

// The expected number is the position in ids of the first vehicle without a fitting line, counted
// from 0 and not by its place in the file.
void TestVehicleFiles::vehicle_missing_writes_nothing_data() {
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<int>("code");
    QTest::addColumn<qsizetype>("missing");

    QTest::newRow("first absent") << QStringList{u"X"_s, u"A"_s, u"B"_s} << 1 << qsizetype(0);
    // The header begins with "Fahrzeuge" followed by a TAB, as if it were an ID, but it is no
    // vehicle line.
    QTest::newRow("one with a note line alone")
        << QStringList{u"A"_s, u"Fahrzeuge"_s, u"B"_s} << 1 << qsizetype(1);
    QTest::newRow("last a wagon, moved as a locomotive")
        << QStringList{u"A"_s, u"B"_s, u"W"_s} << 1 << qsizetype(2);
    // Codes 2 and 3 are for wagons. W and A each have a wagon line, B has locomotive lines alone,
    // so position 2 is the first to fail.
    QTest::newRow("all but one wagons, moved as wagons")
        << QStringList{u"W"_s, u"A"_s, u"B"_s} << 3 << qsizetype(2);
    QTest::newRow("absent and asked for twice")
        << QStringList{u"A"_s, u"X"_s, u"B"_s, u"X"_s} << 1 << qsizetype(1);
    // Repeated IDs keep their places in the count: X is at 2, although it is the second different
    // ID.
    QTest::newRow("after one asked for twice")
        << QStringList{u"A"_s, u"A"_s, u"X"_s} << 1 << qsizetype(2);
    QTest::newRow("empty ID") << QStringList{u"A"_s, QString()} << 1 << qsizetype(1);
    QTest::newRow("ID outside code page 1252")
        << QStringList{u"A"_s, u"\u0100"_s, u"B"_s} << 1 << qsizetype(1);
    // Both vehicles exist, but no line can take code 4, so the first position is reported.
    QTest::newRow("code above 3") << QStringList{u"A"_s, u"B"_s} << 4 << qsizetype(0);
}

void TestVehicleFiles::vehicle_missing_writes_nothing() {
    QFETCH(QStringList, ids);
    QFETCH(int, code);
    QFETCH(qsizetype, missing);

    const QString file = path(u"WDVehicles_Stat_1.dat"_s);
    const QByteArray content = several_vehicles("0", "0", "0", "0", "\n");
    QVERIFY(write_file(file, content));
    QVERIFY(set_mtime_long_ago(file));
    count_replacements();

    // One missing vehicle stops the update for the others too: A must keep its 0 even where its ID
    // comes before the missing one.
    const VehiclesUpdate update = update_vehicles_file(file, ids, code);
    QCOMPARE(update.outcome.fault, FileFault::no_vehicle_line);
    QCOMPARE(update.outcome.file, file);
    QCOMPARE(update.missing, missing);
    QCOMPARE(read_file(file), content);
    QCOMPARE(mtime(file), long_ago);
    QVERIFY(replacements.isEmpty());
    QCOMPARE(entries(dir->path()), QStringList{u"WDVehicles_Stat_1.dat"_s});
}

// Taking a move back: the vehicles moved into the display case go back to the
// layout, but not one that another program has given another code since.
void TestVehicleFiles::only_vehicles_still_where_moved_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QList<qsizetype>>("moved_on");

    QTest::newRow("both still where moved")
        << several_vehicles("1", "1", "0", "0") << several_vehicles("0", "0", "0", "0")
        << QList<qsizetype>{};
    // A goes from 1 to 0. B is already at 0, so it is not where it had been moved, and its
    // position 1 is reported.
    QTest::newRow("one moved back since")
        << several_vehicles("1", "0", "0", "0") << several_vehicles("0", "0", "0", "0")
        << QList<qsizetype>{1};
    QTest::newRow("both moved back since: nothing written")
        << several_vehicles("0", "0", "1", "1") << several_vehicles("0", "0", "1", "1")
        << QList<qsizetype>{0, 1};
}

void TestVehicleFiles::only_vehicles_still_where_moved() {
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, expected);
    QFETCH(QList<qsizetype>, moved_on);

    const QString file = path(u"WDVehicles_Stat_1.dat"_s);
    QVERIFY(write_file(file, content));
    QVERIFY(set_mtime_long_ago(file));
    count_replacements();

    const VehiclesUpdate update = update_vehicles_file(file, {u"A"_s, u"B"_s}, 0, 1);
    // Sets code 0, but just for vehicles that still have code 1. Those with another code are
    // listed in moved_on and do not make the update fail.
    QVERIFY2(update.outcome.ok(), qPrintable(update.outcome.detail));
    QCOMPARE(update.moved_on, moved_on);
    QCOMPARE(read_file(file), expected);
    // With two vehicles asked for, the file is replaced unless both have moved on.
    QCOMPARE(replacements.value(file), moved_on.size() < 2 ? 1 : 0);
    // A vehicle with no line of its own still leaves the file unwritten.
    const VehiclesUpdate missing = update_vehicles_file(file, {u"A"_s, u"X"_s}, 0, 1);
    // A is at 0 in every row by now, so it would merely be listed as moved on; the absent X turns
    // the result into a failure.
    QCOMPARE(missing.outcome.fault, FileFault::no_vehicle_line);
    QCOMPARE(missing.missing, qsizetype(1));
    QCOMPARE(read_file(file), expected);
}

void TestVehicleFiles::replace_file_writes_bytes_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("new file") << QByteArray() << false << QByteArrayLiteral("7\tA\t1\r\n");
    // The bytes must arrive unchanged: a zero byte does not end them, and the lone CR at the end
    // is not made into CR LF as an update of a vehicle would do.
    QTest::newRow("longer content")
        << QByteArrayLiteral("7") << true << QByteArrayLiteral("\x00\x81\xff\r\n\r");
    // Nothing of the longer old content may remain after the new byte.
    QTest::newRow("shorter content")
        << QByteArrayLiteral("7\tA\t1\r\n8\tB\t2\r\n") << true << QByteArrayLiteral("8");
    QTest::newRow("empty content") << QByteArrayLiteral("7\tA\t1\r\n") << true << QByteArray();
}

void TestVehicleFiles::replace_file_writes_bytes() {
    QFETCH(QByteArray, before);
    QFETCH(bool, exists);
    QFETCH(QByteArray, bytes);

    const QString file = path(u"WDVehicles_Stat_1.dat"_s);
    // A new file starts with nothing on disk; its row's before is then not used.
    if (exists)
        QVERIFY(write_file(file, before));
    QVERIFY(replace_file(file, bytes).ok());
    QCOMPARE(read_file(file), bytes);
    QCOMPARE(entries(dir->path()), QStringList{u"WDVehicles_Stat_1.dat"_s});
}

void TestVehicleFiles::replace_file_fails_data() {
    QTest::addColumn<QString>("name");

    QTest::newRow("missing folder") << u"missing/WDVehicles_Stat_1.dat"_s;
    QTest::newRow("a folder") << u"folder"_s;
    // The file written below stands where the path needs a folder.
    QTest::newRow("a file as folder") << u"WDVehicles_Stat_1.dat/x"_s;
}

void TestVehicleFiles::replace_file_fails() {
    QFETCH(QString, name);

    const QByteArray content = QByteArrayLiteral("7\tA\t0\r\n");
    QVERIFY(write_file(path(u"WDVehicles_Stat_1.dat"_s), content));
    QVERIFY(QDir(dir->path()).mkdir(u"folder"_s));

    QVERIFY(!replace_file(path(name), QByteArrayLiteral("8\tB\t1\r\n")).ok());
    // Neither the missing folder nor a temporary file may be left after the attempt.
    QCOMPARE(entries(dir->path()), (QStringList{u"WDVehicles_Stat_1.dat"_s, u"folder"_s}));
    QCOMPARE(read_file(path(u"WDVehicles_Stat_1.dat"_s)), content);
    QVERIFY(entries(path(u"folder"_s)).isEmpty());
}

void TestVehicleFiles::replace_file_leaves_special_files() {
    // A pipe, like a device, is no file to replace: replaced through a link, the
    // node itself would become a regular file (as root even /dev/zero).
    const QString pipe = path(u"pipe"_s);
    QProcess mkfifo;
    mkfifo.start(u"mkfifo"_s, {pipe});
    // The program may be absent, in which case it never finishes and the exit code is not looked
    // at. The test is then skipped, not failed.
    if (!mkfifo.waitForFinished() || mkfifo.exitCode() != 0)
        QSKIP("mkfifo makes no pipe here");
    // The link has a vehicle file's name, so refusing it depends on what it leads to.
    const QString link = path(u"WDVehicles_Stat_1.dat"_s);
    QVERIFY(QFile::link(pipe, link));

    // Both functions must look at the kind of file before opening it: opening a pipe for reading
    // waits until something opens it for writing, which would hang the test.
    for (const QString &target : {pipe, link}) {
        QCOMPARE(replace_file(target, QByteArrayLiteral("hello")).fault, FileFault::not_a_file);
        QCOMPARE(update_row_file(RowKey{target, u"7"_s}, 1).fault, FileFault::not_a_file);
    }
    // Existing without being a regular file means that the node is still the pipe; the link must
    // also still lead to it.
    QVERIFY(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
    QCOMPARE(QFileInfo(link).symLinkTarget(), pipe);
    QCOMPARE(entries(dir->path()), (QStringList{u"WDVehicles_Stat_1.dat"_s, u"pipe"_s}));
}

QTEST_GUILESS_MAIN(TestVehicleFiles)
#include "test_vehicle_files.moc"
