// Moving vehicles by dragging rows onto the other list and by double-clicking a
// row, in the real window. A test cannot run the platform's drag loop, so the
// drag's events reach the target list's viewport here as Qt delivers them: enter,
// move, drop, carrying the data the window's own drag carries.

#include "danish_texts.h"
#include "drag_moves.h"
#include "file_bytes.h"
#include "language_selector.h"
#include "list_reading.h"
#include "moving.h"
#include "test_window.h"
#include "vehicle_fixtures.h"

#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>
#include <QUrl>
#include <memory>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// Checks that a move changes exactly the rows and file lines it should, and that a refused one
// changes nothing. Tests write hand files into a fresh project folder, load them into a
// TestWindow, act on its two lists, then compare row order and file bytes with expectations built
// from the same vehicle list. A drag runs through drag_selected, which takes the window's own data
// to drag_onto and then waits for the move. Tests that expect an untouched file give it this old
// modification time before loading, since rewriting a file with equal bytes would show only in its
// time.
const QDateTime long_ago(QDate(2001, 2, 3), QTime(4, 5, 6));

// One vehicle file: locomotives 1 to 4 on the layout, 5 to 8 in the display case.
QByteArray eight_vehicles() {
    return hand_file_content(numbered_vehicles(1, 4, u"0"_s) + numbered_vehicles(5, 4, u"1"_s));
}

// Looks among the direct children of the tree itself, not of its viewport. drag_onto uses the
// result without a null check, so both lists must own a child of this name even when they refuse
// the drag.
QWidget *marker(const QTreeView *tree) {
    return tree->findChild<QWidget *>(u"drop_marker"_s, Qt::FindDirectChildrenOnly);
}

// What the target list answered a drag: whether it took it on entering and while
// over it, showed its marker meanwhile, took the drop, and still shows the marker.
struct DragAnswer {
    // True only when the event was accepted and its action was a move; the same holds for `over`.
    bool entered = false;
    bool over = false;
    // Read after the move event and before the drop.
    bool marked = false;
    // Acceptance alone; the action of the drop event is not looked at.
    bool dropped = false;
    bool marked_after = false;
};

// Sends the three events straight to the viewport, where an item view receives its drag events.
// All three are sent whatever the earlier answers were, so a list that refuses must do so in each
// handler and not rely on the drop staying away. The events only point to `data`, which must
// outlive the call. By default just a move is offered.
DragAnswer drag_onto(QTreeView *to, const QMimeData &data,
                     Qt::DropActions actions = Qt::MoveAction) {
    QWidget *viewport = to->viewport();
    const QPoint entry(viewport->width() / 2, 5);
    const QPoint drop_point = viewport->rect().center();
    DragAnswer answer;
    QDragEnterEvent enter(entry, actions, &data, Qt::LeftButton, {});
    // Starts the event as not accepted, so that an acceptance read afterwards can only come from
    // the list's handling. The other two events are prepared the same way.
    enter.ignore();
    QCoreApplication::sendEvent(viewport, &enter);
    // A list that accepted the rows as a copy would count as not entered, because the rows are
    // meant to leave their old list.
    answer.entered = enter.isAccepted() && enter.dropAction() == Qt::MoveAction;
    QDragMoveEvent move(drop_point, actions, &data, Qt::LeftButton, {});
    move.ignore();
    QCoreApplication::sendEvent(viewport, &move);
    answer.over = move.isAccepted() && move.dropAction() == Qt::MoveAction;
    // Must be read before the drop is sent: a list that takes the drop is expected to hide its
    // marker then.
    answer.marked = marker(to)->isVisible();
    QDropEvent drop(drop_point, actions, &data, Qt::LeftButton, {});
    drop.ignore();
    QCoreApplication::sendEvent(viewport, &drop);
    answer.dropped = drop.isAccepted();
    answer.marked_after = marker(to)->isVisible();
    return answer;
}

// Drags the rows selected in `from` onto `to`, with the data the window's drag carries.
DragAnswer drag_selected(App &app, QTreeView *from, QTreeView *to) {
    // Built from the current selection, so the rows must be selected before the call. The pointer
    // owns the data and keeps it alive through all three events and the wait.
    const std::unique_ptr<QMimeData> data(row_drag_data(app.lists, from));
    const DragAnswer answer = drag_onto(to, *data);
    // Callers compare rows, files and notices as soon as this returns, so the move has to be over
    // by then.
    wait_for_move(app);
    return answer;
}

// Lets QCOMPARE compare whole answers. A field added to DragAnswer must be added here and in
// toString as well, or a difference in it would pass unnoticed.
bool operator==(const DragAnswer &a, const DragAnswer &b) {
    return std::tie(a.entered, a.over, a.marked, a.dropped, a.marked_after) ==
           std::tie(b.entered, b.over, b.marked, b.dropped, b.marked_after);
}

// QCOMPARE picks this overload by the argument's type and prints both answers when they differ.
// `refused` reads "entered: no, over: no, marked: no, dropped: no, marked after: no", so a failure
// shows which step went wrong.
char *toString(const DragAnswer &answer) {
    const auto yes_no = [](bool value) { return value ? "yes" : "no"; };
    const QByteArray text =
        QByteArray("entered: ") + yes_no(answer.entered) + ", over: " + yes_no(answer.over) +
        ", marked: " + yes_no(answer.marked) + ", dropped: " + yes_no(answer.dropped) +
        ", marked after: " + yes_no(answer.marked_after);
    // The local byte array ends with the function, so the text is copied into a buffer from new[],
    // which QTest frees with delete[].
    return qstrdup(text.constData());
}

// The values follow the order of the fields. The last one is false because the marker must be gone
// once the drop is taken.
const DragAnswer taken{true, true, true, true, false};
// Every field keeps its default of false, so a refused drag must not show the marker at any point
// either.
const DragAnswer refused{};

} // namespace

// QTest runs the private slots as tests, calling a slot ending in _data first to fill the table
// for its partner. init runs again before each table row, so every row starts with new folders,
// and each test makes its own window.
class TestDragMoves : public QObject {
    Q_OBJECT

private slots:
    void init();

    void drag_moves_rows_each_way_data();
    void drag_moves_rows_each_way();
    void layout_list_refuses_beyond_the_limit_data();
    void layout_list_refuses_beyond_the_limit();
    void drop_stops_at_file_that_cannot_be_rewritten();
    void refuses_drag_onto_its_own_list_data();
    void refuses_drag_onto_its_own_list();
    void refuses_drags_from_outside_data();
    void refuses_drags_from_outside();
    void drag_keeps_the_selection_it_carries();
    void drop_moves_only_the_shown_rows();
    void double_click_moves_that_row_alone_data();
    void double_click_moves_that_row_alone();
    void double_click_into_full_layout_list_moves_nothing();
    void right_button_double_click_moves_nothing();

private:
    // Replaced by init before each run. A test's window is a local variable, so it is gone before
    // the folders it used are.
    std::unique_ptr<TestFolders> folders;
};

// A failed QVERIFY here makes QTest skip the test function that would have followed, so no test
// runs without its folders.
void TestDragMoves::init() {
    folders = std::make_unique<TestFolders>();
    QVERIFY(folders->isValid());
}

// The codes depend on the kind of vehicle: locomotives carry 0 in the left list and 1 in the
// right, wagons 2 and 3. A row moved to the right must therefore get 1 in mode 0 but 3 in mode 1.
void TestDragMoves::drag_moves_rows_each_way_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("right_code");
    QTest::addColumn<QString>("left_code");

    QTest::newRow("locomotives, Danish") << 0 << u"da"_s << u"1"_s << u"0"_s;
    QTest::newRow("locomotives, English") << 0 << u"en"_s << u"1"_s << u"0"_s;
    QTest::newRow("wagons, German") << 1 << u"de"_s << u"3"_s << u"2"_s;
}

// Drags two rows to the right, then one of them back together with a row that was loaded there.
// With mode 0 the left list goes from 1 2 3 4 to 2 4 and then 2 4 7 1; the right one goes from 5 6
// 7 to 5 6 7 1 3 and then 5 6 3. Mode 1 does the same with IDs 11 to 17.
void TestDragMoves::drag_moves_rows_each_way() {
    QFETCH(int, mode);
    QFETCH(QString, language);
    QFETCH(QString, right_code);
    QFETCH(QString, left_code);

    TestWindow w;
    QVERIFY(w.on_screen());
    set_language(w.app, language);
    const QString project = folders->work.path();
    const QString path = hand_file_path(project, 1);
    // Both kinds in one file: a move of one kind leaves the other kind's lines alone.
    const QList<HandVehicle> vehicles =
        numbered_vehicles(1, 4, u"0"_s) + numbered_vehicles(5, 3, u"1"_s) +
        numbered_vehicles(11, 4, u"2"_s) + numbered_vehicles(15, 3, u"3"_s);
    QVERIFY(write_hand_file(project, 1, hand_file_content(vehicles)));
    w.choose(project);
    // The window starts with the locomotives, so the wagon rows appear only after this switch has
    // loaded them.
    if (mode == 1)
        click_and_load(w.app, w.app.radio_car);
    QTreeView *left = w.app.lists.left_tree;
    QTreeView *right = w.app.lists.right_tree;
    const int first = mode == 0 ? 1 : 11;
    QCOMPARE(row_ids(left), numbered_ids(first, 4));
    QCOMPARE(row_ids(right), numbered_ids(first + 4, 3));
    const QString a = QString::number(first);
    const QString c = QString::number(first + 2);
    const QString d = QString::number(first + 3);
    const QString f = QString::number(first + 5);
    const QString g = QString::number(first + 6);
    // Taken before the drag, as the row is no longer in the left list afterwards. The moved row
    // must keep its identifier, texts and icon.
    const RowLook look_c = row_look(left, c);

    // Selected bottom row first: they still move in the list's order.
    ctrl_click_rows(left, {c, a});
    QCOMPARE(drag_selected(w.app, left, right), taken);
    QCOMPARE(row_ids(left), (QStringList{QString::number(first + 1), d}));
    QCOMPARE(row_ids(right), (numbered_ids(first + 4, 3) + QStringList{a, c}));
    QCOMPARE(read_bytes(path), hand_file_content(with_code(vehicles, {a, c}, right_code)));
    QCOMPARE(row_look(right, c).row_id, look_c.row_id);
    QCOMPARE(row_look(right, c).texts, look_c.texts);
    QCOMPARE(row_look(right, c).icon, look_c.icon);
    // Rows that arrive are not selected. The next step relies on this too: a Ctrl-click toggles,
    // so clicking `a` while it was still selected would leave it out of the drag.
    QVERIFY(selected_ids(right).isEmpty());
    QCOMPARE(shown_count(w.app.lists.left_count_label), 2);
    QCOMPARE(shown_count(w.app.lists.right_count_label), 5);

    ctrl_click_rows(right, {g, a});
    QCOMPARE(drag_selected(w.app, right, left), taken);
    QCOMPARE(row_ids(left), (QStringList{QString::number(first + 1), d, g, a}));
    QCOMPARE(row_ids(right), (QStringList{QString::number(first + 4), f, c}));
    // Vehicle `a` went over and came back, so its line has its first code again. Only `c` and `g`
    // differ from the file as written.
    QCOMPARE(read_bytes(path),
             hand_file_content(with_code(with_code(vehicles, {c}, right_code), {g}, left_code)));
    QCOMPARE(shown_count(w.app.lists.left_count_label), 4);
    QCOMPARE(shown_count(w.app.lists.right_count_label), 3);
    QVERIFY(w.notices.isEmpty());
}

// `moving` lists the IDs expected to get through when 901 and 903 are dragged. The limit applies
// to moves and not to loading, so a file may fill the layout list with 300 rows. With 249 rows one
// place is left, which 901 takes as the upper of the two.
void TestDragMoves::layout_list_refuses_beyond_the_limit_data() {
    QTest::addColumn<int>("layout_rows");
    QTest::addColumn<QStringList>("moving");

    QTest::newRow("250 rows: full") << MAX_LEFT << QStringList{};
    QTest::newRow("300 rows from the load") << 300 << QStringList{};
    QTest::newRow("249 rows: room for one") << MAX_LEFT - 1 << QStringList{u"901"_s};
}

void TestDragMoves::layout_list_refuses_beyond_the_limit() {
    QFETCH(int, layout_rows);
    QFETCH(QStringList, moving);

    TestWindow w;
    QVERIFY(w.on_screen());
    const QString project = folders->work.path();
    const QString path = hand_file_path(project, 1);
    const QList<HandVehicle> vehicles =
        numbered_vehicles(1, layout_rows, u"0"_s) + numbered_vehicles(901, 3, u"1"_s);
    const QByteArray original = hand_file_content(vehicles);
    QVERIFY(write_hand_file(project, 1, original));
    // Has to follow the write, which sets the current time, and come before the window loads the
    // file.
    QVERIFY(set_modified(path, long_ago));
    w.choose(project);
    QTreeView *left = w.app.lists.left_tree;
    QTreeView *right = w.app.lists.right_tree;
    ctrl_click_rows(right, {u"901"_s, u"903"_s});

    const DragAnswer answer = drag_selected(w.app, right, left);

    // One free place is enough for the drag to be taken whole; the limit then cuts the move short.
    // Only a list with no place left refuses the drag itself.
    QCOMPARE(answer, moving.isEmpty() ? refused : taken);
    if (moving.isEmpty()) {
        QCOMPARE(read_bytes(path), original);
        QCOMPARE(QFileInfo(path).lastModified(), long_ago);
    } else {
        QCOMPARE(answer, taken);
        QCOMPARE(read_bytes(path), hand_file_content(with_code(vehicles, moving, u"0"_s)));
    }
    // For 250, 300 and 249 loaded rows this gives 250, 300 and 250: nothing is dropped from an
    // overfull list, and the last case is filled up to the limit.
    QCOMPARE(left->model()->rowCount(), std::max(layout_rows, MAX_LEFT));
    // New rows are appended, so whatever follows the loaded ones has just arrived. This is an
    // empty list when the drag was refused.
    QCOMPARE(row_ids(left).mid(layout_rows), moving);
    // 902 was not selected at the start and must not become so; what could not move stays
    // selected.
    const QStringList stayed =
        moving.isEmpty() ? QStringList{u"901"_s, u"903"_s} : QStringList{u"903"_s};
    QCOMPARE(selected_ids(right), stayed);
    // A drop onto a full list is refused by its cursor; one that the limit cut
    // short says so.
    QCOMPARE(w.notices, moving.isEmpty() ? QStringList{} : QStringList{layout_full_notice(1, 1)});
}

// Puts each vehicle in a file of its own and removes the second file in row order after loading.
// The first row must move, the second fail, and the third stay untouched because the move stops at
// the failure.
void TestDragMoves::drop_stops_at_file_that_cannot_be_rewritten() {
    TestWindow w;
    QVERIFY(w.on_screen());
    const QString project = folders->work.path();
    const QStringList ids = {u"A"_s, u"B"_s, u"C"_s};
    for (int i = 0; i < ids.size(); ++i)
        QVERIFY(
            write_hand_file(project, i + 1, hand_file_content({plain_vehicle(ids[i], u"1"_s)})));
    w.choose(project);
    QTreeView *left = w.app.lists.left_tree;
    QTreeView *right = w.app.lists.right_tree;
    // The folder decides the order of the files and so of the rows.
    const QStringList order = row_ids(right);
    QCOMPARE(order.size(), 3);
    ctrl_click_rows(right, order);
    // File numbers follow the position in `ids`, not the row order. If the rows came as B, A, C,
    // order[1] would be A at position 0, so file 1 is removed.
    const QString failing_path = hand_file_path(project, int(ids.indexOf(order[1])) + 1);
    QVERIFY(QFile::remove(failing_path));
    const QString last_path = hand_file_path(project, int(ids.indexOf(order[2])) + 1);
    const QByteArray last_bytes = read_bytes(last_path);

    // The list takes the drop even though the move fails later; the failure is reported by a
    // notice and not by the answer to the drag.
    QCOMPARE(drag_selected(w.app, right, left), taken);

    QCOMPARE(row_ids(left), QStringList{order[0]});
    QCOMPARE(row_ids(right), order.mid(1));
    QCOMPARE(selected_ids(right), order.mid(1));
    QCOMPARE(read_bytes(hand_file_path(project, int(ids.indexOf(order[0])) + 1)),
             hand_file_content({plain_vehicle(order[0], u"0"_s)}));
    // The failed move must not create the missing file anew.
    QVERIFY(!QFileInfo::exists(failing_path));
    QCOMPARE(read_bytes(last_path), last_bytes);
    QCOMPARE(w.notices.size(), 1);
    // The notice opens with its title line and then names the vehicle that failed. The counts are
    // checked separately, so the wording between the two is free to vary.
    QVERIFY2(w.notices[0].startsWith(u"Flytning mislykkedes\nKøretøjet "_s + order[1]),
             qPrintable(w.notices[0]));
    QVERIFY2(w.notices[0].contains(u"Valgte rækker flyttet: 1. Ikke flyttet og stadig valgt: 2."_s),
             qPrintable(w.notices[0]));
}

void TestDragMoves::refuses_drag_onto_its_own_list_data() {
    QTest::addColumn<bool>("from_left");
    QTest::newRow("layout list") << true;
    QTest::newRow("display-case list") << false;
}

// The data is what the window really puts into a drag, so the refusal can rest only on the source
// and the target being the same list. Two rows with a gap between them are dragged, 1 and 3 or 5
// and 7, so that any reordering would show.
void TestDragMoves::refuses_drag_onto_its_own_list() {
    QFETCH(bool, from_left);

    TestWindow w;
    QVERIFY(w.on_screen());
    const QString project = folders->work.path();
    const QString path = hand_file_path(project, 1);
    const QByteArray original = eight_vehicles();
    QVERIFY(write_hand_file(project, 1, original));
    QVERIFY(set_modified(path, long_ago));
    w.choose(project);
    QTreeView *tree = from_left ? w.app.lists.left_tree : w.app.lists.right_tree;
    const QStringList ids = row_ids(tree);
    ctrl_click_rows(tree, {ids[0], ids[2]});

    QCOMPARE(drag_selected(w.app, tree, tree), refused);

    QCOMPARE(row_ids(w.app.lists.left_tree), numbered_ids(1, 4));
    QCOMPARE(row_ids(w.app.lists.right_tree), numbered_ids(5, 4));
    QCOMPARE(selected_ids(tree), (QStringList{ids[0], ids[2]}));
    QCOMPARE(read_bytes(path), original);
    QCOMPARE(QFileInfo(path).lastModified(), long_ago);
}

// What another program's drag may carry.
enum class Outside { files, text, other_process };

void TestDragMoves::refuses_drags_from_outside_data() {
    QTest::addColumn<Outside>("outside");
    QTest::addColumn<bool>("onto_left");

    QTest::newRow("files onto the layout list") << Outside::files << true;
    QTest::newRow("files onto the display-case list") << Outside::files << false;
    QTest::newRow("vehicle IDs as text") << Outside::text << false;
    QTest::newRow("rows of another window") << Outside::other_process << false;
}

// Offers data that did not come from a drag of this window and expects both lists to stay as
// loaded. Rows 2 and 6 are selected because a drop handler that ignored the data and moved the
// selection would then be caught.
void TestDragMoves::refuses_drags_from_outside() {
    QFETCH(Outside, outside);
    QFETCH(bool, onto_left);

    TestWindow w;
    QVERIFY(w.on_screen());
    const QString project = folders->work.path();
    const QString path = hand_file_path(project, 1);
    const QByteArray original = eight_vehicles();
    QVERIFY(write_hand_file(project, 1, original));
    QVERIFY(set_modified(path, long_ago));
    w.choose(project);
    QTreeView *left = w.app.lists.left_tree;
    QTreeView *right = w.app.lists.right_tree;
    // Rows are selected in both lists, ready for a drag of this window's own.
    ctrl_click_rows(left, {u"2"_s});
    ctrl_click_rows(right, {u"6"_s});

    QMimeData data;
    switch (outside) {
    case Outside::files:
        data.setUrls({QUrl::fromLocalFile(path), QUrl::fromLocalFile(project)});
        break;
    case Outside::text:
        data.setText(u"2\n6"_s);
        break;
    // Starts from valid data of the opposite list, so it cannot be refused as a drag onto its own
    // list, and changes only the process ID. This relies on the data holding that ID as decimal
    // digits; stored in another form it would not be replaced, and the drag would count as the
    // window's own.
    case Outside::other_process: {
        const std::unique_ptr<QMimeData> own(row_drag_data(w.app.lists, onto_left ? right : left));
        QByteArray origin = own->data(row_drag_type);
        origin.replace(QByteArray::number(QCoreApplication::applicationPid()),
                       QByteArray::number(QCoreApplication::applicationPid() + 1));
        data.setData(row_drag_type, origin);
        break;
    }
    }
    // A move is among the offered actions, so the refusal has to come from the data and not from a
    // missing action.
    QCOMPARE(
        drag_onto(onto_left ? left : right, data, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction),
        refused);

    QCOMPARE(row_ids(left), numbered_ids(1, 4));
    QCOMPARE(row_ids(right), numbered_ids(5, 4));
    QCOMPARE(read_bytes(path), original);
    QCOMPARE(QFileInfo(path).lastModified(), long_ago);
}

// The mouse as the user drags: a press on a selected row and a move far enough to
// start a drag. The platform's drag returns at once where there is no screen; the
// release that ended it reaches the list afterwards, as on Windows, outside its rows.
void TestDragMoves::drag_keeps_the_selection_it_carries() {
    // Covers the source side of a drag, with real mouse events instead of drag_onto. Vehicles 1
    // and 3 are selected, and the press lands on vehicle 1.
    TestWindow w;
    QVERIFY(w.on_screen());
    const QString project = folders->work.path();
    const QString path = hand_file_path(project, 1);
    const QByteArray original = eight_vehicles();
    QVERIFY(write_hand_file(project, 1, original));
    QVERIFY(set_modified(path, long_ago));
    w.choose(project);
    QTreeView *left = w.app.lists.left_tree;
    ctrl_click_rows(left, {u"1"_s, u"3"_s});
    QWidget *viewport = left->viewport();
    const QPoint press = left->visualRect(left->model()->index(0, 0)).center();
    const QPoint past_rows(press.x(), viewport->height() - 5);
    // Makes sure the four rows end above the release point; over a row, the release would test
    // something else.
    QVERIFY(!left->indexAt(past_rows).isValid());

    QTest::mousePress(viewport, Qt::LeftButton, {}, press);
    // Over the rows below: without the drag they would join the selection.
    QTest::mouseMove(viewport, press + QPoint(0, QApplication::startDragDistance() + 60));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, past_rows);

    QCOMPARE(selected_ids(left), (QStringList{u"1"_s, u"3"_s}));
    QCOMPARE(row_ids(left), numbered_ids(1, 4));
    QCOMPARE(read_bytes(path), original);
    // The selection that outlived the gesture can still be dragged. Vehicles 2 and 4 are then left
    // in the list, which the last step builds on.
    QCOMPARE(drag_selected(w.app, left, w.app.lists.right_tree), taken);
    QCOMPARE(row_ids(w.app.lists.right_tree), (numbered_ids(5, 4) + QStringList{u"1"_s, u"3"_s}));

    // A press on a selected row that ends before a drag is a click, as ever.
    ctrl_click_rows(left, {u"2"_s, u"4"_s});
    // Row numbers start at 0, so this clicks vehicle 4. The click must reduce the selection to
    // that row, although the press alone may not, since it could still become a drag.
    click_row(left, 1);
    QCOMPARE(selected_ids(left), QStringList{u"4"_s});
}

// Selects all four rows first and filters afterwards, so 1 and 3 are selected but hidden when the
// drag starts. Only 2 and 4 may move.
void TestDragMoves::drop_moves_only_the_shown_rows() {
    TestWindow w;
    QVERIFY(w.on_screen());
    const QString project = folders->work.path();
    QList<HandVehicle> vehicles = numbered_vehicles(1, 4, u"0"_s) + numbered_vehicles(5, 1, u"1"_s);
    // Positions 1 and 3 are vehicles 2 and 4. The capital R against the typed "rød" also shows
    // that the filter ignores case.
    vehicles[1].description = u"Rød lok"_s;
    vehicles[3].description = u"Rød lok"_s;
    QVERIFY(write_hand_file(project, 1, hand_file_content(vehicles)));
    w.choose(project);
    QTreeView *left = w.app.lists.left_tree;
    QTreeView *right = w.app.lists.right_tree;
    click_row(left, 0);
    QTest::keyClick(left, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w.app.filter_field, u"rød"_s);

    QCOMPARE(drag_selected(w.app, left, right), taken);
    // The filter is still set here, so row_ids has to report hidden rows as well.
    QCOMPARE(row_ids(left), (QStringList{u"1"_s, u"3"_s}));
    QCOMPARE(row_ids(right), (QStringList{u"5"_s, u"2"_s, u"4"_s}));
    QCOMPARE(read_bytes(hand_file_path(project, 1)),
             hand_file_content(with_code(vehicles, {u"2"_s, u"4"_s}, u"1"_s)));
}

// `code` is what the clicked vehicle's line must hold afterwards. The row with Ctrl matters
// because Ctrl makes a click toggle the selection, and the double-click must still move the row.
void TestDragMoves::double_click_moves_that_row_alone_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("from_left");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("code");

    const Qt::KeyboardModifiers none;
    QTest::newRow("locomotive to the display case") << 0 << true << none << u"1"_s;
    QTest::newRow("locomotive to the layout") << 0 << false << none << u"0"_s;
    QTest::newRow("wagon to the display case") << 1 << true << none << u"3"_s;
    QTest::newRow("wagon to the layout, Ctrl held")
        << 1 << false << Qt::KeyboardModifiers(Qt::ControlModifier) << u"2"_s;
}

// For the first table row, 1 and 4 are selected and 3 is double-clicked: the left list becomes 1 2
// 4, the right one 5 6 7 8 3, and only the line of 3 changes its code.
void TestDragMoves::double_click_moves_that_row_alone() {
    QFETCH(int, mode);
    QFETCH(bool, from_left);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, code);

    TestWindow w;
    QVERIFY(w.on_screen());
    const QString project = folders->work.path();
    const QString path = hand_file_path(project, 1);
    const QList<HandVehicle> vehicles =
        numbered_vehicles(1, 4, u"0"_s) + numbered_vehicles(5, 4, u"1"_s) +
        numbered_vehicles(11, 4, u"2"_s) + numbered_vehicles(15, 4, u"3"_s);
    QVERIFY(write_hand_file(project, 1, hand_file_content(vehicles)));
    w.choose(project);
    if (mode == 1)
        click_and_load(w.app, w.app.radio_car);
    QTreeView *from = from_left ? w.app.lists.left_tree : w.app.lists.right_tree;
    QTreeView *to = from_left ? w.app.lists.right_tree : w.app.lists.left_tree;
    // Both orders are read before the move, since the expected lists are built from them.
    const QStringList from_ids = row_ids(from);
    const QStringList to_ids = row_ids(to);
    // Other rows are selected, but only the double-clicked one moves.
    ctrl_click_rows(from, {from_ids[0], from_ids[3]});
    const QString clicked = from_ids[2];

    double_click_row(from, clicked, modifiers);
    QVERIFY(wait_for_move(w.app));

    QCOMPARE(row_ids(to), (to_ids + QStringList{clicked}));
    QCOMPARE(row_ids(from), (QStringList{from_ids[0], from_ids[1], from_ids[3]}));
    QCOMPARE(read_bytes(path), hand_file_content(with_code(vehicles, {clicked}, code)));
    QVERIFY(selected_ids(to).isEmpty());
    // Each label is compared with its own list, so the check holds for both directions: 3 rows
    // against 5.
    QCOMPARE(shown_count(w.app.lists.left_count_label), w.app.lists.left_tree->model()->rowCount());
    QCOMPARE(shown_count(w.app.lists.right_count_label),
             w.app.lists.right_tree->model()->rowCount());
}

// A double-click has no cursor to refuse it, so unlike a drag onto a full list it must end in a
// notice. The row stays where it is and remains selected for another try.
void TestDragMoves::double_click_into_full_layout_list_moves_nothing() {
    TestWindow w;
    QVERIFY(w.on_screen());
    const QString project = folders->work.path();
    const QString path = hand_file_path(project, 1);
    const QByteArray original = hand_file_content(numbered_vehicles(1, MAX_LEFT, u"0"_s) +
                                                  numbered_vehicles(901, 3, u"1"_s));
    QVERIFY(write_hand_file(project, 1, original));
    QVERIFY(set_modified(path, long_ago));
    w.choose(project);
    QTreeView *right = w.app.lists.right_tree;

    double_click_row(right, u"902"_s);
    // The wait also succeeds when the limit has stopped everything and no row moves.
    QVERIFY(wait_for_move(w.app));

    QCOMPARE(w.app.lists.left_tree->model()->rowCount(), MAX_LEFT);
    QCOMPARE(row_ids(right), (QStringList{u"901"_s, u"902"_s, u"903"_s}));
    QCOMPARE(selected_ids(right), QStringList{u"902"_s});
    QCOMPARE(read_bytes(path), original);
    QCOMPARE(QFileInfo(path).lastModified(), long_ago);
    QCOMPARE(w.notices, QStringList{layout_full_notice(0, 1)});

    // One row out of the layout list makes room for the double-clicked row.
    double_click_row(w.app.lists.left_tree, u"7"_s);
    // This move must finish before the next double-click, since it brings the layout list from 250
    // rows to 249 and so frees the place 902 needs.
    QVERIFY(wait_for_move(w.app));
    double_click_row(right, u"902"_s);
    QVERIFY(wait_for_move(w.app));
    QCOMPARE(row_ids(w.app.lists.left_tree).constLast(), u"902"_s);
    // 7 was appended on the right before 902 left, so it comes after 903.
    QCOMPARE(row_ids(right), (QStringList{u"901"_s, u"903"_s, u"7"_s}));
}

// Tries both directions, since each list handles its own double-clicks. Waiting after each one
// gives a wrongly started move the time to show in the rows and the file.
void TestDragMoves::right_button_double_click_moves_nothing() {
    TestWindow w;
    QVERIFY(w.on_screen());
    const QString project = folders->work.path();
    const QString path = hand_file_path(project, 1);
    const QByteArray original = eight_vehicles();
    QVERIFY(write_hand_file(project, 1, original));
    QVERIFY(set_modified(path, long_ago));
    w.choose(project);

    double_click_row(w.app.lists.left_tree, u"2"_s, {}, Qt::RightButton);
    QVERIFY(wait_for_move(w.app));
    double_click_row(w.app.lists.right_tree, u"6"_s, {}, Qt::RightButton);
    QVERIFY(wait_for_move(w.app));

    QCOMPARE(row_ids(w.app.lists.left_tree), numbered_ids(1, 4));
    QCOMPARE(row_ids(w.app.lists.right_tree), numbered_ids(5, 4));
    QCOMPARE(read_bytes(path), original);
    QCOMPARE(QFileInfo(path).lastModified(), long_ago);
}

// Provides main with an application object and runs the tests. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestDragMoves)

#include "test_drag_moves.moc"
