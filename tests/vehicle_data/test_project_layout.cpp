// Where a host project keeps its vehicle files and pictures, and which files
// are vehicle files.

#include "project_layout.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Checks the functions that build and recognise a project's paths against tables of inputs and
// expected results. Qt Test runs each test once per row of the function with the same name and
// "_data" added, and QFETCH gets the row's values by column name. Most rows are plain text and
// touch no disk; recognising a project and the link test build real folders under a temporary one.
// Expected paths are written with "/" and passed through native, so one table holds on platforms
// with either separator.
QString native(const QString &path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

class TestProjectLayout : public QObject {
    Q_OBJECT

private slots:
    void joins_paths_data();
    void joins_paths();
    void vehicles_dir_of_project_data();
    void vehicles_dir_of_project();
    void recognises_project_dir_data();
    void recognises_project_dir();
    void picture_dir_beside_data_dir_data();
    void picture_dir_beside_data_dir();
    void picture_dir_does_not_follow_links();
    void picture_path_in_picture_dir_data();
    void picture_path_in_picture_dir();
    void recognises_vehicle_file_names_data();
    void recognises_vehicle_file_names();
};

// The rule is one separator between folder and name, whatever the folder ends with:
// "/bane/Vehicles/" and "a.dat" give "/bane/Vehicles/a.dat".
void TestProjectLayout::joins_paths_data() {
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    QTest::newRow("absolute") << u"/bane/Vehicles"_s << u"WDVehicles_Stat_1.dat"_s
                              << native(u"/bane/Vehicles/WDVehicles_Stat_1.dat"_s);
    QTest::newRow("trailing separator not doubled")
        << u"/bane/Vehicles/"_s << u"a.dat"_s << native(u"/bane/Vehicles/a.dat"_s);
    // The root is itself a separator, so nothing may be put between: "/a.dat", not "//a.dat".
    QTest::newRow("root") << u"/"_s << u"a.dat"_s << native(u"/a.dat"_s);
    QTest::newRow("relative") << u"bane"_s << u"Vehicles"_s << native(u"bane/Vehicles"_s);
    // Differs from the first row's form only where the native separator is not "/".
    QTest::newRow("native separators")
        << native(u"/bane/Vehicles"_s) << u"a.dat"_s << native(u"/bane/Vehicles/a.dat"_s);
    // Spaces and "::" have no meaning in a path here, and the name is appended as it stands.
    QTest::newRow("name with spaces and ::")
        << u"/Min bane"_s << u"a::b c.dat"_s << native(u"/Min bane/a::b c.dat"_s);
}

void TestProjectLayout::joins_paths() {
    QFETCH(QString, dir);
    QFETCH(QString, name);
    QFETCH(QString, expected);

    QCOMPARE(join_path(dir, name), expected);
}

void TestProjectLayout::vehicles_dir_of_project_data() {
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("expected");

    QTest::newRow("project") << u"/bane"_s << native(u"/bane/Vehicles"_s);
    QTest::newRow("trailing separator") << u"/bane/"_s << native(u"/bane/Vehicles"_s);
    // A relative project stays relative; it is not resolved against the working directory.
    QTest::newRow("relative") << u"x/bane"_s << native(u"x/bane/Vehicles"_s);
}

void TestProjectLayout::vehicles_dir_of_project() {
    QFETCH(QString, project);
    QFETCH(QString, expected);

    QCOMPARE(vehicles_dir(project), expected);
}

// folder and file say what is made on disk, project what is asked about, all relative to a fresh
// temporary folder. An empty file means that none is made.
void TestProjectLayout::recognises_project_dir_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("project");
    QTest::addColumn<bool>("expected");

    QTest::newRow("Vehicles folder") << u"bane/Vehicles"_s << QString() << u"bane"_s << true;
    QTest::newRow("Vehicles folder, trailing separator")
        << u"bane/Vehicles"_s << QString() << u"bane/"_s << true;
    // The name alone is not enough: "Vehicles" must be a folder.
    QTest::newRow("Vehicles is a file") << u"bane"_s << u"bane/Vehicles"_s << u"bane"_s << false;
    // A picture folder without a Vehicles folder makes no project.
    QTest::newRow("no Vehicles") << u"bane/Lokbilder"_s << QString() << u"bane"_s << false;
    QTest::newRow("Vehicles deeper down")
        << u"bane/sub/Vehicles"_s << QString() << u"bane"_s << false;
    // The question is whether the folder contains "Vehicles", not whether it is called that.
    QTest::newRow("the Vehicles folder itself")
        << u"bane/Vehicles"_s << QString() << u"bane/Vehicles"_s << false;
    QTest::newRow("missing project") << u"bane/Vehicles"_s << QString() << u"other"_s << false;
}

void TestProjectLayout::recognises_project_dir() {
    QFETCH(QString, folder);
    QFETCH(QString, file);
    QFETCH(QString, project);
    QFETCH(bool, expected);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    // mkpath makes the missing parents too, so "bane/sub/Vehicles" needs one call, and the file
    // below finds its folder ready.
    QVERIFY(QDir(root.path()).mkpath(folder));
    if (!file.isEmpty()) {
        QFile f(root.filePath(file));
        // Opening for writing is enough to create the file; it stays empty.
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QCOMPARE(is_project_dir(root.filePath(project)), expected);
}

// The last part of the data folder's path is replaced by "Lokbilder", after the path is tidied:
// "/bane/x/../proj/./Vehicles" becomes "/bane/proj/Vehicles" and then "/bane/proj/Lokbilder".
void TestProjectLayout::picture_dir_beside_data_dir_data() {
    QTest::addColumn<QString>("data_dir");
    QTest::addColumn<QString>("expected");

    QTest::newRow("Vehicles folder")
        << u"/bane/proj/Vehicles"_s << native(u"/bane/proj/Lokbilder"_s);
    QTest::newRow("native separators")
        << native(u"/bane/proj/Vehicles"_s) << native(u"/bane/proj/Lokbilder"_s);
    // The separator must go first, or the last part would be empty and "Lokbilder" would land
    // inside Vehicles instead of beside it.
    QTest::newRow("trailing separator")
        << u"/bane/proj/Vehicles/"_s << native(u"/bane/proj/Lokbilder"_s);
    QTest::newRow("dot and dot-dot resolved lexically")
        << u"/bane/x/../proj/./Vehicles"_s << native(u"/bane/proj/Lokbilder"_s);
    QTest::newRow("doubled separators")
        << u"/bane//proj//Vehicles"_s << native(u"/bane/proj/Lokbilder"_s);
    // Only the position of the data folder counts, not its name.
    QTest::newRow("any data folder name")
        << u"/bane/proj/Daten"_s << native(u"/bane/proj/Lokbilder"_s);
    QTest::newRow("relative") << u"proj/Vehicles"_s << native(u"proj/Lokbilder"_s);
    // With no parent in the path the result is the bare name, with no "./" before it; having no
    // separator, it needs no native form.
    QTest::newRow("relative, one level") << u"Vehicles"_s << u"Lokbilder"_s;
}

void TestProjectLayout::picture_dir_beside_data_dir() {
    QFETCH(QString, data_dir);
    QFETCH(QString, expected);

    QCOMPARE(picture_dir(data_dir), expected);
}

void TestProjectLayout::picture_dir_does_not_follow_links() {
    // proj/Vehicles is a link to elsewhere/data: the pictures stay beside the link.
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(QDir(root.path()).mkpath(u"elsewhere/data"_s));
    // A real Lokbilder folder lies beside the link's target while none is made beside the link, so
    // code that followed the link, or looked for a folder that exists, would give the wrong one.
    QVERIFY(QDir(root.path()).mkpath(u"elsewhere/Lokbilder"_s));
    QVERIFY(QDir(root.path()).mkpath(u"proj"_s));
    QVERIFY(QFile::link(root.filePath(u"elsewhere/data"_s), root.filePath(u"proj/Vehicles"_s)));

    QCOMPARE(picture_dir(root.filePath(u"proj/Vehicles"_s)),
             native(root.filePath(u"proj/Lokbilder"_s)));
}

// A relative name is joined to the picture folder, while an absolute one replaces it; both come
// out with native separators.
void TestProjectLayout::picture_path_in_picture_dir_data() {
    QTest::addColumn<QString>("lokbilder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    QTest::newRow("name") << u"/bane/Lokbilder"_s << u"E10.bmp"_s
                          << native(u"/bane/Lokbilder/E10.bmp"_s);
    QTest::newRow("native picture folder")
        << native(u"/bane/Lokbilder"_s) << u"E10.bmp"_s << native(u"/bane/Lokbilder/E10.bmp"_s);
    // The name may hold a folder of its own, whose "/" is turned into the native separator as
    // well.
    QTest::newRow("name in a sub-folder")
        << u"/bane/Lokbilder"_s << u"DB/E 10.bmp"_s << native(u"/bane/Lokbilder/DB/E 10.bmp"_s);
    QTest::newRow("trailing separator")
        << u"/bane/Lokbilder/"_s << u"E10.bmp"_s << native(u"/bane/Lokbilder/E10.bmp"_s);
    // Built from the temporary folder's path because a path that merely starts with "/" has no
    // drive and is not absolute on Windows. No such file is made.
    const QString absolute = QDir(QDir::tempPath()).filePath(u"Bilder/E10.bmp"_s);
    QTest::newRow("absolute name stands for itself")
        << u"/bane/Lokbilder"_s << absolute << native(absolute);
    QTest::newRow("absolute name in native form")
        << u"/bane/Lokbilder"_s << native(absolute) << native(absolute);
}

void TestProjectLayout::picture_path_in_picture_dir() {
    QFETCH(QString, lokbilder);
    QFETCH(QString, name);
    QFETCH(QString, expected);

    QCOMPARE(picture_path(lokbilder, name), expected);
}

// A vehicle file's name starts with "WDVehicles_Stat_" and ends with ".dat", both in exactly this
// case, with anything or nothing between them.
void TestProjectLayout::recognises_vehicle_file_names_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("expected");

    QTest::newRow("vehicle file") << u"WDVehicles_Stat_1.dat"_s << true;
    // Prefix and extension may meet: "WDVehicles_Stat_" and ".dat" with an empty middle still
    // count.
    QTest::newRow("nothing between") << u"WDVehicles_Stat_.dat"_s << true;
    QTest::newRow("long middle") << u"WDVehicles_Stat_Loks und Wagen.dat"_s << true;
    QTest::newRow("lower-case prefix") << u"wdvehicles_stat_1.dat"_s << false;
    QTest::newRow("upper-case extension") << u"WDVehicles_Stat_1.DAT"_s << false;
    QTest::newRow("no underscore") << u"WDVehicles_Stat1.dat"_s << false;
    QTest::newRow("other prefix") << u"WDVehicles_Dyn_1.dat"_s << false;
    QTest::newRow("prefix not at start") << u"xWDVehicles_Stat_1.dat"_s << false;
    QTest::newRow("extension not at end") << u"WDVehicles_Stat_1.dat.bak"_s << false;
    // The letters "dat" at the end do not do without their dot.
    QTest::newRow("no dot") << u"WDVehicles_Stat_dat"_s << false;
    QTest::newRow("other extension") << u"WDVehicles_Stat_1.txt"_s << false;
    QTest::newRow("empty") << QString() << false;
}

void TestProjectLayout::recognises_vehicle_file_names() {
    QFETCH(QString, name);
    QFETCH(bool, expected);

    QCOMPARE(is_vehicle_file_name(name), expected);
}

QTEST_GUILESS_MAIN(TestProjectLayout)
#include "test_project_layout.moc"
