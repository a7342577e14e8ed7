// What a move keeps besides the bytes: the vehicle file's mode bits and owner, a
// symbolic link through which the file is reached, and the old content under a
// second hard link. Modes and owners are read and set with stat, chmod and chown;
// the cases that need root or those tools are skipped without them.

#include "fault_names.h"
#include "file_bytes.h"
#include "safety_fixture.h"
#include "vehicle_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The output of stat -c <format> for the path, without its line end.
QString stat_of(const QString &format, const QString &path) {
    const ToolRun run = run_tool(u"stat"_s, {u"-c"_s, format, path});
    return run.exit_code == 0 ? QString::fromLocal8Bit(run.output).trimmed() : u"<stat failed>"_s;
}

// Every entry under the folder, links not followed, as paths relative to it.
QStringList tree(const QString &dir) {
    QStringList paths;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(QDir(dir).relativeFilePath(it.next()));
    paths.sort();
    return paths;
}

bool run_ok(const QString &program, const QStringList &arguments) {
    const ToolRun run = run_tool(program, arguments);
    return run.started && !run.killed && run.exit_code == 0;
}

} // namespace

class TestFileMetadata : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void keeps_mode_bits_data();
    void keeps_mode_bits();
    void keeps_owner_data();
    void keeps_owner();
    void rewrites_through_links_data();
    void rewrites_through_links();
    void rewrites_through_a_link_in_a_linked_folder();
    void second_hard_link_keeps_old_content();

private:
    QString path(const QString &name) const { return dir->filePath(name); }

    bool root = false;
    std::unique_ptr<QTemporaryDir> dir;
};

void TestFileMetadata::initTestCase() {
    root = running_as_root();
}

void TestFileMetadata::init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

void TestFileMetadata::cleanup() {
    dir.reset();
}

void TestFileMetadata::keeps_mode_bits_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("needs_root");

    QTest::newRow("everyone reads") << u"644"_s << false;
    QTest::newRow("owner only") << u"600"_s << false;
    QTest::newRow("group writes") << u"664"_s << false;
    QTest::newRow("others read, group not") << u"604"_s << false;
    QTest::newRow("executable") << u"755"_s << false;
    QTest::newRow("set-group-ID") << u"2664"_s << false;
    // Only root may replace a file its owner may not write; it must stay so.
    QTest::newRow("read-only") << u"444"_s << true;
    QTest::newRow("owner may not read") << u"244"_s << true;
}

void TestFileMetadata::keeps_mode_bits() {
    QFETCH(QString, mode);
    QFETCH(bool, needs_root);

    if (const QString missing = missing_tool({u"chmod"_s, u"stat"_s}); !missing.isEmpty())
        QSKIP(qPrintable(missing + u" is not installed"_s));
    if (needs_root && !root)
        QSKIP("Only root replaces a file that its owner may not write");
    const QString file = path(sample_name);
    QVERIFY(write_bytes(file, sample_file(0)));
    QVERIFY(run_ok(u"chmod"_s, {mode, file}));
    QCOMPARE(stat_of(u"%a"_s, file), mode);

    QCOMPARE(update_row_file(RowKey{file, sample_id}, 1).fault, FileFault::none);
    QCOMPARE(read_bytes(file), sample_file(1));
    QCOMPARE(stat_of(u"%a"_s, file), mode);
}

void TestFileMetadata::keeps_owner_data() {
    QTest::addColumn<QString>("owner");

    QTest::newRow("another user and group") << u"12345:12346"_s;
    QTest::newRow("another group") << u"0:12346"_s;
}

void TestFileMetadata::keeps_owner() {
    QFETCH(QString, owner);

    if (!root)
        QSKIP("Only root gives a file to another user");
    if (const QString missing = missing_tool({u"chown"_s, u"stat"_s}); !missing.isEmpty())
        QSKIP(qPrintable(missing + u" is not installed"_s));
    const QString file = path(sample_name);
    QVERIFY(write_bytes(file, sample_file(0)));
    QVERIFY(run_ok(u"chown"_s, {owner, file}));
    QCOMPARE(stat_of(u"%u:%g"_s, file), owner);

    QCOMPARE(update_row_file(RowKey{file, sample_id}, 1).fault, FileFault::none);
    QCOMPARE(read_bytes(file), sample_file(1));
    QCOMPARE(stat_of(u"%u:%g"_s, file), owner);
}

void TestFileMetadata::rewrites_through_links_data() {
    QTest::addColumn<QString>("target");    // the file with the content
    QTest::addColumn<QStringList>("links"); // the first is the row's file; each names the next
    QTest::addColumn<QStringList>(
        "pointing"); // what each link holds, "<absolute>" for the target's path

    QTest::newRow("absolute link beside the file")
        << u"Vehicles/real.dat"_s << QStringList{u"Vehicles/"_s + sample_name}
        << QStringList{u"<absolute>"_s};
    QTest::newRow("relative link into another folder")
        << u"elsewhere/real.dat"_s << QStringList{u"Vehicles/"_s + sample_name}
        << QStringList{u"../elsewhere/real.dat"_s};
    QTest::newRow("link to a link")
        << u"elsewhere/real.dat"_s << QStringList{u"Vehicles/"_s + sample_name, u"middle.dat"_s}
        << QStringList{u"../middle.dat"_s, u"elsewhere/real.dat"_s};
}

void TestFileMetadata::rewrites_through_links() {
    QFETCH(QString, target);
    QFETCH(QStringList, links);
    QFETCH(QStringList, pointing);

    QVERIFY(QDir(dir->path()).mkpath(u"Vehicles"_s));
    QVERIFY(QDir(dir->path()).mkpath(u"elsewhere"_s));
    QVERIFY(write_bytes(path(target), sample_file(0)));
    for (qsizetype i = 0; i < links.size(); ++i) {
        const QString named = pointing[i] == u"<absolute>" ? path(target) : pointing[i];
        QVERIFY(QFile::link(named, path(links[i])));
    }
    if (!QFileInfo(path(links[0])).isSymbolicLink())
        QSKIP("QFile::link makes a shortcut here, not a file-system link");
    const QStringList before = tree(dir->path());

    QCOMPARE(update_row_file(RowKey{path(links[0]), sample_id}, 1).fault, FileFault::none);
    QCOMPARE(read_bytes(path(target)), sample_file(1));
    QVERIFY(!QFileInfo(path(target)).isSymLink());
    for (qsizetype i = 0; i < links.size(); ++i) {
        QVERIFY2(QFileInfo(path(links[i])).isSymLink(), qPrintable(links[i]));
        const QString next = i + 1 < links.size() ? path(links[i + 1]) : path(target);
        QCOMPARE(QFile::symLinkTarget(path(links[i])), QFileInfo(next).absoluteFilePath());
    }
    // No temporary file left, beside the link or beside the target.
    QCOMPARE(tree(dir->path()), before);
}

// The project's folder is a link, and the file in it a relative link that climbs
// out of the folder the folder link points to: "../store" is beside that folder,
// not beside the link. Worked out from the link's own path, the replacement
// wrote a file of that name beside the link and left the vehicle file as it was.
void TestFileMetadata::rewrites_through_a_link_in_a_linked_folder() {
    const QByteArray unrelated = "another program's file\r\n";
    QVERIFY(QDir(dir->path()).mkpath(u"real/Vehicles"_s));
    QVERIFY(QDir(dir->path()).mkpath(u"real/store"_s));
    QVERIFY(QDir(dir->path()).mkpath(u"project/store"_s));
    QVERIFY(write_bytes(path(u"real/store/vehicles.dat"_s), sample_file(0)));
    QVERIFY(write_bytes(path(u"project/store/vehicles.dat"_s), unrelated));
    QVERIFY(QFile::link(u"../store/vehicles.dat"_s, path(u"real/Vehicles/"_s + sample_name)));
    QVERIFY(QFile::link(path(u"real/Vehicles"_s), path(u"project/Vehicles"_s)));
    if (!QFileInfo(path(u"project/Vehicles"_s)).isSymbolicLink())
        QSKIP("QFile::link makes a shortcut here, not a file-system link");
    const QStringList before = tree(dir->path());

    const QString file = path(u"project/Vehicles/"_s + sample_name);
    QCOMPARE(update_row_file(RowKey{file, sample_id}, 1).fault, FileFault::none);
    QCOMPARE(read_bytes(path(u"real/store/vehicles.dat"_s)), sample_file(1));
    QCOMPARE(read_bytes(path(u"project/store/vehicles.dat"_s)), unrelated);
    QVERIFY(QFileInfo(path(u"real/Vehicles/"_s + sample_name)).isSymLink());
    QCOMPARE(tree(dir->path()), before);
}

void TestFileMetadata::second_hard_link_keeps_old_content() {
    // The move replaces the file under the name the lists know, as a new file:
    // another name for the old file (a backup made with hard links, say) keeps
    // the old content untouched rather than changing with it.
    if (const QString missing = missing_tool({u"ln"_s}); !missing.isEmpty())
        QSKIP("ln is not installed");
    const QString file = path(sample_name);
    const QString second = path(u"backup.dat"_s);
    QVERIFY(write_bytes(file, sample_file(0)));
    QVERIFY(run_ok(u"ln"_s, {file, second}));

    QCOMPARE(update_row_file(RowKey{file, sample_id}, 1).fault, FileFault::none);
    QCOMPARE(read_bytes(file), sample_file(1));
    QCOMPARE(read_bytes(second), sample_file(0));
    QCOMPARE(entries(dir->path()), (QStringList{sample_name, u"backup.dat"_s}));
}

QTEST_GUILESS_MAIN(TestFileMetadata)
#include "test_file_metadata.moc"
