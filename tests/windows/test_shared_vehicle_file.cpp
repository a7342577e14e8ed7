// A vehicle file that another program holds open, or that is read-only: moving
// its vehicle fails and leaves the file byte for byte as it was, with no temporary
// file beside it. A file let go of while the move still waits is rewritten. A
// replacement that took the file away and failed never loses the new content.

#include "app_state.h"
#include "file_bytes.h"
#include "list_reading.h"
#include "safe_replace_seam.h"
#include "test_window.h"
#include "vehicle_files.h"
#include "vehicle_fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QOperatingSystemVersion>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QTreeView>
#include <memory>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace Qt::StringLiterals;

namespace {

enum class Obstacle { held_open, read_only };

// Windows opens files without delete sharing, so a file open elsewhere cannot be
// replaced; POSIX replaces it regardless.
bool open_files_block_replacing() {
    return QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows;
}

constexpr QFile::Permissions read_only =
    QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;

QStringList entries(const QString &dir) {
    return QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A folder, not empty, held open without delete sharing: nothing moves it away or
// replaces it while it is held.
struct HeldFolder {
#ifdef Q_OS_WIN
    HANDLE handle = INVALID_HANDLE_VALUE;

    explicit HeldFolder(const QString &path) {
        QDir().mkpath(path + u"/inside"_s);
        handle =
            CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()),
                        FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    }
    ~HeldFolder() {
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    }
    bool held() const {
        return handle != INVALID_HANDLE_VALUE;
    }
#else
    explicit HeldFolder(const QString &) {}
    bool held() const {
        return false;
    }
#endif
};

} // namespace

Q_DECLARE_METATYPE(Obstacle)

class TestSharedVehicleFile : public QObject {
    Q_OBJECT

private slots:
    void init();

    void blocked_file_stays_as_it_was_data();
    void blocked_file_stays_as_it_was();
    void held_file_fails_as_in_use();
    void file_let_go_while_waiting_is_rewritten();
    void file_taken_away_keeps_its_new_content_data();
    void file_taken_away_keeps_its_new_content();

private:
    QString project() const { return folders->work.filePath(u"Bane"_s); }
    QString vehicles() const { return project() + u"/Vehicles"_s; }
    QString file() const { return vehicles() + u"/WDVehicles_Stat_1.dat"_s; }
    // Clicks the layout list's first row, E10, and the arrow to the display case.
    static void move_e10_right(TestWindow &window);

    std::unique_ptr<TestFolders> folders;
    QByteArray before; // the vehicle file as written
    QByteArray after;  // the vehicle file with E10 in the display case
};

void TestSharedVehicleFile::init() {
    folders = std::make_unique<TestFolders>();
    QVERIFY(folders->isValid());
    // Code page 1252 bytes in a name, which a rewrite must pass through untouched.
    const QByteArray v200 =
        vehicle_line(u"V200"_s, u"0"_s).replace("f1-V200", "Lok \xc6r\xf8 \x80");
    QVERIFY(write_vehicle_file(project(), u"WDVehicles_Stat_1.dat"_s,
                               {vehicle_line(u"E10"_s, u"0"_s), v200}));
    before = read_bytes(file());
    after = QByteArray(before).replace("E10\tf1-E10\t0\t", "E10\tf1-E10\t1\t");
    QVERIFY(after != before);
}

void TestSharedVehicleFile::move_e10_right(TestWindow &window) {
    click_row(window.app.lists.left_tree, 0);
    click_and_move(window.app, window.app.btn_right);
}

void TestSharedVehicleFile::blocked_file_stays_as_it_was_data() {
    QTest::addColumn<Obstacle>("obstacle");
    QTest::addColumn<QString>("cause");

    QTest::newRow("held open by another handle")
        << Obstacle::held_open
        << u"Filen bruges af et andet program. Windigipet holder den måske åben"_s;
    QTest::newRow("read-only")
        << Obstacle::read_only
        << u"Filen eller dens mappe er skrivebeskyttet, eller adgang nægtes."_s;
}

void TestSharedVehicleFile::blocked_file_stays_as_it_was() {
    QFETCH(Obstacle, obstacle);
    QFETCH(QString, cause);

    QFile holder(file());
    if (obstacle == Obstacle::held_open) {
        if (!open_files_block_replacing())
            QSKIP("an open file does not keep it from being replaced here");
        QVERIFY(holder.open(QIODevice::ReadOnly));
    } else {
        QVERIFY(QFile::setPermissions(file(), read_only));
        // As root, permission bits do not bind on Linux; the read-only attribute
        // of Windows binds everyone.
        if (QFileInfo(file()).isWritable() && !open_files_block_replacing())
            QSKIP("a read-only file stays writable for this user");
    }
    TestWindow window;
    QVERIFY(window.on_screen());
    window.choose(project());
    QCOMPARE(id_texts(window.app.lists.left_tree), indented({u"E10"_s, u"V200"_s}));

    move_e10_right(window);
    QCOMPARE(id_texts(window.app.lists.left_tree), indented({u"E10"_s, u"V200"_s}));
    QCOMPARE(id_texts(window.app.lists.right_tree), QStringList());
    QCOMPARE(read_bytes(file()), before);
    QCOMPARE(entries(vehicles()), QStringList{u"WDVehicles_Stat_1.dat"_s});
    QCOMPARE(window.notices.size(), 1);
    QVERIFY2(window.notices[0].contains(cause), qPrintable(window.notices[0]));

    // Nothing else stood in the way: once the file is free, the same move succeeds.
    holder.close();
    QVERIFY(QFile::setPermissions(file(), read_only | QFile::WriteOwner | QFile::WriteUser));
    move_e10_right(window);
    QCOMPARE(id_texts(window.app.lists.left_tree), indented({u"V200"_s}));
    QCOMPARE(id_texts(window.app.lists.right_tree), indented({u"E10"_s}));
    QCOMPARE(read_bytes(file()), after);
    QCOMPARE(entries(vehicles()), QStringList{u"WDVehicles_Stat_1.dat"_s});
}

void TestSharedVehicleFile::held_file_fails_as_in_use() {
    if (!open_files_block_replacing())
        QSKIP("an open file does not keep it from being replaced here");
    QFile holder(file());
    QVERIFY(holder.open(QIODevice::ReadOnly));

    const FileOutcome outcome = update_row_file(RowKey{file(), u"E10"_s}, 1);
    QCOMPARE(outcome.fault, FileFault::in_use);
    QCOMPARE(read_bytes(file()), before);
    QCOMPARE(entries(vehicles()), QStringList{u"WDVehicles_Stat_1.dat"_s});
}

void TestSharedVehicleFile::file_let_go_while_waiting_is_rewritten() {
    TestWindow window;
    QVERIFY(window.on_screen());
    window.choose(project());

    // Another program holds the file for a tenth of a second, well within the
    // move's wait, from a thread of its own since the move blocks this one.
    QSemaphore held;
    bool opened = false;
    std::unique_ptr<QThread> other_program(QThread::create([&] {
        QFile holder(file());
        opened = holder.open(QIODevice::ReadOnly);
        held.release();
        QThread::msleep(100);
    }));
    other_program->start();
    held.acquire();
    QVERIFY(opened);

    move_e10_right(window);
    QVERIFY(other_program->wait());
    QCOMPARE(id_texts(window.app.lists.left_tree), indented({u"V200"_s}));
    QCOMPARE(id_texts(window.app.lists.right_tree), indented({u"E10"_s}));
    QCOMPARE(read_bytes(file()), after);
    QCOMPARE(entries(vehicles()), QStringList{u"WDVehicles_Stat_1.dat"_s});
}

void TestSharedVehicleFile::file_taken_away_keeps_its_new_content_data() {
    QTest::addColumn<int>("held_ms");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("moved");
    QTest::newRow("new file let go of within the wait") << 150 << false << true;
    QTest::newRow("new file held beyond the wait") << 2500 << false << false;
    QTest::newRow("a folder held in the file's place") << 0 << true << false;
}

// ReplaceFileW may fail after it took the old file away, leaving the new content
// in the temporary file alone: as when a virus scanner holds the new file.
void TestSharedVehicleFile::file_taken_away_keeps_its_new_content() {
    QFETCH(int, held_ms);
    QFETCH(bool, folder);
    QFETCH(bool, moved);
    if (!open_files_block_replacing())
        QSKIP("only Windows takes a file away in a replacement that fails");
    TestWindow window;
    QVERIFY(window.on_screen());
    window.choose(project());

    QString temporary;
    QSemaphore held;
    std::unique_ptr<QThread> scanner;
    std::unique_ptr<HeldFolder> in_place;
    set_before_replace([&](const QString &path, const QString &new_file) {
        set_before_replace({});
        temporary = new_file;
        QFile::remove(path);
        // Where the new file cannot go for another reason than being held: a
        // temporary file let go of could be removed then.
        if (folder)
            in_place = std::make_unique<HeldFolder>(path);
        scanner.reset(QThread::create([&held, new_file, held_ms] {
            QFile holder(new_file);
            const bool opened = held_ms > 0 && holder.open(QIODevice::ReadOnly);
            held.release();
            if (opened)
                QThread::msleep(ulong(held_ms));
        }));
        scanner->start();
        held.acquire();
    });
    const auto unset = qScopeGuard([&] {
        set_before_replace({});
        if (scanner)
            scanner->wait();
    });

    move_e10_right(window);
    QVERIFY(scanner);
    QVERIFY(scanner->wait());
    QVERIFY(!folder || in_place->held());
    in_place.reset();
    if (moved) {
        QCOMPARE(id_texts(window.app.lists.right_tree), indented({u"E10"_s}));
        QCOMPARE(read_bytes(file()), after);
        QCOMPARE(entries(vehicles()), QStringList{u"WDVehicles_Stat_1.dat"_s});
        QCOMPARE(window.notices.size(), 0);
        return;
    }
    QCOMPARE(id_texts(window.app.lists.left_tree), indented({u"E10"_s, u"V200"_s}));
    QVERIFY(!QFileInfo(file()).isFile());
    QVERIFY(QFileInfo(temporary).isFile());
    QCOMPARE(read_bytes(temporary), after);
    QCOMPARE(window.notices.size(), 1);
    QVERIFY2(window.notices[0].contains(QDir::toNativeSeparators(temporary)),
             qPrintable(window.notices[0]));
    QVERIFY2(!window.notices[0].contains(u"uændret"_s), qPrintable(window.notices[0]));
}

QTEST_MAIN(TestSharedVehicleFile)
#include "test_shared_vehicle_file.moc"
