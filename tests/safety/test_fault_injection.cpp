// Every system call of a move that can fail, failed once: strace makes the n-th
// call of one kind fail (ENOSPC, EIO, EFBIG) or kills the process there, for
// every call of the kinds below that a move makes, from the first opening of the
// vehicle file to the rename that puts the new content in its place. And a file
// with an unreadable spot, as on a damaged disk, whose every reading gets only
// its start before an error: a library preloaded into the move plays the disk.

#include "fault_names.h"
#include "file_bytes.h"
#include "safety_fixture.h"
#include "vehicle_files.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The kinds of calls a move is made of: opening, reading, writing, flushing,
// giving the temporary file the old file's mode and owner, naming it, closing and
// renaming. (The lookups in between, stat and access, only decide whether to go on.)
const QStringList swept_calls = {
    u"openat"_s, u"read"_s,  u"write"_s,  u"fchmod"_s,   u"fchown"_s,    u"fsync"_s, u"fdatasync"_s,
    u"linkat"_s, u"close"_s, u"rename"_s, u"renameat"_s, u"renameat2"_s, u"unlink"_s};

const QStringList faults = {u"error=ENOSPC"_s, u"error=EIO"_s, u"error=EFBIG"_s,
                            u"signal=SIGKILL"_s};

struct Call {
    QString name;
    int nth = 0; // 1 for the first call of this name in the whole run
};

QString call_name(const QString &strace_line) {
    static const QRegularExpression name(u"^([a-z0-9_]+)\\("_s);
    return name.match(strace_line).captured(1);
}

// Whether the traced call names the folder or something in it.
bool on_folder(const QString &strace_line, const QString &folder) {
    return strace_line.contains(folder + u'/') || strace_line.contains(folder + u'"');
}

// The calls of a traced run (strace -y, which names the file behind each
// descriptor) that make the move of `file`: from its first opening to the last
// rename, on its folder. Calls on anything else, such as the pipe through which
// the sanitizers probe memory, are no part of the move.
QList<Call> move_calls(const QStringList &strace_lines, const QString &file) {
    const QString folder = QFileInfo(file).path();
    QHash<QString, int> seen;
    QList<Call> calls;
    qsizetype last_rename = -1;
    bool started = false;
    for (const QString &line : strace_lines) {
        const QString name = call_name(line);
        if (name.isEmpty())
            continue;
        const int nth = ++seen[name];
        started = started || (name == u"openat" && line.contains(u"\""_s + file + u"\""_s));
        if (!started || !on_folder(line, folder))
            continue;
        calls.append({name, nth});
        if (name.startsWith(u"rename"))
            last_rename = calls.size();
    }
    return calls.first(std::max<qsizetype>(last_rename, 0));
}

// The environment with one more AddressSanitizer option, for the sanitizer build.
QProcessEnvironment with_asan_option(QProcessEnvironment environment, const QString &option) {
    const QString asan = environment.value(u"ASAN_OPTIONS"_s);
    environment.insert(u"ASAN_OPTIONS"_s, asan.isEmpty() ? option : asan + u':' + option);
    return environment;
}

QProcessEnvironment traced_environment() {
    // LeakSanitizer needs ptrace itself and cannot run under strace.
    return with_asan_option(QProcessEnvironment::systemEnvironment(), u"detect_leaks=0"_s);
}

// rewrite_once with the file unreadable from byte `spot` on. The sanitizer
// runtime lets itself be loaded after the preloaded library.
QProcessEnvironment damaged_disk_environment(const QString &file, qint64 spot) {
    QProcessEnvironment environment =
        with_asan_option(QProcessEnvironment::systemEnvironment(), u"verify_asan_link_order=0"_s);
    environment.insert(u"LD_PRELOAD"_s, QStringLiteral(UNREADABLE_SPOT_LIBRARY));
    environment.insert(u"VITRINE_UNREADABLE_FILE"_s, file);
    environment.insert(u"VITRINE_UNREADABLE_AT"_s, QString::number(spot));
    return environment;
}

QStringList strace_lines(const QString &log) {
    return QString::fromLocal8Bit(read_bytes(log)).split(u'\n', Qt::SkipEmptyParts);
}

// The vehicle file's state: as before the move, as after it, or neither.
QString state_of(const QByteArray &content) {
    if (content == sample_file(0))
        return u"old"_s;
    if (content == sample_file(1))
        return u"new"_s;
    return u"damaged"_s;
}

// How a run ended, for the summary.
QString ending_of(const ToolRun &run, const QStringList &left_behind) {
    if (run.killed)
        return left_behind.isEmpty() ? u"killed"_s : u"killed, its temporary file left"_s;
    return run.exit_code == 0 ? u"reported done"_s : u"reported failed"_s;
}

} // namespace

class TestFaultInjection : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void fault_keeps_file_data();
    void fault_keeps_file();
    void unreadable_spot_keeps_file_data();
    void unreadable_spot_keeps_file();

private:
    QString vehicles_dir() const { return dir->filePath(u"Vehicles"_s); }
    QString vehicle_file() const { return QDir(vehicles_dir()).filePath(sample_name); }

    QString no_strace; // why strace cannot inject faults here, when it cannot
    std::unique_ptr<QTemporaryDir> dir;
    QHash<QString, int> outcomes; // for the summary: how each kind of fault ended
};

void TestFaultInjection::initTestCase() {
    if (const QString missing = missing_tool({u"strace"_s}); !missing.isEmpty()) {
        no_strace = u"%1 is not installed: no faults to inject"_s.arg(missing);
        return;
    }
    const ToolRun probe = run_tool(u"strace"_s, {u"-qq"_s, u"-o"_s, u"/dev/null"_s, u"true"_s});
    if (!probe.started || probe.exit_code != 0)
        no_strace = u"strace cannot trace here (ptrace not permitted?): "_s +
                    QString::fromLocal8Bit(probe.output);
}

void TestFaultInjection::init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    QVERIFY(QDir(dir->path()).mkdir(u"Vehicles"_s));
    QVERIFY(write_bytes(vehicle_file(), sample_file(0)));
}

void TestFaultInjection::cleanup() {
    dir.reset();
}

void TestFaultInjection::cleanupTestCase() {
    if (outcomes.isEmpty())
        return;
    QStringList summary;
    for (auto it = outcomes.cbegin(); it != outcomes.cend(); ++it)
        summary.append(u"%1: %2"_s.arg(it.key()).arg(it.value()));
    summary.sort();
    qInfo("Faults injected, by outcome:\n  %s", qPrintable(summary.join(u"\n  "_s)));
}

void TestFaultInjection::fault_keeps_file_data() {
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("nth");
    QTest::addColumn<QString>("fault");
    // The new bytes are lost when their write fails, and may be lost on a crash
    // when the first flush of them to disk fails: the move must then fail. (A
    // flush after that first one finds nothing left to lose.)
    QTest::addColumn<bool>("must_fail");

    if (!no_strace.isEmpty())
        QSKIP(qPrintable(no_strace));
    // One clean traced move shows which calls a move makes, and which of each kind they are.
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(dir->path()).mkdir(u"Vehicles"_s));
    QVERIFY(write_bytes(vehicle_file(), sample_file(0)));
    const QString log = dir->filePath(u"strace.log"_s);
    const ToolRun clean =
        run_tool(u"strace"_s,
                 {u"-y"_s, u"-qq"_s, u"-o"_s, log, u"-e"_s, u"trace="_s + swept_calls.join(u','),
                  rewrite_once_path(), vehicle_file(), sample_id, u"1"_s},
                 traced_environment());
    QVERIFY2(clean.started && !clean.killed && clean.exit_code == 0, clean.output.constData());
    QCOMPARE(read_bytes(vehicle_file()), sample_file(1));
    const QList<Call> calls = move_calls(strace_lines(log), vehicle_file());
    dir.reset();
    QVERIFY2(!calls.isEmpty(), "the traced move made none of the swept calls");

    bool flushed = false;
    for (const Call &call : calls) {
        const bool flush = call.name == u"fsync" || call.name == u"fdatasync";
        const bool must_fail = call.name == u"write" || (flush && !flushed);
        flushed = flushed || flush;
        for (const QString &fault : faults) {
            QTest::addRow("%s #%d %s", qPrintable(call.name), call.nth, qPrintable(fault))
                << call.name << call.nth << fault << must_fail;
        }
    }
}

void TestFaultInjection::fault_keeps_file() {
    QFETCH(QString, call);
    QFETCH(int, nth);
    QFETCH(QString, fault);
    QFETCH(bool, must_fail);

    const QString log = dir->filePath(u"strace.log"_s);
    const ToolRun run = run_tool(u"strace"_s,
                                 {u"-y"_s, u"-qq"_s, u"-o"_s, log, u"-e"_s, u"trace="_s + call,
                                  u"-e"_s, u"inject=%1:%2:when=%3"_s.arg(call, fault).arg(nth),
                                  rewrite_once_path(), vehicle_file(), sample_id, u"1"_s},
                                 traced_environment());
    QVERIFY(run.started);

    // The fault reached the call it was meant for: the n-th line of the trace,
    // a call on the vehicle file's folder.
    const QStringList traced = strace_lines(log);
    QVERIFY2(traced.size() >= nth, qPrintable(traced.join(u'\n')));
    const QString hit = traced[nth - 1];
    const bool killed = fault.startsWith(u"signal");
    QVERIFY2(killed ? hit.endsWith(u"= ?"_s) : hit.endsWith(u"(INJECTED)"_s), qPrintable(hit));
    QVERIFY2(on_folder(hit, vehicles_dir()), qPrintable(hit));

    const QString state = state_of(read_bytes(vehicle_file()));
    QStringList left = entries(vehicles_dir());
    left.removeOne(sample_name);
    if (killed) {
        // Killed, the program could not report; the file is old or new, and the
        // most it can leave is its temporary file, with the new content or the
        // start of it. (Where the system gives unnamed temporary files, as Linux
        // does on most file systems, it gets its name only when complete.)
        QVERIFY2(run.killed, run.output.constData());
        QVERIFY2(state != u"damaged", qPrintable(call));
        QVERIFY2(left.size() <= 1, qPrintable(left.join(u' ')));
        for (const QString &name : std::as_const(left)) {
            QVERIFY2(QRegularExpression(u"^\\Q%1\\E\\.[A-Za-z0-9]{6}$"_s.arg(sample_name))
                         .match(name)
                         .hasMatch(),
                     qPrintable(name));
            const QByteArray content = read_bytes(QDir(vehicles_dir()).filePath(name));
            QVERIFY2(sample_file(1).startsWith(content), content.constData());
        }
    } else {
        // What the program reported is what the file holds, and nothing is left behind.
        QVERIFY2(!run.killed, run.output.constData());
        const QString reported_state = run.exit_code == 0   ? u"new"_s
                                       : run.exit_code == 1 ? u"old"_s
                                                            : u"exit code %1"_s.arg(run.exit_code);
        QCOMPARE(state, reported_state);
        QCOMPARE(left, QStringList());
        if (must_fail)
            QVERIFY2(state == u"old", "the move went ahead with its new bytes lost");
    }
    outcomes[u"%1 on %2: file %3, %4"_s.arg(fault, call, state, ending_of(run, left))]++;

    // The fault did not spoil the next move, one that writes the file again.
    const int next_code = state == u"new" ? 0 : 1;
    QCOMPARE(update_row_file(RowKey{vehicle_file(), sample_id}, next_code).fault, FileFault::none);
    QCOMPARE(read_bytes(vehicle_file()), sample_file(next_code));
}

void TestFaultInjection::unreadable_spot_keeps_file_data() {
    QTest::addColumn<qint64>("spot"); // the first byte that cannot be read
    QTest::addColumn<bool>("moves");

    const QByteArray file = sample_file(0);
    const qint64 header = file.indexOf('\n') + 1;
    const qint64 vehicle_line_end = file.indexOf('\n', header) + 1;
    QTest::newRow("in the header line") << qint64(5) << false;
    QTest::newRow("where the vehicle's line begins") << header << false;
    QTest::newRow("in the vehicle's line") << header + 10 << false;
    // What was read holds the vehicle's whole line: its rewrite would cut off the rest.
    QTest::newRow("after the vehicle's line") << vehicle_line_end << false;
    QTest::newRow("at the last byte") << qint64(file.size() - 1) << false;
    // Only the read that would find the end fails: every byte was read.
    QTest::newRow("past the end") << qint64(file.size()) << true;
}

void TestFaultInjection::unreadable_spot_keeps_file() {
    QFETCH(qint64, spot);
    QFETCH(bool, moves);

    if (QStringLiteral(UNREADABLE_SPOT_LIBRARY).isEmpty())
        QSKIP("The unreadable spot is a library preloaded into the move, which Linux alone does");
    const ToolRun run = run_tool(rewrite_once_path(), {vehicle_file(), sample_id, u"1"_s},
                                 damaged_disk_environment(vehicle_file(), spot));
    QVERIFY2(run.started && !run.killed, run.output.constData());

    QCOMPARE(read_bytes(vehicle_file()), moves ? sample_file(1) : sample_file(0));
    QCOMPARE(entries(vehicles_dir()), QStringList{sample_name});
    QVERIFY2(run.exit_code == (moves ? 0 : 1), run.output.constData());
    if (!moves)
        QVERIFY2(run.output.startsWith("unreadable:"), run.output.constData());
}

QTEST_GUILESS_MAIN(TestFaultInjection)
#include "test_fault_injection.moc"
