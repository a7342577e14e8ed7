// Choosing the project folder through the window: what a choice loads, which
// choices are refused, and what the settings file holds afterwards.

#include "danish_texts.h"
#include "demo_ids.h"
#include "demo_project.h"
#include "file_bytes.h"
#include "list_reading.h"
#include "test_window.h"
#include "vehicle_fixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace {

// What the window shows of its lists, to compare before and after a choice.
struct Shown {
    QStringList left;
    QStringList right;
    QString left_count;
    QString right_count;
};

// Takes copies of the texts, so a snapshot stays as it was when the lists change later. The ids
// keep their order in the tree, so a reordered list counts as a change too.
Shown shown(const App &app) {
    return {id_texts(app.lists.left_tree), id_texts(app.lists.right_tree),
            app.lists.left_count_label->text(), app.lists.right_count_label->text()};
}

// Compared part by part, so that a failure names the list or count that differs. A failure leaves
// only this helper: callers ask QTest::currentTestFailed() before they go on.
void compare_shown(const Shown &after, const Shown &before) {
    QCOMPARE(after.left, before.left);
    QCOMPARE(after.right, before.right);
    QCOMPARE(after.left_count, before.left_count);
    QCOMPARE(after.right_count, before.right_count);
}

} // namespace

// The tests put projects on disk, answer the folder dialog through TestWindow::choose and then
// read the window's state, its notices and the settings file. A null string as the answer means
// that the dialog was cancelled.
class TestProjectChoice : public QObject {
    Q_OBJECT

private slots:
    void init();

    void dialog_asks_for_project_folder();
    void choice_loads_demo_project();
    void refused_choice_keeps_earlier_load_data();
    void refused_choice_keeps_earlier_load();
    void cancel_changes_nothing();
    void choosing_loaded_folder_again_reloads();
    void settings_file_holds_last_choice();
    void unwritable_settings_file_still_loads();
    void uncreatable_settings_folder_still_loads();
    void unremembered_choice_is_told_in_the_language_chosen();

private:
    // Follows the folders of the running test. After use_appdata has pointed elsewhere, this path
    // is no longer where the window keeps its settings.
    QString settings_file() const { return folders->appdata.path() + u"/Tavrik/last_dir.txt"_s; }
    // A project of one vehicle file: "loco" on the layout, "kept" in the display case.
    QString small_project(const QString &name) const;

    std::unique_ptr<TestFolders> folders;
};

void TestProjectChoice::init() {
    folders = std::make_unique<TestFolders>();
    QVERIFY(folders->isValid());
}

// QVERIFY returns without a value and so cannot be used here. An empty string reports the failure
// instead, and callers must check for it before they choose the project.
QString TestProjectChoice::small_project(const QString &name) const {
    const QString project = folders->work.filePath(name);
    const bool written =
        write_vehicle_file(project, u"WDVehicles_Stat_1.dat"_s,
                           {vehicle_line(u"loco"_s, u"0"_s), vehicle_line(u"kept"_s, u"1"_s)});
    return written ? project : QString();
}

void TestProjectChoice::dialog_asks_for_project_folder() {
    TestWindow window;
    window.choose(QString());
    // Comparing the whole list also proves that the dialog was asked for exactly once, in Danish,
    // the language the window starts in.
    QCOMPARE(window.asked_titles, QStringList{u"Vælg Projekt (uden \\Vehicles)"_s});
}

void TestProjectChoice::choice_loads_demo_project() {
    // The same options go to write_demo_project and demo_ids_with_code, so the expected ids follow
    // from them and need no list of names here.
    const DemoOptions options{40, 3, u"mixed"_s, 3};
    const QString project = folders->work.filePath(u"Bane"_s);
    QVERIFY(write_demo_project(project, options));
    const QStringList layout = demo_ids_with_code(options, u"0"_s);
    const QStringList vitrine = demo_ids_with_code(options, u"1"_s);
    // With an empty list on either side, the comparison below could pass although nothing had been
    // loaded there.
    QVERIFY(!layout.isEmpty() && !vitrine.isEmpty());

    TestWindow window;
    window.choose(project);
    QCOMPARE(window.app.current_project_dir, project);
    QCOMPARE(window.app.dir_label->text(), QDir::toNativeSeparators(project));
    // Both sides are sorted because the order of the rows is not what this test is about.
    QCOMPARE(sorted(id_texts(window.app.lists.left_tree)), sorted(indented(layout)));
    QCOMPARE(sorted(id_texts(window.app.lists.right_tree)), sorted(indented(vitrine)));
    QCOMPARE(window.app.lists.left_count_label->text(), left_count_text(int(layout.size())));
    QCOMPARE(window.app.lists.right_count_label->text(), right_count_text(int(vitrine.size())));
}

void TestProjectChoice::refused_choice_keeps_earlier_load_data() {
    QTest::addColumn<QString>("refused");
    QTest::newRow("folder without Vehicles") << u"plain"_s;
    QTest::newRow("Vehicles is a file") << u"file"_s;
    QTest::newRow("the Vehicles folder itself") << u"vehicles"_s;
}

void TestProjectChoice::refused_choice_keeps_earlier_load() {
    QFETCH(QString, refused);
    const QString project = small_project(u"Bane"_s);
    QVERIFY(!project.isEmpty());
    QString folder = folders->work.filePath(u"Other"_s);
    QVERIFY(QDir().mkpath(folder));
    // "plain" takes neither branch and leaves Other empty. For "file", Vehicles holds a proper
    // vehicle line, so it is refused for being a file and not for its content. For "vehicles", the
    // choice is one level too deep: there is no Vehicles inside Vehicles.
    if (refused == QLatin1String("file"))
        QVERIFY(write_bytes(folder + u"/Vehicles"_s, vehicle_line(u"1"_s, u"0"_s)));
    else if (refused == QLatin1String("vehicles"))
        folder = project + u"/Vehicles"_s;

    TestWindow window;
    window.choose(project);
    const Shown before = shown(window.app);
    // Makes sure that the first choice did load, since two empty snapshots would also be equal.
    QCOMPARE(before.left, indented({u"loco"_s}));
    const QByteArray remembered = read_bytes(settings_file());

    window.choose(folder);
    // A refused choice drops the current project and its label, yet the lists keep the rows of the
    // earlier load. The two states part here on purpose.
    QCOMPARE(window.app.current_project_dir, std::nullopt);
    QCOMPARE(window.app.dir_label->text(), no_project_text());
    compare_shown(shown(window.app), before);
    if (QTest::currentTestFailed())
        return;
    // The settings file still names the last project that was accepted, so the next start can
    // restore it.
    QCOMPARE(read_bytes(settings_file()), remembered);
}

void TestProjectChoice::cancel_changes_nothing() {
    const QString project = small_project(u"Bane"_s);
    QVERIFY(!project.isEmpty());
    TestWindow window;
    window.choose(project);
    const Shown before = shown(window.app);
    const QByteArray remembered = read_bytes(settings_file());

    // Unlike a refused folder, a cancelled dialog leaves the current project and its label in
    // place as well.
    window.choose(QString());
    QCOMPARE(window.app.current_project_dir, project);
    QCOMPARE(window.app.dir_label->text(), QDir::toNativeSeparators(project));
    compare_shown(shown(window.app), before);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(read_bytes(settings_file()), remembered);
}

void TestProjectChoice::choosing_loaded_folder_again_reloads() {
    const QString project = small_project(u"Bane"_s);
    QVERIFY(!project.isEmpty());
    TestWindow window;
    window.choose(project);
    // The left list holds "loco" alone, so selecting everything gives one row. The reload has to
    // clear that selection.
    window.app.lists.left_tree->selectAll();
    QCOMPARE(window.app.lists.left_tree->selectionModel()->selectedRows().size(), 1);

    // Written while the window is open; choosing the same folder again must read the disk anew and
    // not skip the load because the path is unchanged.
    QVERIFY(write_vehicle_file(project, u"WDVehicles_Stat_2.dat"_s,
                               {vehicle_line(u"added"_s, u"0"_s)}));
    window.choose(project);
    // Only the window's side is sorted; the expected ids are already written in alphabetical
    // order.
    QCOMPARE(sorted(id_texts(window.app.lists.left_tree)), indented({u"added"_s, u"loco"_s}));
    QCOMPARE(window.app.lists.left_tree->selectionModel()->selectedRows().size(), 0);
    QCOMPARE(window.app.lists.left_count_label->text(), left_count_text(2));
}

void TestProjectChoice::settings_file_holds_last_choice() {
    const QString first = small_project(u"Bane"_s);
    // The letters beyond ASCII show that the path is saved as UTF-8.
    const QString second = small_project(u"Anlæg æøå äöü"_s);
    QVERIFY(!first.isEmpty() && !second.isEmpty());
    TestWindow window;
    window.choose(first);
    QCOMPARE(read_bytes(settings_file()), first.toUtf8());
    window.choose(second);
    QCOMPARE(read_bytes(settings_file()), second.toUtf8());
    QCOMPARE(window.notices, QStringList());
    // Hidden entries are listed too, so a temporary or lock file left behind by the saving would
    // fail this.
    QCOMPARE(QDir(folders->appdata.path() + u"/Tavrik"_s)
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{u"last_dir.txt"_s});
}

void TestProjectChoice::unwritable_settings_file_still_loads() {
    // Makes a folder with the name of the settings file. It cannot be opened for writing as a
    // file, whatever rights the user running the test has.
    QVERIFY(QDir().mkpath(settings_file()));
    const QString project = small_project(u"Bane"_s);
    QVERIFY(!project.isEmpty());
    TestWindow window;
    window.choose(project);
    QCOMPARE(window.app.current_project_dir, project);
    QCOMPARE(id_texts(window.app.lists.left_tree), indented({u"loco"_s}));
    QCOMPARE(id_texts(window.app.lists.right_tree), indented({u"kept"_s}));
    // The saving must not remove or replace what stands in its way.
    QVERIFY(QFileInfo(settings_file()).isDir());
    // The next start would not open it: the user is told, with the file and why.
    QCOMPARE(window.notices,
             QStringList{u"Projektet blev ikke husket\nProjektet "_s +
                         QDir::toNativeSeparators(project) +
                         u" er åbnet, men kunne ikke gemmes som det sidste valgte: næste start "
                         u"åbner det ikke.\n\nFil: "_s +
                         QDir::toNativeSeparators(settings_file()) +
                         u"\nDet er ikke en almindelig fil."_s});
}

void TestProjectChoice::uncreatable_settings_folder_still_loads() {
    // No folder can be created beneath a regular file, so the window can make no settings folder
    // there.
    const QString blocker = folders->work.filePath(u"blocker"_s);
    QVERIFY(write_bytes(blocker, QByteArrayLiteral("a file, not a folder")));
    // Has to come before the TestWindow, which already tries to make its settings folder when it
    // starts.
    use_appdata(blocker + u"/appdata"_s);
    const QString project = small_project(u"Bane"_s);
    QVERIFY(!project.isEmpty());

    TestWindow window;
    QCOMPARE(window.app.dir_label->text(), no_project_text());
    window.choose(project);
    QCOMPARE(window.app.current_project_dir, project);
    QCOMPARE(window.app.dir_label->text(), QDir::toNativeSeparators(project));
    QCOMPARE(id_texts(window.app.lists.left_tree), indented({u"loco"_s}));
    QCOMPARE(read_bytes(blocker), QByteArrayLiteral("a file, not a folder"));
    // One notice for the start and the choice together: the failed folder is not reported a second
    // time.
    QCOMPARE(window.notices.size(), 1);
    QVERIFY2(window.notices[0].contains(QDir::toNativeSeparators(blocker + u"/appdata"_s)),
             qPrintable(window.notices[0]));
}

void TestProjectChoice::unremembered_choice_is_told_in_the_language_chosen() {
    QVERIFY(QDir().mkpath(settings_file()));
    const QString project = small_project(u"Bane"_s);
    QVERIFY(!project.isEmpty());
    TestWindow window;
    // The language is changed before the choice, so the notice has to follow the language in force
    // when the saving fails, not the one the window started with.
    QTest::mouseClick(window.app.de_button, Qt::LeftButton);
    window.choose(project);
    QCOMPARE(window.notices.size(), 1);
    QVERIFY2(window.notices[0].startsWith(u"Das Projekt wurde nicht gemerkt\n"_s),
             qPrintable(window.notices[0]));
    QVERIFY(window.notices[0].contains(u"Datei: "_s + QDir::toNativeSeparators(settings_file())));
}

QTEST_MAIN(TestProjectChoice)
#include "test_project_choice.moc"
