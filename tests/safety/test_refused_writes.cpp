// Vehicle files that cannot be changed: a disk too full for the new content, a
// file or folder marked immutable, a read-only mount. The move must fail, and the
// file, its time and its folder must stay as they were. Each case runs the move
// in rewrite_once inside a mount namespace of its own (unshare -m), so that its
// mounts vanish with it; the cases need root, and those with chattr a file
// system that keeps the immutable flag. Where that is missing they are skipped.

#include "file_bytes.h"
#include "safety_fixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Run by sh inside the namespace with the folder of the vehicle file, a folder
// for the results and rewrite_once as $1 to $3. The vehicle file is in place
// when the case's own preparation ($4) runs; $5 undoes what must not outlive it.
const QString move_script = uR"sh(
set -eu
vehicles=$1 out=$2 rewrite_once=$3 file=$1/WDVehicles_Stat_1.dat
cp "$out/before" "$file"
eval "$4"
stat -c %y "$file" > "$out/time_before"
set +e
"$rewrite_once" "$file" 7 1
echo $? > "$out/exit"
set -e
stat -c %y "$file" > "$out/time_after"
ls -A "$vehicles" > "$out/listing"
cp "$file" "$out/after"
eval "$5"
)sh"_s;

} // namespace

class TestRefusedWrites : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void move_fails_and_keeps_file_data();
    void move_fails_and_keeps_file();

private:
    QString vehicles_dir() const { return dir->filePath(u"Vehicles"_s); }
    QString out_dir() const { return dir->filePath(u"out"_s); }

    bool can_mount = false;
    bool can_chattr = false;
    QString chattr_missing; // why chattr cannot be used, when it cannot
    std::unique_ptr<QTemporaryDir> dir;
};

void TestRefusedWrites::initTestCase() {
    if (!running_as_root())
        QSKIP("Needs root: mounts and the immutable flag are root's alone");
    if (const QString missing = missing_tool({u"unshare"_s, u"mount"_s, u"stat"_s, u"df"_s});
        !missing.isEmpty())
        QSKIP(qPrintable(missing + u" is not installed"_s));

    // The folders live in the test's working folder, on the build's own disk: the
    // system's temporary folder is often a tmpfs, which may not keep the immutable flag.
    QTemporaryDir probe(QDir::currentPath() + u"/probe-XXXXXX"_s);
    QVERIFY(probe.isValid());
    const ToolRun mount = run_tool(u"unshare"_s, {u"-m"_s, u"mount"_s, u"-t"_s, u"tmpfs"_s, u"-o"_s,
                                                  u"size=32k"_s, u"tmpfs"_s, probe.path()});
    can_mount = mount.started && mount.exit_code == 0;
    if (!can_mount)
        qWarning("Cannot mount in a namespace of its own: %s", mount.output.constData());

    const QString file = probe.filePath(u"flag"_s);
    QVERIFY(write_bytes(file, "x"));
    const ToolRun chattr = run_tool(u"chattr"_s, {u"+i"_s, file});
    can_chattr = chattr.started && chattr.exit_code == 0;
    if (can_chattr)
        QCOMPARE(run_tool(u"chattr"_s, {u"-i"_s, file}).exit_code, 0);
    else
        chattr_missing = chattr.started ? QString::fromLocal8Bit(chattr.output).trimmed()
                                        : u"chattr is not installed"_s;
}

void TestRefusedWrites::init() {
    dir = std::make_unique<QTemporaryDir>(QDir::currentPath() + u"/refused-XXXXXX"_s);
    QVERIFY(dir->isValid());
    QVERIFY(QDir(dir->path()).mkdir(u"Vehicles"_s));
    QVERIFY(QDir(dir->path()).mkdir(u"out"_s));
}

void TestRefusedWrites::cleanup() {
    // Whatever a failed case left immutable would keep its folder from going.
    if (can_chattr)
        run_tool(u"chattr"_s, {u"-i"_s, vehicles_dir(), vehicles_dir() + u'/' + sample_name});
    dir.reset();
}

void TestRefusedWrites::move_fails_and_keeps_file_data() {
    QTest::addColumn<QString>("prepare");
    QTest::addColumn<QString>("undo");
    QTest::addColumn<bool>("needs_chattr");
    QTest::addColumn<int>("more_vehicles");

    // 20 KB of vehicles on a 32 KB disk: the new content finds only 12 KB free.
    QTest::newRow("full disk") << uR"sh(mount -t tmpfs -o size=32k tmpfs "$vehicles"
               cp "$out/before" "$file"
               test "$(df --output=avail -B1 "$vehicles" | tail -n 1)" -lt "$(stat -c %s "$file")")sh"_s
                               << QString() << false << 150;
    QTest::newRow("immutable file")
        << uR"sh(chattr +i "$file")sh"_s << uR"sh(chattr -i "$file")sh"_s << true << 0;
    QTest::newRow("immutable folder")
        << uR"sh(chattr +i "$vehicles")sh"_s << uR"sh(chattr -i "$vehicles")sh"_s << true << 0;
    QTest::newRow("read-only mount") << uR"sh(mount --bind "$vehicles" "$vehicles"
               mount -o remount,bind,ro "$vehicles")sh"_s
                                     << QString() << false << 0;
}

void TestRefusedWrites::move_fails_and_keeps_file() {
    QFETCH(QString, prepare);
    QFETCH(QString, undo);
    QFETCH(bool, needs_chattr);
    QFETCH(int, more_vehicles);

    if (!can_mount)
        QSKIP("Mount namespaces are not available here");
    if (needs_chattr && !can_chattr)
        QSKIP(qPrintable(u"The immutable flag cannot be set here: "_s + chattr_missing));

    const QByteArray before = sample_file(0, more_vehicles);
    QVERIFY(write_bytes(out_dir() + u"/before"_s, before));
    const ToolRun run =
        run_tool(u"unshare"_s, {u"-m"_s, u"sh"_s, u"-c"_s, move_script, u"sh"_s, vehicles_dir(),
                                out_dir(), rewrite_once_path(), prepare, undo});
    QVERIFY2(run.started && !run.killed && run.exit_code == 0, run.output.constData());

    const QString out = out_dir() + u'/';
    QCOMPARE(read_bytes(out + u"exit"_s), QByteArray("1\n"));
    QCOMPARE(read_bytes(out + u"after"_s), before);
    QCOMPARE(read_bytes(out + u"time_after"_s), read_bytes(out + u"time_before"_s));
    QCOMPARE(read_bytes(out + u"listing"_s), sample_name.toUtf8() + '\n');
}

QTEST_GUILESS_MAIN(TestRefusedWrites)
#include "test_refused_writes.moc"
