// Restoring the remembered project folder when the window starts, and where the
// settings file lives.

#include "danish_texts.h"
#include "file_bytes.h"
#include "list_reading.h"
#include "start_up.h"
#include "test_window.h"
#include "vehicle_fixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace {

// A project of one vehicle file: "loco" on the layout, "kept" in the display case.
bool write_small_project(const QString &project) {
    // The second argument of vehicle_line decides the list: expect_restored looks for the "0" line
    // in the left tree and the "1" line in the right one.
    return write_vehicle_file(project, u"WDVehicles_Stat_1.dat"_s,
                              {vehicle_line(u"loco"_s, u"0"_s), vehicle_line(u"kept"_s, u"1"_s)});
}

// What restores_from_settings_file puts on disk at the remembered path: a folder with a vehicle
// file, an empty folder, or nothing at all.
enum class Folder { project, without_vehicles, absent };

} // namespace

// The test table carries Folder values through Qt's metatype system. The macro specializes a
// global template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Folder)

class TestLastDirRestore : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void restores_from_settings_file_data();
    void restores_from_settings_file();
    void no_settings_file_restores_nothing();
    void restore_follows_the_window();
    void vehicles_folder_gone_and_back();
    void settings_under_home_without_appdata();

private:
    // Read through `folders` at each call, so the path follows the folders of the running test and
    // is valid only after init().
    QString settings_dir() const { return folders->appdata.path() + u"/Tavrik"_s; }
    QString settings_file() const { return settings_dir() + u"/last_dir.txt"_s; }
    void expect_restored(const App &app, const QString &project);
    void expect_nothing_restored(const App &app);

    std::unique_ptr<TestFolders> folders;
    QByteArray saved_home;
};

// Qt Test calls this before each test function and each row of a table, so a settings file written
// by one row is not found by the next.
void TestLastDirRestore::init() {
    folders = std::make_unique<TestFolders>();
    QVERIFY(folders->isValid());
    saved_home = qgetenv("HOME");
}

// HOME belongs to the whole process. settings_under_home_without_appdata points it at a temporary
// folder, which must not stay in force for later tests.
void TestLastDirRestore::cleanup() {
    qputenv("HOME", saved_home);
}

// A failed QCOMPARE returns from this helper alone: the test is marked as failed, but the caller
// runs on.
void TestLastDirRestore::expect_restored(const App &app, const QString &project) {
    QCOMPARE(app.current_project_dir, project);
    QCOMPARE(app.dir_label->text(), QDir::toNativeSeparators(project));
    QCOMPARE(id_texts(app.lists.left_tree), indented({u"loco"_s}));
    QCOMPARE(id_texts(app.lists.right_tree), indented({u"kept"_s}));
    QCOMPARE(app.lists.left_count_label->text(), left_count_text(1));
    QCOMPARE(app.lists.right_count_label->text(), right_count_text(1));
}

void TestLastDirRestore::expect_nothing_restored(const App &app) {
    QCOMPARE(app.current_project_dir, std::nullopt);
    QCOMPARE(app.dir_label->text(), no_project_text());
    QCOMPARE(app.lists.left_tree->model()->rowCount(), 0);
    QCOMPARE(app.lists.right_tree->model()->rowCount(), 0);
    QCOMPARE(app.lists.left_count_label->text(), left_count_text(0));
    QCOMPARE(app.lists.right_count_label->text(), right_count_text(0));
}

void TestLastDirRestore::restores_from_settings_file_data() {
    // In `content`, <utf8> stands for the project's path in UTF-8, <latin1> for it in Latin-1.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("folder_name");
    QTest::addColumn<Folder>("folder");
    QTest::addColumn<bool>("restored");

    const QString plain = u"Bane"_s;
    // Each row gives the file's content, the folder's name, what lies on disk and whether the
    // project should come back. Line ends and blanks round the path are to be ignored.
    QTest::newRow("path as saved")
        << QByteArrayLiteral("<utf8>") << plain << Folder::project << true;
    QTest::newRow("CR LF after the path")
        << QByteArrayLiteral("<utf8>\r\n") << plain << Folder::project << true;
    QTest::newRow("blanks around the path")
        << QByteArrayLiteral(" \t <utf8> \t\n") << plain << Folder::project << true;
    // The file exists here with no bytes in it, unlike in no_settings_file_restores_nothing, where
    // it is absent.
    QTest::newRow("empty file") << QByteArray() << plain << Folder::project << false;
    QTest::newRow("only white space")
        << QByteArrayLiteral(" \t\r\n ") << plain << Folder::project << false;
    // The mark is not treated like white space: the project is on disk, yet nothing may be
    // restored.
    QTest::newRow("byte-order mark before the path")
        << QByteArrayLiteral("\xEF\xBB\xBF<utf8>") << plain << Folder::project << false;
    QTest::newRow("folder gone") << QByteArrayLiteral("<utf8>") << plain << Folder::absent << false;
    QTest::newRow("folder without Vehicles")
        << QByteArrayLiteral("<utf8>") << plain << Folder::without_vehicles << false;
    QTest::newRow("letters beyond ASCII")
        << QByteArrayLiteral("<utf8>") << u"Bane æøå äöü"_s << Folder::project << true;
    // The name needs letters beyond ASCII, since "Bane" has the same bytes in both encodings. In
    // Latin-1, "æø" is E6 F8, and F8 cannot follow E6 in UTF-8.
    QTest::newRow("not UTF-8") << QByteArrayLiteral("<latin1>") << u"Bane æøå äöü"_s
                               << Folder::project << false;
}

void TestLastDirRestore::restores_from_settings_file() {
    QFETCH(QByteArray, content);
    QFETCH(QString, folder_name);
    QFETCH(Folder, folder);
    QFETCH(bool, restored);

    const QString project = folders->work.filePath(folder_name);
    // Folder::absent has no branch: the path is named in the settings file but never created.
    if (folder == Folder::project)
        QVERIFY(write_small_project(project));
    else if (folder == Folder::without_vehicles)
        QVERIFY(QDir().mkpath(project));
    // A row holds one of the two marks, so one replacement does nothing. With a project at
    // /tmp/x/Bane, "<utf8>\r\n" becomes "/tmp/x/Bane\r\n".
    content.replace("<utf8>", project.toUtf8()).replace("<latin1>", project.toLatin1());
    QVERIFY(QDir().mkpath(settings_dir()));
    // The file has to be in place before the TestWindow is made, because the remembered project is
    // read at the start.
    QVERIFY(write_bytes(settings_file(), content));

    TestWindow window;
    if (restored)
        expect_restored(window.app, project);
    else
        expect_nothing_restored(window.app);
    // A start leaves the file byte for byte as it was, whether or not the project was restored;
    // even the blanks round a path stay.
    QCOMPARE(read_bytes(settings_file()), content);
}

void TestLastDirRestore::no_settings_file_restores_nothing() {
    TestWindow window;
    expect_nothing_restored(window.app);
    // Nothing in this test makes the settings folder, so the start itself must have made it,
    // without writing a file into it.
    QVERIFY(QFileInfo(settings_dir()).isDir());
    QVERIFY(!QFileInfo::exists(settings_file()));
}

// The window is built without the remembered project: it is restored once the
// event loop runs, after the window has been shown.
void TestLastDirRestore::restore_follows_the_window() {
    const QString project = folders->work.filePath(u"Bane"_s);
    QVERIFY(write_small_project(project));
    QVERIFY(QDir().mkpath(settings_dir()));
    QVERIFY(write_bytes(settings_file(), project.toUtf8()));

    App app;
    // A null string is what a cancelled folder dialog returns; no real dialog can open and block
    // the test.
    app.ask_folder = [](QWidget *, const QString &) { return QString(); };
    start_up(app);
    // No event has been processed since start_up, so a project found here would have been restored
    // too early.
    QCOMPARE(app.current_project_dir, std::nullopt);
    QCOMPARE(app.dir_label->text(), no_project_text());
    QCOMPARE(app.lists.left_tree->model()->rowCount(), 0);
    app.root->show();
    // QTRY_COMPARE runs the event loop until the value matches or its time is up, which gives the
    // restoring its chance to run.
    QTRY_COMPARE(app.current_project_dir, project);
    // The project folder can be set before the lists are filled, and expect_restored reads the
    // lists.
    QVERIFY(wait_for_load(app));
    expect_restored(app, project);
}

void TestLastDirRestore::vehicles_folder_gone_and_back() {
    const QString project = folders->work.filePath(u"Bane"_s);
    QVERIFY(write_small_project(project));
    {
        // Each start has a block of its own, so that one window is gone before the next one reads
        // the settings file.
        TestWindow window;
        window.choose(project);
        expect_restored(window.app, project);
    }
    const QByteArray remembered = read_bytes(settings_file());
    QCOMPARE(remembered, project.toUtf8());

    // The project folder itself stays; without Vehicles in it, it no longer counts as a project.
    QVERIFY(QDir(project + u"/Vehicles"_s).removeRecursively());
    {
        TestWindow window;
        expect_nothing_restored(window.app);
    }
    // A failed restore does not forget the path. The last part depends on this: it makes no new
    // choice and still expects the project.
    QCOMPARE(read_bytes(settings_file()), remembered);

    QVERIFY(write_small_project(project));
    TestWindow window;
    expect_restored(window.app, project);
}

void TestLastDirRestore::settings_under_home_without_appdata() {
    QTemporaryDir home;
    QVERIFY(home.isValid());
    qunsetenv("APPDATA");
    qputenv("HOME", QFile::encodeName(home.path()));
    // Where Qt takes the home folder from elsewhere, as on Windows, a window would write its
    // settings into the user's real home. The test therefore stops before it makes one.
    if (QDir(QDir::homePath()) != QDir(home.path()))
        QSKIP("the home folder is not taken from HOME here");
    const QString project = folders->work.filePath(u"Bane"_s);
    QVERIFY(write_small_project(project));
    // This local name hides the member function settings_file(), whose path lies beneath the
    // test's APPDATA folder and is not the one used here.
    const QString settings_file = home.path() + u"/Tavrik/last_dir.txt"_s;
    {
        TestWindow window;
        QVERIFY(QFileInfo(home.path() + u"/Tavrik"_s).isDir());
        window.choose(project);
        QCOMPARE(read_bytes(settings_file), project.toUtf8());
    }
    // The second start has to find the project through the file that the first window wrote under
    // HOME.
    TestWindow window;
    expect_restored(window.app, project);
}

QTEST_MAIN(TestLastDirRestore)
#include "test_last_dir_restore.moc"
