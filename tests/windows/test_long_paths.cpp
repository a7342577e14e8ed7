// A project folder whose path is longer than the 260 characters (MAX_PATH) that
// Windows long allowed: it is chosen and loaded with its pictures, a move rewrites
// its vehicle file, and the next start restores it. Qt reaches such paths on
// Windows where the program's manifest declares it long-path aware.

#include "app_state.h"
#include "file_bytes.h"
#include "list_reading.h"
#include "test_window.h"
#include "vehicle_fixtures.h"

#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int max_path = 260;

const QList<HandVehicle> vehicles = {
    {u"E10"_s, u"0"_s, u"Elektrolok Ø"_s, u"E 10"_s, u"10"_s, u"Märklin"_s, u"E10.png"_s},
    {u"V200"_s, u"1"_s, u"Diesellok"_s, u"V 200"_s, u"20"_s, u"Roco"_s, u"V200.png"_s},
};

QImage plain_picture(QColor colour) {
    QImage picture(8, 4, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

// `count` folders of the same name, one in the other.
QString nested(const QString &name, int count) {
    return QStringList(count, name).join(u'/');
}

} // namespace

class TestLongPaths : public QObject {
    Q_OBJECT

private slots:
    void init();

    void project_beyond_max_path_data();
    void project_beyond_max_path();

private:
    std::unique_ptr<TestFolders> folders;
};

void TestLongPaths::init() {
    folders = std::make_unique<TestFolders>();
    QVERIFY(folders->isValid());
}

void TestLongPaths::project_beyond_max_path_data() {
    QTest::addColumn<QString>("folders");

    // Windows allows 255 characters in one name, and drops a name's trailing spaces.
    QTest::newRow("three folders of 100 characters") << nested(u"Modelbane_"_s.repeated(10), 3);
    QTest::newRow("thirty folders of 9 characters") << nested(u"Anlaeg_09"_s, 30);
    QTest::newRow("letters beyond ASCII") << nested(u"Søren_Æblehave_"_s.repeated(6), 3);
}

void TestLongPaths::project_beyond_max_path() {
    QFETCH(QString, folders);
    const QString project = this->folders->work.filePath(folders);
    const QString file_path = hand_file_path(project, 1);
    QVERIFY2(QDir::toNativeSeparators(project).size() > max_path, qPrintable(project));
    QVERIFY(write_picture(project, u"E10.png"_s, plain_picture(Qt::red)));
    QVERIFY(write_picture(project, u"V200.png"_s, plain_picture(Qt::blue)));
    QVERIFY(write_hand_file(project, 1, hand_file_content(vehicles)));

    {
        TestWindow window;
        QVERIFY(window.on_screen());
        window.choose(project);
        QCOMPARE(window.app.current_project_dir, project);
        QCOMPARE(row_ids(window.app.lists.left_tree), QStringList{u"E10"_s});
        QCOMPARE(row_ids(window.app.lists.right_tree), QStringList{u"V200"_s});
        QCOMPARE(row_look(window.app.lists.left_tree, u"E10"_s).icon, plain_picture(Qt::red));
        QCOMPARE(row_look(window.app.lists.right_tree, u"V200"_s).icon, plain_picture(Qt::blue));

        click_row(window.app.lists.left_tree, 0);
        click_and_move(window.app, window.app.btn_right);
        QVERIFY2(window.notices.isEmpty(), qPrintable(window.notices.join(u'\n')));
        QCOMPARE(row_ids(window.app.lists.left_tree), QStringList());
        QCOMPARE(row_ids(window.app.lists.right_tree), (QStringList{u"V200"_s, u"E10"_s}));
        QCOMPARE(read_bytes(file_path), hand_file_content(with_code(vehicles, {u"E10"_s}, u"1"_s)));
    }

    // The settings file remembered the folder, and the next start loads it.
    TestWindow next_start;
    QVERIFY(next_start.on_screen());
    QCOMPARE(next_start.app.current_project_dir, project);
    QCOMPARE(sorted(row_ids(next_start.app.lists.right_tree)), (QStringList{u"E10"_s, u"V200"_s}));
    QCOMPARE(row_look(next_start.app.lists.right_tree, u"E10"_s).icon, plain_picture(Qt::red));
}

QTEST_MAIN(TestLongPaths)
#include "test_long_paths.moc"
