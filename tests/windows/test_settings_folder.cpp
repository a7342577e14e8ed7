// The settings folder under %APPDATA%, and a project path with letters beyond
// ASCII remembered there in the form Windows gives it.

#include "app_state.h"
#include "file_bytes.h"
#include "list_reading.h"
#include "test_window.h"
#include "vehicle_fixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Expected paths are built with slashes and pass through here, so the comparisons hold whatever
// the platform's separator is.
QString native(const QString &path) {
    return QDir::toNativeSeparators(path);
}

// How APPDATA names its folder.
enum class Form { slashes, native, trailing_separator };

QString in_form(const QString &path, Form form) {
    switch (form) {
    case Form::slashes:
        return QDir::fromNativeSeparators(path);
    case Form::native:
        return native(path);
    case Form::trailing_separator:
        return native(path) + QDir::separator();
    }
    return path;
}

} // namespace

// Lets a Form be stored in a QVariant, as the data columns of Qt Test require.
Q_DECLARE_METATYPE(Form)

class TestSettingsFolder : public QObject {
    Q_OBJECT

private slots:
    void init();

    void settings_folder_under_appdata_data();
    void settings_folder_under_appdata();
    void home_folder_without_appdata();
    void project_path_remembered_data();
    void project_path_remembered();

private:
    std::unique_ptr<QTemporaryDir> root; // each test sets APPDATA itself
};

// Runs before each data row too, so a folder remembered by one row cannot be restored in the next.
// Assigning the new directory deletes the previous one.
void TestSettingsFolder::init() {
    root = std::make_unique<QTemporaryDir>();
    QVERIFY(root->isValid());
}

void TestSettingsFolder::settings_folder_under_appdata_data() {
    QTest::addColumn<QString>("appdata");
    QTest::addColumn<Form>("form");

    QTest::newRow("native") << u"Roaming"_s << Form::native;
    QTest::newRow("slashes") << u"Roaming"_s << Form::slashes;
    QTest::newRow("trailing separator") << u"Roaming"_s << Form::trailing_separator;
    QTest::newRow("user name beyond ASCII") << u"Søren Ærø/AppData/Roaming"_s << Form::native;
}

void TestSettingsFolder::settings_folder_under_appdata() {
    QFETCH(QString, appdata);
    QFETCH(Form, form);

    const QString appdata_dir = root->filePath(appdata);
    QVERIFY(QDir().mkpath(appdata_dir));
    // Must come before the window, whose start-up works out the settings paths.
    use_appdata(in_form(appdata_dir, form));
    TestWindow window;

    // The same result is expected for each form of APPDATA: a trailing separator must not be
    // doubled, and slashes must come out native.
    QCOMPARE(window.app.settings.APP_DIR, native(appdata_dir + u"/Tavrik"_s));
    QCOMPARE(window.app.settings.CONFIG_FILE, native(appdata_dir + u"/Tavrik/last_dir.txt"_s));
    // The test created only the APPDATA folder; the one below it comes from start-up.
    QVERIFY(QFileInfo(appdata_dir + u"/Tavrik"_s).isDir());
}

void TestSettingsFolder::home_folder_without_appdata() {
    qunsetenv("APPDATA");
    // Asked directly instead of through a TestWindow, whose start would create the folder in the
    // real home folder.
    const SettingsLocation settings = settings_location();
    QCOMPARE(settings.APP_DIR, native(QDir::homePath() + u"/Tavrik"_s));
    QCOMPARE(settings.CONFIG_FILE, native(QDir::homePath() + u"/Tavrik/last_dir.txt"_s));
}

void TestSettingsFolder::project_path_remembered_data() {
    QTest::addColumn<Form>("form");

    QTest::newRow("folder dialog's slashes") << Form::slashes;
    QTest::newRow("native") << Form::native;
}

void TestSettingsFolder::project_path_remembered() {
    QFETCH(Form, form);

    // This folder does not exist yet, so the first start has to create it along with the settings
    // folder.
    use_appdata(root->filePath(u"AppData"_s));
    const QString folder = root->filePath(u"Bane æøå ÆØÅ"_s);
    QVERIFY(write_vehicle_file(folder, u"WDVehicles_Stat_1.dat"_s,
                               {vehicle_line(u"E10"_s, u"0"_s), vehicle_line(u"V200"_s, u"1"_s)}));
    // The path is remembered exactly as chosen, slashes or backslashes, and only the label turns
    // it into the native form.
    const QString chosen = in_form(folder, form);
    {
        TestWindow window;
        window.choose(chosen);
        QCOMPARE(window.app.current_project_dir, chosen);
    }
    // UTF-8 without byte-order mark or line end: the whole file is the path.
    QCOMPARE(read_bytes(root->filePath(u"AppData/Tavrik/last_dir.txt"_s)), chosen.toUtf8());

    // A second start with the same APPDATA. The first window is already destroyed, so what appears
    // here without a call to choose comes from the settings file.
    TestWindow window;
    QCOMPARE(window.app.current_project_dir, chosen);
    QCOMPARE(window.app.dir_label->text(), native(folder));
    // Code 0 puts E10 in the left list and code 1 puts V200 in the right one.
    QCOMPARE(id_texts(window.app.lists.left_tree), indented({u"E10"_s}));
    QCOMPARE(id_texts(window.app.lists.right_tree), indented({u"V200"_s}));
}

QTEST_MAIN(TestSettingsFolder)
#include "test_settings_folder.moc"
