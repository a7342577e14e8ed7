// Paths in the forms Windows gives them: drive letters, backslashes, the forward
// slashes of Qt's folder dialog, network shares and letters beyond ASCII.

#include "project_layout.h"
#include "vehicle_files.h"
#include "vehicle_lines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Where the separator is "/", a backslash is part of a name and a drive letter
// means nothing: the Windows forms below apply to Windows alone.
bool windows_paths() {
    return QDir::separator() == u'\\';
}

// The folder a path leads to on disk; empty when it leads to none.
QString folder_reached(const QString &path) {
    // The canonical path resolves links, dots and separators, so two spellings of one folder
    // compare equal.
    const QFileInfo info(path);
    return info.isDir() ? info.canonicalFilePath() : QString();
}

} // namespace

// The table-driven tests compare text alone: their drives and shares need not exist, and they are
// skipped where the separator is not a backslash. The last test runs on every platform and checks
// the same functions against real folders.
class TestWindowsPaths : public QObject {
    Q_OBJECT

private slots:
    void project_folders_data();
    void project_folders();
    void picture_folder_data();
    void picture_folder();
    void picture_paths_data();
    void picture_paths();
    void paths_lead_to_folders_on_disk();
};

// Each row gives a project path as a user or dialog may supply it, then the two folders expected
// from it, always with backslashes.
void TestWindowsPaths::project_folders_data() {
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("vehicles");
    QTest::addColumn<QString>("lokbilder");

    QTest::newRow("backslashes") << u"C:\\Bane"_s << u"C:\\Bane\\Vehicles"_s
                                 << u"C:\\Bane\\Lokbilder"_s;
    QTest::newRow("folder dialog's slashes")
        << u"C:/Bane"_s << u"C:\\Bane\\Vehicles"_s << u"C:\\Bane\\Lokbilder"_s;
    // The separator already at the end must not be doubled when the folder name is added.
    QTest::newRow("trailing backslash")
        << u"C:\\Bane\\"_s << u"C:\\Bane\\Vehicles"_s << u"C:\\Bane\\Lokbilder"_s;
    // The backslash of a drive root belongs to the root: D: without it would mean the current
    // folder on that drive.
    QTest::newRow("drive root") << u"D:\\"_s << u"D:\\Vehicles"_s << u"D:\\Lokbilder"_s;
    // The two leading backslashes mark a share and must survive the tidying that reduces doubled
    // separators elsewhere.
    QTest::newRow("network share")
        << u"\\\\nas\\modellbahn\\Bane"_s << u"\\\\nas\\modellbahn\\Bane\\Vehicles"_s
        << u"\\\\nas\\modellbahn\\Bane\\Lokbilder"_s;
    QTest::newRow("letters beyond ASCII")
        << u"C:\\Users\\Søren\\Bane æøå ÆØÅ"_s << u"C:\\Users\\Søren\\Bane æøå ÆØÅ\\Vehicles"_s
        << u"C:\\Users\\Søren\\Bane æøå ÆØÅ\\Lokbilder"_s;
}

void TestWindowsPaths::project_folders() {
    if (!windows_paths())
        QSKIP("Windows path forms");
    QFETCH(QString, project);
    QFETCH(QString, vehicles);
    QFETCH(QString, lokbilder);

    QCOMPARE(vehicles_dir(project), vehicles);
    // picture_dir starts from the Vehicles folder, not from the project, and leads to the folder
    // beside it. Feeding it the result of vehicles_dir checks that the two fit together.
    QCOMPARE(picture_dir(vehicles_dir(project)), lokbilder);
    QCOMPARE(join_path(vehicles_dir(project), u"WDVehicles_Stat_1.dat"_s),
             vehicles + u"\\WDVehicles_Stat_1.dat"_s);
}

void TestWindowsPaths::picture_folder_data() {
    QTest::addColumn<QString>("data_dir");
    QTest::addColumn<QString>("expected");

    QTest::newRow("Vehicles folder") << u"C:\\Bane\\Vehicles"_s << u"C:\\Bane\\Lokbilder"_s;
    QTest::newRow("folder dialog's slashes") << u"C:/Bane/Vehicles"_s << u"C:\\Bane\\Lokbilder"_s;
    QTest::newRow("trailing backslash") << u"C:\\Bane\\Vehicles\\"_s << u"C:\\Bane\\Lokbilder"_s;
    // Here alt is cancelled by the dot-dot and the single dot drops out, which leaves
    // C:\Bane\Vehicles and so C:\Bane\Lokbilder.
    QTest::newRow("dot and dot-dot")
        << u"C:\\Bane\\alt\\..\\.\\Vehicles"_s << u"C:\\Bane\\Lokbilder"_s;
    // The given part keeps its case, while the added folder name has its own spelling:
    // c:\bane\vehicles leads to c:\bane\Lokbilder.
    QTest::newRow("lower-case drive kept") << u"c:\\bane\\vehicles"_s << u"c:\\bane\\Lokbilder"_s;
    QTest::newRow("network share")
        << u"\\\\nas\\modellbahn\\Bane\\Vehicles"_s << u"\\\\nas\\modellbahn\\Bane\\Lokbilder"_s;
}

void TestWindowsPaths::picture_folder() {
    if (!windows_paths())
        QSKIP("Windows path forms");
    QFETCH(QString, data_dir);
    QFETCH(QString, expected);

    QCOMPARE(picture_dir(data_dir), expected);
}

// Picture names as a vehicle line may hold them. A relative name, with or without a sub-folder,
// goes below the picture folder.
void TestWindowsPaths::picture_paths_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    QTest::newRow("name") << u"E10.bmp"_s << u"C:\\Bane\\Lokbilder\\E10.bmp"_s;
    QTest::newRow("sub-folder, backslash")
        << u"DB\\E 10.bmp"_s << u"C:\\Bane\\Lokbilder\\DB\\E 10.bmp"_s;
    QTest::newRow("sub-folder, slash")
        << u"DB/E 10.bmp"_s << u"C:\\Bane\\Lokbilder\\DB\\E 10.bmp"_s;
    // A name with its own drive or share is already complete, so the picture folder is left out
    // and only the separators change.
    QTest::newRow("other drive") << u"D:\\Bilder\\E10.bmp"_s << u"D:\\Bilder\\E10.bmp"_s;
    QTest::newRow("other drive, slashes") << u"D:/Bilder/E10.bmp"_s << u"D:\\Bilder\\E10.bmp"_s;
    QTest::newRow("network share")
        << u"\\\\nas\\Bilder\\E10.bmp"_s << u"\\\\nas\\Bilder\\E10.bmp"_s;
}

void TestWindowsPaths::picture_paths() {
    if (!windows_paths())
        QSKIP("Windows path forms");
    QFETCH(QString, name);
    QFETCH(QString, expected);

    QCOMPARE(picture_path(u"C:\\Bane\\Lokbilder"_s, name), expected);
}

void TestWindowsPaths::paths_lead_to_folders_on_disk() {
    // The paths built for a real project reach its folders and vehicle file,
    // whatever the platform's separator and with letters beyond ASCII.
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString project = root.filePath(u"Bane æøå ÆØÅ"_s);
    QVERIFY(QDir().mkpath(project + u"/Vehicles"_s));
    QVERIFY(QDir().mkpath(project + u"/Lokbilder"_s));
    // Three fields are written out and each repeat adds one more, so the line has exactly
    // min_vehicle_fields fields, the fewest a vehicle line may have. It also has no line end, and
    // still has to be read as a record.
    const QByteArray line = QByteArrayLiteral("E10\tLok\t0") +
                            QByteArrayLiteral("\tx").repeated(min_vehicle_fields - 3);
    QFile file(project + u"/Vehicles/WDVehicles_Stat_1.dat"_s);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(line), line.size());
    // Closing writes out the buffered line, which the reads below would otherwise miss.
    file.close();

    // On Windows the two spellings differ. Where the separator is a slash they are the same, and
    // the second round repeats the first.
    for (const QString &given : {project, QDir::toNativeSeparators(project)}) {
        QVERIFY(is_project_dir(given));
        // Compares the folders reached on disk and not the text, since the built path may use
        // other separators than the expected one.
        QCOMPARE(folder_reached(vehicles_dir(given)), folder_reached(project + u"/Vehicles"_s));
        QCOMPARE(folder_reached(picture_dir(vehicles_dir(given))),
                 folder_reached(project + u"/Lokbilder"_s));
        const QList<VehicleRecord> records = read_vehicle_files(vehicles_dir(given)).records;
        QCOMPARE(records.size(), 1);
        // The record names its file in native form even when the project was given with slashes.
        QCOMPARE(records.at(0).file, QDir::toNativeSeparators(file.fileName()));
    }
}

QTEST_GUILESS_MAIN(TestWindowsPaths)
#include "test_windows_paths.moc"
