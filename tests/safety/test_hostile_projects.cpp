// Project folders made to hurt the load, chosen in the real window: huge lines,
// odd bytes, pictures that would not fit in memory or end too soon, a picture
// folder that is a file, links that loop, pipes and devices named like vehicle
// files or pictures, a vehicle file far beyond any real one. Beside the hostile
// part, each project has one plain file with a locomotive and a wagon. The load
// must show what can be shown, keep its memory bounded, write nothing, and leave
// a window that still works: switching to wagons and back reloads. A settings
// file that is a pipe or a device must not keep the window from starting.
//
// Opened for reading, a pipe with no writer blocks for ever; QtTest's watchdog
// (QTEST_FUNCTION_TIMEOUT, set short for this test in CMakeLists.txt) then ends
// the test as failed instead of leaving it hanging.

#include "app_state.h"
#include "file_bytes.h"
#include "hostile_pictures.h"
#include "last_dir.h"
#include "list_reading.h"
#include "picture_thumbnail.h"
#include "safety_fixture.h"
#include "test_window.h"
#include "vehicle_files.h"
#include "vehicle_lists.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Fields 3 to 20 of a vehicle line, each after its TAB, and the CR LF.
QByteArray tail(const QByteArray &picture = {}) {
    QByteArray fields;
    for (int i = 3; i <= 20; ++i)
        fields += '\t' + (i == 19 ? picture : QByteArray::number(i));
    return fields + "\r\n";
}

QString vehicles(const QString &project) {
    return project + u"/Vehicles"_s;
}

QString lokbilder(const QString &project) {
    return project + u"/Lokbilder"_s;
}

bool write_hostile_file(const QString &project, const QByteArray &content) {
    return write_bytes(vehicles(project) + u"/WDVehicles_Stat_hostile.dat"_s, content);
}

bool write_picture_vehicle(const QString &project, const QByteArray &id, const QByteArray &name,
                           const QByteArray &picture) {
    return QDir(project).mkpath(u"Lokbilder"_s) &&
           write_bytes(lokbilder(project) + u'/' + QString::fromLatin1(name), picture) &&
           write_hostile_file(project, id + "\tLok\t0" + tail(name));
}

// What making a hostile part came to: made, failed, or not possible on this system.
struct Made {
    Made(bool made) : ok(made) {}

    static Made unavailable(const QString &why) {
        Made made(false);
        made.why_unavailable = why;
        return made;
    }

    bool ok = false;
    QString why_unavailable; // the reason to skip, when the part cannot be made here
};

// A named pipe at the path. Windows has no such thing in its file system.
Made make_pipe(const QString &path) {
    if (const QString missing = missing_tool({u"mkfifo"_s}); !missing.isEmpty())
        return Made::unavailable(missing + u" is not found: no named pipe can be made here"_s);
    const ToolRun run = run_tool(u"mkfifo"_s, {path});
    return run.started && !run.killed && run.exit_code == 0;
}

// A symbolic link at `path` to the device, one that never ends when read.
Made link_to_device(const QString &device, const QString &path) {
    const QFileInfo info(device);
    if (!info.exists() || info.isFile() || info.isDir())
        return Made::unavailable(u"there is no device %1 here"_s.arg(device));
    if (!QFile::link(device, path))
        return false;
    if (!QFileInfo(path).isSymbolicLink())
        return Made::unavailable(u"QFile::link makes a shortcut here, not a file-system link"_s);
    return true;
}

using Hostile = std::function<Made(const QString &project)>;

// The hostile part of each project, by the name of its row.
const QHash<QString, Hostile> &hostile_parts() {
    static const QHash<QString, Hostile> parts = {
        {u"one line filling the size limit"_s,
         [](const QString &project) {
             // The file is as large as a vehicle file may be, and is read.
             const QByteArray line_end = "\t0" + tail();
             const qsizetype field = max_vehicle_file_size - 3 - line_end.size();
             return write_hostile_file(project, "H1\t" + QByteArray(field, 'x') + line_end);
         }},
        {u"a vehicle file of 2 GB"_s,
         [](const QString &project) {
             // Sparse: the file takes no room on disk, but reading it whole would
             // take 2 GB of memory, and more than an int counts.
             const QString file = vehicles(project) + u"/WDVehicles_Stat_hostile.dat"_s;
             return write_hostile_file(project, "G1\tLok\t0" + tail()) &&
                    QFile::resize(file, qint64(2) << 30);
         }},
        {u"a line of 100,000 fields"_s,
         [](const QString &project) {
             QByteArray line = "H2\tLok\t0";
             for (int i = 3; i < 100'000; ++i)
                 line += '\t' + QByteArray::number(i);
             return write_hostile_file(project, line + "\r\n");
         }},
        {u"only CR bytes"_s,
         [](const QString &project) {
             return write_hostile_file(project, QByteArray(1 << 20, '\r'));
         }},
        {u"NUL bytes"_s,
         [](const QString &project) {
             const QByteArray nuls(64 << 10, '\0');
             return write_hostile_file(project,
                                       nuls + "\r\nN1\tmit\0NUL"_ba + "\t0" + tail() + nuls);
         }},
        {u"picture of 30000 x 30000 pixels"_s,
         [](const QString &project) {
             return write_picture_vehicle(project, "P1", "huge.png", black_png(30000, 30000));
         }},
        {u"truncated picture"_s,
         [](const QString &project) {
             return write_picture_vehicle(project, "P2", "cut.png", truncated_png());
         }},
        {u"Lokbilder is a file"_s,
         [](const QString &project) {
             return write_bytes(lokbilder(project), "not a folder") &&
                    write_hostile_file(project, "P3\tLok\t0" + tail("p3.png"));
         }},
        {u"links that loop in Vehicles"_s,
         [](const QString &project) {
             const QString dir = vehicles(project) + u'/';
             return QFile::link(u"WDVehicles_Stat_self.dat"_s,
                                dir + u"WDVehicles_Stat_self.dat"_s) &&
                    QFile::link(u"WDVehicles_Stat_b.dat"_s, dir + u"WDVehicles_Stat_a.dat"_s) &&
                    QFile::link(u"WDVehicles_Stat_a.dat"_s, dir + u"WDVehicles_Stat_b.dat"_s) &&
                    QFile::link(u"."_s, dir + u"loop"_s);
         }},
        {u"a pipe named like a vehicle file"_s,
         [](const QString &project) {
             return make_pipe(vehicles(project) + u"/WDVehicles_Stat_1.dat"_s);
         }},
        {u"a pipe as a picture"_s,
         [](const QString &project) {
             if (!QDir(project).mkpath(u"Lokbilder"_s) ||
                 !write_hostile_file(project, "P4\tLok\t0" + tail("pipe.png")))
                 return Made(false);
             return make_pipe(lokbilder(project) + u"/pipe.png"_s);
         }},
        {u"a link to /dev/zero named like a vehicle file"_s,
         [](const QString &project) {
             return link_to_device(u"/dev/zero"_s, vehicles(project) + u"/WDVehicles_Stat_1.dat"_s);
         }},
        {u"a link to /dev/urandom named like a vehicle file"_s,
         [](const QString &project) {
             return link_to_device(u"/dev/urandom"_s,
                                   vehicles(project) + u"/WDVehicles_Stat_1.dat"_s);
         }},
    };
    return parts;
}

// Files larger than this are known by their size and time alone, which any write
// changes: hashing the sparse 2 GB file would take half a minute.
constexpr qint64 max_hashed_size = 64 << 20;

// Every entry of the project, links not followed: its size, time and content
// hash, or for a link where it points.
QMap<QString, QString> project_state(const QString &project) {
    QMap<QString, QString> state;
    QDirIterator it(project, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        QString look;
        if (info.isSymLink()) {
            look = u"link to "_s + info.symLinkTarget();
        } else if (info.isFile()) {
            QFile file(path);
            QCryptographicHash hash(QCryptographicHash::Sha256);
            if (info.size() <= max_hashed_size && file.open(QIODevice::ReadOnly))
                hash.addData(&file);
            look = u"%1 bytes, %2, %3"_s.arg(info.size())
                       .arg(info.lastModified().toMSecsSinceEpoch())
                       .arg(QString::fromLatin1(hash.result().toHex()));
        } else {
            look = info.isDir() ? u"folder"_s : u"neither file nor folder"_s;
        }
        state.insert(QDir(project).relativeFilePath(path), look);
    }
    return state;
}

// The process's peak memory in MB since the last reset, or -1 where the system
// does not tell. Linux keeps it in /proc; writing 5 to clear_refs resets it.
bool reset_peak_memory() {
    QFile clear(u"/proc/self/clear_refs"_s);
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

qint64 peak_memory_mb() {
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024;
    }
    return -1;
}

} // namespace

class TestHostileProjects : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void load_survives_data();
    void load_survives();
    void start_up_survives_settings_data();
    void start_up_survives_settings();

private:
    QString project() const { return folders->work.path(); }

    std::unique_ptr<TestFolders> folders;
};

void TestHostileProjects::init() {
    folders = std::make_unique<TestFolders>();
    QVERIFY(folders->isValid());
    QVERIFY(QDir(project()).mkdir(u"Vehicles"_s));
    QVERIFY(write_bytes(
        vehicles(project()) + u"/WDVehicles_Stat_plain.dat"_s,
        QByteArray("Fahrzeuge\tTest\r\nL1\tLok\t0" + tail() + "W1\tWagen\t2" + tail())));
}

void TestHostileProjects::cleanup() {
    folders.reset();
}

void TestHostileProjects::load_survives_data() {
    QTest::addColumn<QString>("hostile");
    QTest::addColumn<QStringList>("layout_ids"); // the hostile part's locomotives on the layout
    QTest::addColumn<QString>("gray_id");        // the vehicle whose thumbnail must be gray
    QTest::addColumn<int>("memory_mb");          // how far the load may raise the peak memory

    // The one field of 16 MB is held as bytes and as text of twice the size.
    QTest::newRow("one line filling the size limit")
        << u"one line filling the size limit"_s << QStringList{u"H1"_s} << QString() << 150;
    QTest::newRow("a vehicle file of 2 GB")
        << u"a vehicle file of 2 GB"_s << QStringList() << QString() << 100;
    QTest::newRow("a line of 100,000 fields")
        << u"a line of 100,000 fields"_s << QStringList{u"H2"_s} << QString() << 100;
    QTest::newRow("only CR bytes") << u"only CR bytes"_s << QStringList() << QString() << 100;
    QTest::newRow("NUL bytes") << u"NUL bytes"_s << QStringList{u"N1"_s} << QString() << 100;
    // Decoded whole, the picture would take 900 MB of gray bytes and more as colour.
    QTest::newRow("picture of 30000 x 30000 pixels")
        << u"picture of 30000 x 30000 pixels"_s << QStringList{u"P1"_s} << u"P1"_s << 100;
    QTest::newRow("truncated picture")
        << u"truncated picture"_s << QStringList{u"P2"_s} << u"P2"_s << 100;
    QTest::newRow("Lokbilder is a file")
        << u"Lokbilder is a file"_s << QStringList{u"P3"_s} << u"P3"_s << 100;
    QTest::newRow("links that loop in Vehicles")
        << u"links that loop in Vehicles"_s << QStringList() << QString() << 100;
    QTest::newRow("a pipe named like a vehicle file")
        << u"a pipe named like a vehicle file"_s << QStringList() << QString() << 100;
    QTest::newRow("a pipe as a picture")
        << u"a pipe as a picture"_s << QStringList{u"P4"_s} << u"P4"_s << 100;
    QTest::newRow("a link to /dev/zero named like a vehicle file")
        << u"a link to /dev/zero named like a vehicle file"_s << QStringList() << QString() << 100;
    QTest::newRow("a link to /dev/urandom named like a vehicle file")
        << u"a link to /dev/urandom named like a vehicle file"_s << QStringList() << QString()
        << 100;
}

void TestHostileProjects::load_survives() {
    QFETCH(QString, hostile);
    QFETCH(QStringList, layout_ids);
    QFETCH(QString, gray_id);
    QFETCH(int, memory_mb);

    const Made made = hostile_parts().value(hostile)(project());
    if (!made.why_unavailable.isEmpty())
        QSKIP(qPrintable(made.why_unavailable));
    QVERIFY(made.ok);
    const QMap<QString, QString> before = project_state(project());

    TestWindow window;
    QVERIFY(window.on_screen());
    const App &app = window.app;
    const bool measures = reset_peak_memory();
    const qint64 start_mb = peak_memory_mb();
    window.choose(project());
    app.root->grab(); // paints every row, the huge texts too
    if (measures && start_mb >= 0) {
        const qint64 raised = peak_memory_mb() - start_mb;
        QVERIFY2(raised <= memory_mb,
                 qPrintable(u"the load raised the peak by %1 MB"_s.arg(raised)));
    } else {
        qWarning("The peak memory is not known here: not checked");
    }

    const QStringList layout = sorted(QStringList{u"L1"_s} + layout_ids);
    QCOMPARE(sorted(row_ids(app.lists.left_tree)), layout);
    QCOMPARE(row_ids(app.lists.right_tree), QStringList());
    if (!gray_id.isEmpty()) {
        const QString file =
            QDir::toNativeSeparators(vehicles(project()) + u"/WDVehicles_Stat_hostile.dat"_s);
        QCOMPARE(cached_thumbnail(app, row_id(RowKey{file, gray_id})),
                 QPixmap::fromImage(placeholder_image(thumbnail_box))
                     .toImage()
                     .convertToFormat(QImage::Format_ARGB32));
    }

    // The window still answers: the wagons, then the locomotives again.
    click_and_load(window.app, app.radio_car);
    QCOMPARE(row_ids(app.lists.left_tree), QStringList{u"W1"_s});
    click_and_load(window.app, app.radio_loco);
    QCOMPARE(sorted(row_ids(app.lists.left_tree)), layout);

    QCOMPARE(project_state(project()), before);
}

void TestHostileProjects::start_up_survives_settings_data() {
    QTest::addColumn<QString>("device"); // where the settings file links to; empty: a pipe

    QTest::newRow("a pipe") << QString();
    QTest::newRow("a link to /dev/zero") << u"/dev/zero"_s;
}

void TestHostileProjects::start_up_survives_settings() {
    QFETCH(QString, device);

    // The folder the settings file would name, were it readable.
    const SettingsLocation settings = settings_location();
    QVERIFY(make_settings_dir(settings));
    const Made made = device.isEmpty() ? make_pipe(settings.CONFIG_FILE)
                                       : link_to_device(device, settings.CONFIG_FILE);
    if (!made.why_unavailable.isEmpty())
        QSKIP(qPrintable(made.why_unavailable));
    QVERIFY(made.ok);
    const QMap<QString, QString> before = project_state(settings.APP_DIR);

    TestWindow window;
    QVERIFY(window.on_screen());
    const App &app = window.app;
    QCOMPARE(row_ids(app.lists.left_tree), QStringList());
    QCOMPARE(row_ids(app.lists.right_tree), QStringList());
    QTest::mouseClick(app.radio_car, Qt::LeftButton);
    QTest::mouseClick(app.radio_loco, Qt::LeftButton);
    QCOMPARE(row_ids(app.lists.left_tree), QStringList());

    // Start-up writes nothing, through the link least of all.
    QCOMPARE(project_state(settings.APP_DIR), before);
    if (!device.isEmpty())
        QVERIFY(!QFileInfo(device).isFile());
}

QTEST_MAIN(TestHostileProjects)
#include "test_hostile_projects.moc"
