// Taking moves back with the undo button of the real window: the rows go back to
// the codes they had and the places they stood, latest move first; a vehicle that
// another program changed since stays, and is named.

#include "file_bytes.h"
#include "list_reading.h"
#include "safe_replace_seam.h"
#include "test_window.h"
#include "vehicle_fixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTreeView>
#include <memory>

using namespace Qt::StringLiterals;

// Moves vehicles to the right list, takes them back with the undo button, and compares the rows,
// the bytes of the files and the notices with what should be left. The starting vehicles are set
// up before each test, and later states are derived from them by changing codes, so the files can
// be compared whole. A click on undo takes back the latest move, and the button is enabled while
// something can be taken back. Two tests also play another program that writes the files, once
// before the undo and once in the middle of it.
class TestTakeBack : public QObject {
    Q_OBJECT

private slots:
    void init();
    void rows_go_back_where_they_stood_data();
    void rows_go_back_where_they_stood();
    void vehicle_changed_since_stays();
    void failure_keeps_rows_back_selected();
    void load_forgets_the_moves();

private:
    // Locomotives 1 to 6 on the layout and 7 and 8 in the display case, in one file.
    void load_project(TestWindow &w);

    std::unique_ptr<TestFolders> folders;
    // The vehicles as first written. The tests only read this list, so it also serves as the
    // expected content once everything is taken back.
    QList<HandVehicle> vehicles;
};

void TestTakeBack::init() {
    folders = std::make_unique<TestFolders>();
    QVERIFY(folders->isValid());
    vehicles = numbered_vehicles(1, 6, u"0"_s) + numbered_vehicles(7, 2, u"1"_s);
}

void TestTakeBack::load_project(TestWindow &w) {
    QVERIFY(w.on_screen());
    QVERIFY(write_hand_file(folders->work.path(), 1, hand_file_content(vehicles)));
    w.choose(folders->work.path());
    QVERIFY(!w.app.undo_button->isEnabled());
    QCOMPARE(w.app.undo_button->accessibleName(), u"Fortryd"_s);
    QCOMPARE(w.app.undo_button->toolTip(), u"Fortryd"_s);
}

// After both moves the layout list holds 1, 3, 6. Unsorted, 5 and then 2 and 4 return to their
// gaps. Sorted descending it is 6, 3, 1, the old places mean nothing any more, and the rows are
// added at the end: 5 first, then 2 and 4.
void TestTakeBack::rows_go_back_where_they_stood_data() {
    QTest::addColumn<bool>("sorted_since"); // the layout list, between the move and its undo
    QTest::addColumn<QStringList>("layout_after");

    QTest::newRow("in their places")
        << false << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s};
    QTest::newRow("sorted since: at the end")
        << true << QStringList{u"6"_s, u"3"_s, u"1"_s, u"5"_s, u"2"_s, u"4"_s};
}

void TestTakeBack::rows_go_back_where_they_stood() {
    QFETCH(bool, sorted_since);
    QFETCH(QStringList, layout_after);

    TestWindow w;
    load_project(w);
    QTreeView *left = w.app.lists.left_tree;
    QTreeView *right = w.app.lists.right_tree;
    const QString path = hand_file_path(folders->work.path(), 1);
    // Two moves: 2 and 4, then 5.
    ctrl_click_rows(left, {u"2"_s, u"4"_s});
    click_and_move(w.app, w.app.btn_right);
    ctrl_click_rows(left, {u"5"_s});
    click_and_move(w.app, w.app.btn_right);
    QCOMPARE(row_ids(right), (QStringList{u"7"_s, u"8"_s, u"2"_s, u"4"_s, u"5"_s}));
    QVERIFY(w.app.undo_button->isEnabled());
    if (sorted_since) {
        // The first click sorts ascending and leaves 1, 3, 6 as they were; it takes the second to
        // change the order.
        click_heading(left, 0);
        click_heading(left, 0);
        QCOMPARE(row_ids(left), (QStringList{u"6"_s, u"3"_s, u"1"_s}));
    }

    click_and_move(w.app, w.app.undo_button);
    QCOMPARE(row_ids(right), (QStringList{u"7"_s, u"8"_s, u"2"_s, u"4"_s}));
    // One click takes back one move: 5 has its old code again, while 2 and 4 still have the code
    // of the first move.
    QCOMPARE(read_bytes(path), hand_file_content(with_code(vehicles, {u"2"_s, u"4"_s}, u"1"_s)));
    QVERIFY(w.app.undo_button->isEnabled());
    click_and_move(w.app, w.app.undo_button);

    QCOMPARE(row_ids(left), layout_after);
    QCOMPARE(row_ids(right), (QStringList{u"7"_s, u"8"_s}));
    QCOMPARE(read_bytes(path), hand_file_content(vehicles));
    QVERIFY(!w.app.undo_button->isEnabled());
    QCOMPARE(w.notices, QStringList{});
}

// A vehicle is taken back only if it still has the code the move gave it. Here 2 has, and goes
// back; 4 was changed meanwhile and stays in the list where it was.
void TestTakeBack::vehicle_changed_since_stays() {
    TestWindow w;
    load_project(w);
    const QString path = hand_file_path(folders->work.path(), 1);
    ctrl_click_rows(w.app.lists.left_tree, {u"2"_s, u"4"_s});
    click_and_move(w.app, w.app.btn_right);
    // Another program puts 4 back on the layout, and 8 on it too.
    const QList<HandVehicle> changed = with_code(vehicles, {u"2"_s}, u"1"_s);
    QVERIFY(write_hand_file(folders->work.path(), 1,
                            hand_file_content(with_code(changed, {u"8"_s}, u"0"_s))));

    click_and_move(w.app, w.app.undo_button);

    // The undo works on the file as it is now, so the other program's change to 8 survives.
    QCOMPARE(read_bytes(path), hand_file_content(with_code(vehicles, {u"8"_s}, u"0"_s)));
    QCOMPARE(row_ids(w.app.lists.left_tree), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"5"_s, u"6"_s}));
    // The lists are not loaded again: 4 and 8 are still shown on the right, though both have code
    // 0 in the file.
    QCOMPARE(row_ids(w.app.lists.right_tree), (QStringList{u"7"_s, u"8"_s, u"4"_s}));
    // The notice names 4 alone, because 8 was not part of the move.
    QCOMPARE(w.notices.size(), 1);
    QCOMPARE(w.notices[0], u"Ikke alle kunne flyttes tilbage\nDisse køretøjer er ændret af et "
                           u"andet program siden flytningen eller findes ikke længere, så de "
                           u"blev ikke flyttet tilbage:\n\n4 (Lok 4)\nFil: "_s +
                               QDir::toNativeSeparators(path));
    // Vehicle 4 is not kept for another try.
    QVERIFY(!w.app.undo_button->isEnabled());
}

// The undo spans two files and the second fails: 3 is back in file 1, while 12 stays in the right
// list and is selected, so the user sees what is left.
void TestTakeBack::failure_keeps_rows_back_selected() {
    TestWindow w;
    QVERIFY(w.on_screen());
    const QString project = folders->work.path();
    const QList<HandVehicle> second = numbered_vehicles(11, 3, u"0"_s);
    QVERIFY(write_hand_file(project, 1, hand_file_content(vehicles)));
    QVERIFY(write_hand_file(project, 2, hand_file_content(second)));
    w.choose(project);
    QTreeView *right = w.app.lists.right_tree;
    // 3 above 12, so that its file is written first, whatever the folder's order.
    click_heading(w.app.lists.left_tree, 0);
    ctrl_click_rows(w.app.lists.left_tree, {u"3"_s, u"12"_s});
    click_and_move(w.app, w.app.btn_right);
    // Another program writes the second file while the take-back replaces it.
    const QByteArray changed = hand_file_content(with_code(second, {u"12"_s, u"13"_s}, u"1"_s));
    set_before_unchanged_check([&](const QString &path) {
        // Comparing QFileInfo objects matches the same file even if the two paths are spelled
        // differently.
        if (QFileInfo(path) == QFileInfo(hand_file_path(project, 2)))
            write_hand_file(project, 2, changed);
    });
    // A failed check returns from the test at once, and the hook refers to local variables, so it
    // must be removed on that way out too. Declared after them, the guard runs before they are
    // destroyed.
    const auto cleanup = qScopeGuard([] { set_before_unchanged_check({}); });

    click_and_move(w.app, w.app.undo_button);

    QCOMPARE(read_bytes(hand_file_path(project, 1)), hand_file_content(vehicles));
    QCOMPARE(read_bytes(hand_file_path(project, 2)), changed);
    QVERIFY(row_ids(w.app.lists.left_tree).contains(u"3"_s));
    QVERIFY(row_ids(right).contains(u"12"_s));
    QCOMPARE(selected_ids(right), QStringList{u"12"_s});
    QCOMPARE(w.notices.size(), 1);
    QVERIFY2(w.notices[0].contains(u"Køretøjet 12 (Lok 12) kunne ikke flyttes."_s),
             qPrintable(w.notices[0]));
    // What the failure kept back can be taken back again.
    QVERIFY(w.app.undo_button->isEnabled());
    // With the hook still set, the next undo would be disturbed in the same way.
    set_before_unchanged_check({});
    // Puts 13 back to code 0, so that file 2 is again as the move left it and taking back 12
    // restores its first content.
    write_hand_file(project, 2, hand_file_content(with_code(second, {u"12"_s}, u"1"_s)));
    click_and_move(w.app, w.app.undo_button);
    QCOMPARE(read_bytes(hand_file_path(project, 2)), hand_file_content(second));
    QVERIFY(!w.app.undo_button->isEnabled());
}

void TestTakeBack::load_forgets_the_moves() {
    TestWindow w;
    load_project(w);
    ctrl_click_rows(w.app.lists.left_tree, {u"3"_s});
    click_and_move(w.app, w.app.btn_right);
    QVERIFY(w.app.undo_button->isEnabled());

    // Switching the view loads the lists anew, which drops the moves made before.
    click_and_load(w.app, w.app.radio_car);

    QVERIFY(!w.app.undo_button->isEnabled());
}

QTEST_MAIN(TestTakeBack)
#include "test_take_back.moc"
