// Finding a row by typing the start of its ID into a list of the real window.

#include "list_reading.h"
#include "test_window.h"
#include "vehicle_fixtures.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Keys as typed: text, or "<pause>" for a pause longer than the platform's
// keyboard input interval, or "<backspace>".
void type_keys(QTreeView *tree, const QStringList &strokes) {
    for (const QString &stroke : strokes) {
        if (stroke == u"<pause>"_s)
            QTest::qWait(QApplication::keyboardInputInterval() + 200);
        else if (stroke == u"<backspace>"_s)
            QTest::keyClick(tree, Qt::Key_Backspace);
        else
            QTest::keyClicks(tree, stroke);
    }
}

// Gives the ID of the current row whichever of its columns is current. Blanks around the ID are
// cut off, and an empty string means that there is no current row.
QString current_id(const QTreeView *tree) {
    const QModelIndex current = tree->currentIndex();
    return current.isValid() ? current.siblingAtColumn(0).data().toString().trimmed() : QString();
}

// Finds the row by its trimmed ID and wants its whole first cell inside the viewport, so a row cut
// by the edge does not count. An ID that is in no row gives false too.
bool in_view(const QTreeView *tree, const QString &id) {
    for (int i = 0; i < tree->model()->rowCount(); ++i) {
        const QModelIndex cell = tree->model()->index(i, 0);
        if (cell.data().toString().trimmed() == id)
            return tree->viewport()->rect().contains(tree->visualRect(cell));
    }
    return false;
}

// IDs 1 to 300 and a few with letters and blanks, in this order, shown in the layout
// list in both view modes.
QList<HandVehicle> many_vehicles(const QString &code) {
    // 300 + 3 = 303 rows, the number open_many() checks. The order matters: "br" has to meet BR
    // 110 before br 218.
    return numbered_vehicles(1, 300, code) + QList<HandVehicle>{plain_vehicle(u"E10"_s, code),
                                                                plain_vehicle(u"BR 110"_s, code),
                                                                plain_vehicle(u"br 218"_s, code)};
}

} // namespace

class TestFindByTyping : public QObject {
    Q_OBJECT

private slots:
    void init();

    void typing_selects_first_row_with_id_data();
    void typing_selects_first_row_with_id();
    void searches_the_list_in_its_sorted_order();
    void space_before_any_text_selects_the_current_row();
    void shift_extends_from_the_found_row_data();
    void shift_extends_from_the_found_row();

private:
    // The window with many vehicles loaded in the view mode, the layout list focused
    // by a click on its first row.
    bool open_many(TestWindow &w, int mode);

    std::unique_ptr<TestFolders> folders;
};

// Qt Test calls this before each test function and each data row, and does not run the test if it
// fails.
void TestFindByTyping::init() {
    folders = std::make_unique<TestFolders>();
    QVERIFY(folders->isValid());
}

// Reports failure by its result, as QVERIFY can only return from a void function. Each caller
// wraps the call in QVERIFY.
bool TestFindByTyping::open_many(TestWindow &w, int mode) {
    const QString project = folders->work.path();
    if (!w.on_screen() || !write_hand_file(project, 1, hand_file_content(many_vehicles(u"0"_s))) ||
        !write_hand_file(project, 2, hand_file_content(many_vehicles(u"2"_s))))
        return false;
    w.choose(project);
    if (mode == 1)
        click_and_load(w.app, w.app.radio_car);
    // focusWidget() is null while no window of the application is active, so the focus check below
    // needs this first.
    w.app.root->activateWindow();
    if (!QTest::qWaitForWindowActive(w.app.root.get()))
        return false;
    QTreeView *left = w.app.lists.left_tree;
    click_row(left, 0);
    return left->model()->rowCount() == 303 && QApplication::focusWidget() == left &&
           selected_ids(left) == QStringList{u"1"_s};
}

void TestFindByTyping::typing_selects_first_row_with_id_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("strokes");
    QTest::addColumn<QString>("found");

    // Each search starts from row 1, selected by open_many(). Text that matches nothing leaves the
    // selection alone: "x" stays on 1, and "x" after "e1" stays on E10.
    const struct {
        const char *name;
        QStringList strokes;
        QString found;
    } cases[] = {
        {"two digits", {u"25"_s}, u"25"_s},
        {"three digits, far down", {u"250"_s}, u"250"_s},
        {"keys typed one by one at once", {u"2"_s, u"5"_s, u"0"_s}, u"250"_s},
        {"one digit twice", {u"11"_s}, u"11"_s},
        {"letters in another case", {u"br"_s}, u"BR 110"_s},
        {"a blank inside the ID", {u"br 2"_s}, u"br 218"_s},
        {"a pause starts over", {u"25"_s, u"<pause>"_s, u"3"_s}, u"3"_s},
        {"Backspace starts over", {u"25"_s, u"<backspace>"_s, u"3"_s}, u"3"_s},
        {"no ID starts so", {u"x"_s}, u"1"_s},
        {"no ID goes on so", {u"e1"_s, u"x"_s}, u"E10"_s},
    };
    for (int mode : {0, 1}) {
        for (const auto &c : cases)
            QTest::addRow("%s, %s", mode == 0 ? "locomotives" : "wagons", c.name)
                << mode << c.strokes << c.found;
    }
}

void TestFindByTyping::typing_selects_first_row_with_id() {
    QFETCH(int, mode);
    QFETCH(QStringList, strokes);
    QFETCH(QString, found);

    TestWindow w;
    QVERIFY(open_many(w, mode));
    QTreeView *left = w.app.lists.left_tree;

    type_keys(left, strokes);

    QCOMPARE(selected_ids(left), QStringList{found});
    QCOMPARE(current_id(left), found);
    QVERIFY(in_view(left, found));
    QVERIFY(selected_ids(w.app.lists.right_tree).isEmpty());
}

void TestFindByTyping::searches_the_list_in_its_sorted_order() {
    TestWindow w;
    QVERIFY(open_many(w, 0));
    QTreeView *left = w.app.lists.left_tree;
    // Descending by text, as the IDs are not all numbers: "br 218", "E10",
    // "BR 110", "99", ..., "3", "299", ...
    click_heading(left, 0);
    // The second click on the same heading turns the order from ascending to descending.
    click_heading(left, 0);
    // Sorting leaves ID 1 current, now at the bottom, as it sorts below the other IDs that begin
    // with 1. The typed 2 has to find a row above it, and the first in this order is 299, not 2.
    QCOMPARE(current_id(left), u"1"_s);

    type_keys(left, {u"2"_s});

    QCOMPARE(selected_ids(left), QStringList{u"299"_s});
    QVERIFY(in_view(left, u"299"_s));
}

void TestFindByTyping::space_before_any_text_selects_the_current_row() {
    TestWindow w;
    QVERIFY(open_many(w, 0));
    QTreeView *left = w.app.lists.left_tree;

    // Ctrl+Space toggles the current row without leaving it, so row 1 stays current but is no
    // longer selected.
    QTest::keyClick(left, Qt::Key_Space, Qt::ControlModifier);
    QVERIFY(selected_ids(left).isEmpty());
    QCOMPARE(current_id(left), u"1"_s);
    // With no text typed yet, Space selects. After text it belongs to the search, as in "br 2".
    QTest::keyClick(left, Qt::Key_Space);
    QCOMPARE(selected_ids(left), QStringList{u"1"_s});
    QCOMPARE(current_id(left), u"1"_s);
}

void TestFindByTyping::shift_extends_from_the_found_row_data() {
    QTest::addColumn<bool>("click"); // Shift-click two rows below, else Shift+Down twice

    QTest::newRow("Shift+Down") << false;
    QTest::newRow("Shift-click") << true;
}

// The found row is where a selection with Shift starts, as after a click on it:
// starting from the row clicked before the typing, Shift+Down after finding 250
// selected 250 rows, most of them out of sight, and the arrow moved them all.
void TestFindByTyping::shift_extends_from_the_found_row() {
    QFETCH(bool, click);

    TestWindow w;
    QVERIFY(open_many(w, 0));
    QTreeView *left = w.app.lists.left_tree;

    type_keys(left, {u"250"_s});
    if (click) {
        click_row(left, 251, Qt::ShiftModifier);
    } else {
        QTest::keyClick(left, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(left, Qt::Key_Down, Qt::ShiftModifier);
    }

    QCOMPARE(selected_ids(left), (QStringList{u"250"_s, u"251"_s, u"252"_s}));
}

QTEST_MAIN(TestFindByTyping)

#include "test_find_by_typing.moc"
