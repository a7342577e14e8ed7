// What the lists of the real window show of their rows: where the rows of a move
// went, the whole text of a cell cut short, and the heading of the last sort.

#include "list_reading.h"
#include "test_window.h"
#include "vehicle_fixtures.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolTip>
#include <QTreeView>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Whether the row of the vehicle ID is whole on screen.
bool in_view(const QTreeView *tree, const QString &id) {
    // An unknown ID gives -1 and so counts as not in view. The cell of column 0 stands for the
    // row, and its position in row_ids must equal its model row. A row cut off at the edge of the
    // viewport does not count.
    const int row = int(row_ids(tree).indexOf(id));
    return row >= 0 &&
           tree->viewport()->rect().contains(tree->visualRect(tree->model()->index(row, 0)));
}

// Asks the list for a tooltip at the middle of a cell, as a pause of the mouse does.
void hover(QTreeView *tree, int row, int column) {
    // The event goes to the viewport, where an item view answers tooltip requests. It carries the
    // point twice: in viewport coordinates to find the cell, and in screen coordinates to place
    // the tip. The cell should be scrolled into view before the call.
    QWidget *viewport = tree->viewport();
    const QPoint centre = tree->visualRect(tree->model()->index(row, column)).center();
    QHelpEvent event(QEvent::ToolTip, centre, viewport->mapToGlobal(centre));
    QApplication::sendEvent(viewport, &event);
}

} // namespace

// Each test writes one hand file, loads it into a new TestWindow and reads the answer from the Qt
// widgets themselves: scroll position, tooltip or sort indicator. init gives every table row new
// folders before the window is made.
class TestListFeedback : public QObject {
    Q_OBJECT

private slots:
    void init();

    void receiving_list_shows_the_last_row_moved_in_data();
    void receiving_list_shows_the_last_row_moved_in();
    void cut_cell_shows_its_text_as_tooltip_data();
    void cut_cell_shows_its_text_as_tooltip();
    void heading_of_the_last_sort_shows_its_direction();

private:
    std::unique_ptr<TestFolders> folders;
};

void TestListFeedback::init() {
    folders = std::make_unique<TestFolders>();
    QVERIFY(folders->isValid());
}

void TestListFeedback::receiving_list_shows_the_last_row_moved_in_data() {
    QTest::addColumn<bool>("to_right");
    QTest::newRow("into the display case") << true;
    QTest::newRow("onto the layout") << false;
}

// Three vehicles start in the source list and 101 to 140 in the receiving one; the direction
// decides which code each group gets. Moving 1 and 2 must scroll the receiving list to its end.
void TestListFeedback::receiving_list_shows_the_last_row_moved_in() {
    QFETCH(bool, to_right);
    // The receiving list holds more rows than it shows; two rows come from the other.
    const QList<HandVehicle> vehicles = numbered_vehicles(1, 3, to_right ? u"0"_s : u"1"_s) +
                                        numbered_vehicles(101, 40, to_right ? u"1"_s : u"0"_s);
    QVERIFY(write_hand_file(folders->work.path(), 1, hand_file_content(vehicles)));
    TestWindow w;
    QVERIFY(w.on_screen());
    w.choose(folders->work.path());
    QTreeView *from = to_right ? w.app.lists.left_tree : w.app.lists.right_tree;
    QTreeView *to = to_right ? w.app.lists.right_tree : w.app.lists.left_tree;
    // Both checks are needed for the later ones to mean anything: the list starts at its top and
    // is too long to show its last row.
    QVERIFY(in_view(to, u"101"_s));
    QVERIFY(!in_view(to, u"140"_s));

    ctrl_click_rows(from, {u"1"_s, u"2"_s});
    click_and_move(w.app, to_right ? w.app.btn_right : w.app.btn_left);
    // The 40 loaded rows come first, so the moved ones start at position 40.
    QCOMPARE(row_ids(to).mid(40), (QStringList{u"1"_s, u"2"_s}));
    QVERIFY(in_view(to, u"2"_s));
    QVERIFY(in_view(to, u"1"_s));
    QVERIFY(!in_view(to, u"101"_s));
    // The rows are brought into view by scrolling alone, without being selected.
    QCOMPARE(selected_ids(to), QStringList());
}

// `text` is the cell's exact content. In column 0 it starts with three blanks before the ID, and
// the thumbnail takes part of the width, so that column has a long and a short case of its own.
void TestListFeedback::cut_cell_shows_its_text_as_tooltip_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text"); // the cell's
    QTest::addColumn<bool>("cut");

    const QString long_description =
        u"Diesellokomotiv med dobbelt førerhus og rangerradio, ombygget 1987"_s;
    QTest::newRow("long description") << u"E10"_s << 1 << long_description << true;
    QTest::newRow("short brand") << u"E10"_s << 4 << u"Roco"_s << false;
    QTest::newRow("long ID beside its thumbnail") << u"MY 1101 Nohab Dansk Statsbaner"_s << 0
                                                  << u"   MY 1101 Nohab Dansk Statsbaner"_s << true;
    QTest::newRow("short ID beside its thumbnail") << u"E10"_s << 0 << u"   E10"_s << false;
}

void TestListFeedback::cut_cell_shows_its_text_as_tooltip() {
    QFETCH(QString, id);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(bool, cut);
    QList<HandVehicle> vehicles = {{id, u"0"_s, {}, u"ME"_s, u"12"_s, u"Roco"_s, {}}};
    // Only the cases for column 1 put their text here; the others get a short description.
    vehicles[0].description = column == 1 ? text : u"Lok"_s;
    QVERIFY(write_hand_file(folders->work.path(), 1, hand_file_content(vehicles)));
    TestWindow w;
    QVERIFY(w.on_screen());
    w.choose(folders->work.path());
    // The tooltip belongs to the whole application and may be left over from the previous table
    // row. Hiding can take a moment, so the test waits until it is gone; otherwise an old tip
    // could pass for a new one.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    QTreeView *left = w.app.lists.left_tree;
    QCOMPARE(left->model()->index(0, column).data().toString(), text);

    hover(left, 0, column);
    // A tip that should come is waited for. For one that should not come there is nothing to wait
    // for, so the test allows 50 ms and then checks that none has appeared.
    if (cut) {
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), text);
    } else {
        QTest::qWait(50);
        QVERIFY(!QToolTip::isVisible());
    }
}

void TestListFeedback::heading_of_the_last_sort_shows_its_direction() {
    QVERIFY(write_hand_file(
        folders->work.path(), 1,
        hand_file_content(numbered_vehicles(1, 3, u"0"_s) + numbered_vehicles(4, 3, u"1"_s))));
    TestWindow w;
    QVERIFY(w.on_screen());
    w.choose(folders->work.path());
    QHeaderView *left = w.app.lists.left_tree->header();
    QHeaderView *right = w.app.lists.right_tree->header();
    QVERIFY(left->isSortIndicatorShown());
    // -1 means no column: the indicator is switched on, but freshly loaded rows are in load order
    // and not sorted by any heading.
    QCOMPARE(left->sortIndicatorSection(), -1);
    QCOMPARE(right->sortIndicatorSection(), -1);

    click_heading(w.app.lists.left_tree, 0);
    QCOMPARE(row_ids(w.app.lists.left_tree), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    QCOMPARE(left->sortIndicatorSection(), 0);
    QCOMPARE(left->sortIndicatorOrder(), Qt::AscendingOrder);
    click_heading(w.app.lists.left_tree, 0);
    QCOMPARE(row_ids(w.app.lists.left_tree), (QStringList{u"3"_s, u"2"_s, u"1"_s}));
    QCOMPARE(left->sortIndicatorSection(), 0);
    QCOMPARE(left->sortIndicatorOrder(), Qt::DescendingOrder);
    // Another heading: its own direction, ascending at its first click.
    click_heading(w.app.lists.left_tree, 3);
    QCOMPARE(left->sortIndicatorSection(), 3);
    QCOMPARE(left->sortIndicatorOrder(), Qt::AscendingOrder);
    // Each list keeps its own sort, so three clicks on the left leave the right one unmarked.
    QCOMPARE(right->sortIndicatorSection(), -1);
    click_heading(w.app.lists.right_tree, 1);
    QCOMPARE(right->sortIndicatorSection(), 1);

    // A language leaves the rows as they are; a load puts them in load order.
    QTest::mouseClick(w.app.de_button, Qt::LeftButton);
    // Still column 3 after the change of language, as the rows keep their sorted order.
    QCOMPARE(left->sortIndicatorSection(), 3);
    click_and_load(w.app, w.app.radio_loco);
    // The load has undone the sort in both lists, so a mark left on a heading would be false.
    QCOMPARE(left->sortIndicatorSection(), -1);
    QCOMPARE(right->sortIndicatorSection(), -1);
    // The headings keep their directions: the ID heading sorts ascending next.
    click_heading(w.app.lists.left_tree, 0);
    QCOMPARE(left->sortIndicatorSection(), 0);
    QCOMPARE(left->sortIndicatorOrder(), Qt::AscendingOrder);
}

// Provides main with the application object that the widgets and tooltips need.
QTEST_MAIN(TestListFeedback)
#include "test_list_feedback.moc"
