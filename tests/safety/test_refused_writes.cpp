// Vehicle files that cannot be changed: a disk too full for the new content, a
// file or folder marked immutable, a folder where files can be made but not
// renamed or removed, a read-only mount, a folder the user may not write in. The
// move must fail with the cause, and the file, its time and its folder must stay
// as they were, but for the one temporary file that a folder which lets nothing
// be removed must keep. Each case runs the move in rewrite_once inside a mount
// namespace of its own (unshare -m), so that its mounts vanish with it; the cases
// need root, and those with chattr a file system that keeps the immutable flag.
// Where that is missing they are skipped.

#include "file_bytes.h"
#include "safety_fixture.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Run by sh inside the namespace with the folder of the vehicle file, a folder
// for the results and rewrite_once as $1 to $3. The vehicle file is in place
// when the case's own preparation ($4) runs; $5 undoes what must not outlive it;
// $6, when given, runs rewrite_once as another user.
const QString move_script = uR"sh(
set -eu
vehicles=$1 out=$2 rewrite_once=$3 run_as=$6 file=$1/WDVehicles_Stat_1.dat
cp "$out/before" "$file"
eval "$4"
stat -c %y "$file" > "$out/time_before"
set +e
$run_as "$rewrite_once" "$file" 7 1 2> "$out/said"
echo $? > "$out/exit"
set -e
stat -c %y "$file" > "$out/time_after"
ls -A "$vehicles" > "$out/listing"
cp "$file" "$out/after"
eval "$5"
)sh"_s;

// rewrite_once as the user nobody, who owns nothing here.
const QString as_nobody = u"setpriv --reuid=65534 --regid=65534 --clear-groups"_s;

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
    if (const QString missing =
            missing_tool({u"unshare"_s, u"mount"_s, u"stat"_s, u"df"_s, u"setpriv"_s});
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
        run_tool(u"chattr"_s, {u"-ia"_s, vehicles_dir(), vehicles_dir() + u'/' + sample_name});
    dir.reset();
}

void TestRefusedWrites::move_fails_and_keeps_file_data() {
    QTest::addColumn<QString>("prepare");
    QTest::addColumn<QString>("undo");
    QTest::addColumn<bool>("needs_chattr");
    QTest::addColumn<QString>("run_as");
    QTest::addColumn<int>("more_vehicles");
    QTest::addColumn<QByteArray>("fault"); // the name rewrite_once reports
    QTest::addColumn<int>("temporaries");  // how many temporary files may stay behind

    // 20 KB of vehicles on a 32 KB disk: the new content finds only 12 KB free.
    QTest::newRow("full disk") << uR"sh(mount -t tmpfs -o size=32k tmpfs "$vehicles"
               cp "$out/before" "$file"
               test "$(df --output=avail -B1 "$vehicles" | tail -n 1)" -lt "$(stat -c %s "$file")")sh"_s
                               << QString() << false << QString() << 150 << QByteArray("disk_full")
                               << 0;
    QTest::newRow("immutable file")
        << uR"sh(chattr +i "$file")sh"_s << uR"sh(chattr -i "$file")sh"_s << true << QString() << 0
        << QByteArray("access_denied") << 0;
    QTest::newRow("immutable folder")
        << uR"sh(chattr +i "$vehicles")sh"_s << uR"sh(chattr -i "$vehicles")sh"_s << true
        << QString() << 0 << QByteArray("access_denied") << 0;
    // The temporary file can be made but neither renamed over the file nor
    // removed: one is left, however often the move were tried.
    QTest::newRow("append-only folder")
        << uR"sh(chattr +a "$vehicles")sh"_s << uR"sh(chattr -a "$vehicles")sh"_s << true
        << QString() << 0 << QByteArray("write_failed") << 1;
    QTest::newRow("read-only mount")
        << uR"sh(mount --bind "$vehicles" "$vehicles"
               mount -o remount,bind,ro "$vehicles")sh"_s
        << QString() << false << QString() << 0 << QByteArray("access_denied") << 0;
    // No temporary file can be made, but the file itself could be written where it
    // stands, as QSaveFile's direct-write fallback would: a write cut off half-way
    // would then lose the file, so the move must fail instead.
    QTest::newRow("folder the user may not write in") << uR"sh(chmod 755 "$vehicles/.."
               chown 65534:65534 "$file"
               chmod 555 "$vehicles")sh"_s << uR"sh(chmod 755 "$vehicles")sh"_s
                                                      << false << as_nobody << 0
                                                      << QByteArray("access_denied") << 0;
}

void TestRefusedWrites::move_fails_and_keeps_file() {
    QFETCH(QString, prepare);
    QFETCH(QString, undo);
    QFETCH(bool, needs_chattr);
    QFETCH(QString, run_as);
    QFETCH(int, more_vehicles);
    QFETCH(QByteArray, fault);
    QFETCH(int, temporaries);

    if (!can_mount)
        QSKIP("Mount namespaces are not available here");
    if (needs_chattr && !can_chattr)
        QSKIP(qPrintable(u"The immutable flag cannot be set here: "_s + chattr_missing));
    if (!run_as.isEmpty()) {
        const ToolRun probe =
            run_tool(u"sh"_s, {u"-c"_s, run_as + u" test -x \"$0\""_s, rewrite_once_path()});
        if (!probe.started || probe.exit_code != 0)
            QSKIP("Another user cannot run rewrite_once from this build folder");
    }

    const QByteArray before = sample_file(0, more_vehicles);
    QVERIFY(write_bytes(out_dir() + u"/before"_s, before));
    const ToolRun run =
        run_tool(u"unshare"_s, {u"-m"_s, u"sh"_s, u"-c"_s, move_script, u"sh"_s, vehicles_dir(),
                                out_dir(), rewrite_once_path(), prepare, undo, run_as});
    QVERIFY2(run.started && !run.killed && run.exit_code == 0, run.output.constData());

    const QString out = out_dir() + u'/';
    const QByteArray said = read_bytes(out + u"said"_s);
    QCOMPARE(read_bytes(out + u"after"_s), before);
    QCOMPARE(read_bytes(out + u"time_after"_s), read_bytes(out + u"time_before"_s));
    QCOMPARE(read_bytes(out + u"exit"_s), QByteArray("1\n"));
    QCOMPARE(said.left(said.indexOf(':')), fault);

    QStringList left = QString::fromLocal8Bit(read_bytes(out + u"listing"_s)).split(u'\n');
    QVERIFY(left.removeOne(sample_name));
    left.removeAll(QString());
    QVERIFY2(left.size() <= temporaries, qPrintable(left.join(u' ')));
    const QRegularExpression temporary(u"^\\Q%1\\E\\.[A-Za-z0-9]{6}$"_s.arg(sample_name));
    for (const QString &name : std::as_const(left))
        QVERIFY2(temporary.match(name).hasMatch(), qPrintable(name));
}

QTEST_GUILESS_MAIN(TestRefusedWrites)
#include "test_refused_writes.moc"
