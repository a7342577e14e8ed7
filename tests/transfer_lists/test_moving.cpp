// Moving vehicles between the lists with the arrow buttons of the real window,
// and what the moves write to the vehicle files.

#include "arrow_images.h"
#include "danish_texts.h"
#include "demo_project.h"
#include "file_bytes.h"
#include "language_selector.h"
#include "list_reading.h"
#include "moving.h"
#include "safe_replace_seam.h"
#include "test_window.h"
#include "vehicle_fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A time far in the past, set on a file before a move, so that rewriting it shows in the
// modification time even when the bytes come out the same.
const QDateTime long_ago(QDate(2001, 2, 3), QTime(4, 5, 6));

QImage plain_picture(QColor colour) {
    // The images are compared whole, and QImage equality includes size and format, so the icons
    // have to come back as 8 by 4 pixels in ARGB32.
    QImage picture(8, 4, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

// The arrow pointing "right" or "left".
QImage arrow(const QString &direction) {
    // Any text other than "right" gives the left arrow.
    const ArrowDirection pointing =
        direction == u"right"_s ? ArrowDirection::right : ArrowDirection::left;
    // One fixed format lets two arrows be compared directly and makes their alpha readable. The
    // pixel positions in the tests below count on the size of 48.
    return create_arrow_image(48, pointing).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestMoving : public QObject {
    Q_OBJECT

private slots:
    void init();

    void writes_location_code_data();
    void writes_location_code();
    void stops_at_file_that_cannot_be_rewritten_data();
    void stops_at_file_that_cannot_be_rewritten();
    void writes_each_file_once_and_stops_at_the_failing_one_data();
    void writes_each_file_once_and_stops_at_the_failing_one();
    void keeps_the_rows_that_stay_selected_and_current_data();
    void keeps_the_rows_that_stay_selected_and_current();
    void moves_left_only_up_to_the_limit();
    void full_layout_list_takes_no_vehicles();
    void nothing_selected_changes_nothing_data();
    void nothing_selected_changes_nothing();
    void round_trip_gives_back_demo_files();
    void round_trip_ends_lines_with_cr_lf_data();
    void round_trip_ends_lines_with_cr_lf();
    void arrow_pixels_data();
    void arrow_pixels();
    void left_arrow_mirrors_right_arrow();
    void window_shows_the_arrows();
    void arrow_buttons_are_named_after_their_lists_data();
    void arrow_buttons_are_named_after_their_lists();

private:
    // Renewed by init before each test function and data row, so each starts with empty project
    // folders of its own.
    std::unique_ptr<TestFolders> folders;
};

void TestMoving::init() {
    folders = std::make_unique<TestFolders>();
    QVERIFY(folders->isValid());
}

void TestMoving::writes_location_code_data() {
    // Mode 0 shows the locomotives and mode 1 the wagons.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("to_right");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("code");

    // A locomotive changes between codes 0 and 1 and a wagon between 2 and 3: a move changes the
    // place and keeps the kind, so a wagon must not come out with 0 or 1.
    QTest::newRow("locomotive to the display case") << 0 << true << u"L"_s << u"1"_s;
    QTest::newRow("locomotive to the layout") << 0 << false << u"V"_s << u"0"_s;
    QTest::newRow("wagon to the display case") << 1 << true << u"W"_s << u"3"_s;
    QTest::newRow("wagon to the layout") << 1 << false << u"T"_s << u"2"_s;
}

void TestMoving::writes_location_code() {
    QFETCH(int, mode);
    QFETCH(bool, to_right);
    QFETCH(QString, id);
    QFETCH(QString, code);

    TestWindow w;
    QVERIFY(w.on_screen());
    const QString project = folders->work.path();
    // One vehicle for each of the four codes. The letters outside ASCII, the euro sign and the
    // empty address are there to show that rewriting one code leaves all other text as it was.
    const QList<HandVehicle> vehicles = {
        {u"L"_s, u"0"_s, u"Damplokomotiv Ø"_s, u"E"_s, u"12"_s, u"Märklin"_s, u"L.png"_s},
        {u"V"_s, u"1"_s, u"Lyntog €"_s, u"MA"_s, u"3"_s, u"Roco"_s, u"V.png"_s},
        {u"W"_s, u"2"_s, u"Güterwagen"_s, u"Gbs 254"_s, u""_s, u"Fleischmann"_s, u"W.png"_s},
        {u"T"_s, u"3"_s, u"Kølevogn"_s, u"I"_s, u"7"_s, u"Heljan"_s, u"T.png"_s},
    };
    // Matched to the vehicles by position, so each picture can be told by its colour: the wagon W
    // is third and blue.
    const QList<QColor> colours = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    for (int i = 0; i < vehicles.size(); ++i)
        QVERIFY(write_picture(project, vehicles[i].picture, plain_picture(colours[i])));
    QVERIFY(write_hand_file(project, 1, hand_file_content(vehicles)));
    // Gives the lists more rows than the moved one, four locomotives on the layout and four wagons
    // in the display case, in a file that the move must not touch.
    const QByteArray other_file =
        hand_file_content(numbered_vehicles(1, 4, u"0"_s) + numbered_vehicles(5, 4, u"3"_s));
    QVERIFY(write_hand_file(project, 2, other_file));
    w.choose(project);
    if (mode == 1)
        click_and_load(w.app, w.app.radio_car);
    // For mode 0 this also checks that choosing a project shows the locomotives without a click.
    QCOMPARE(int(w.app.lists.view_mode), mode);

    QTreeView *from = to_right ? w.app.lists.left_tree : w.app.lists.right_tree;
    QTreeView *to = to_right ? w.app.lists.right_tree : w.app.lists.left_tree;
    // Counted before the move. For the locomotive L the left list goes from 5 rows to 4 and the
    // right from 1 to 2.
    const int from_count = from->model()->rowCount();
    const int to_count = to->model()->rowCount();
    // Taken now because the row leaves this list; the row ID is compared with that of the row
    // which appears in the other.
    const RowLook before = row_look(from, id);
    QVERIFY(!before.row_id.isEmpty());
    ctrl_click_rows(from, {id});
    QCOMPARE(selected_ids(from), QStringList{id});

    click_and_move(w.app, to_right ? w.app.btn_right : w.app.btn_left);

    // The whole file is compared with one in which a single code differs, so any other byte the
    // move changed would fail here.
    QCOMPARE(read_bytes(hand_file_path(project, 1)),
             hand_file_content(with_code(vehicles, {id}, code)));
    QCOMPARE(read_bytes(hand_file_path(project, 2)), other_file);
    QVERIFY(!row_ids(from).contains(id));
    // A moved row goes to the end of the other list.
    QCOMPARE(row_ids(to).constLast(), id);
    const RowLook after = row_look(to, id);
    // The row ID has to survive the move, because the thumbnail is looked up by it further down.
    QCOMPARE(after.row_id, before.row_id);
    const auto moved = std::find_if(vehicles.cbegin(), vehicles.cend(),
                                    [&](const HandVehicle &v) { return v.id == id; });
    QVERIFY(moved != vehicles.cend());
    // The ID cell carries three spaces before the ID; the helpers that return IDs give them
    // without.
    QCOMPARE(after.texts, (QStringList{u"   "_s + id, moved->description, moved->litra,
                                       moved->address, moved->brand}));
    // The iterator's distance from the start is the vehicle's position, which picks its colour.
    QCOMPARE(after.icon, plain_picture(colours[moved - vehicles.cbegin()]));
    QCOMPARE(after.icon, cached_thumbnail(w.app, after.row_id));
    QVERIFY(!after.selected);
    QCOMPARE(shown_count(to_right ? w.app.lists.left_count_label : w.app.lists.right_count_label),
             from_count - 1);
    QCOMPARE(shown_count(to_right ? w.app.lists.right_count_label : w.app.lists.left_count_label),
             to_count + 1);
}

// What happens to the failing row's file between the load and the move.
enum class Spoil {
    // The file is still a readable vehicle file and holds its other vehicle; only the moved one's
    // line is gone.
    line_removed,
    // The ID is still there, but with code 2 in place of the locomotive's 0.
    line_now_a_wagon,
    file_deleted,
    // The path exists, so a test for existence alone would not catch it.
    file_now_a_folder,
    file_too_large,
    // Unlike the others, this one strikes during the move, through the hook that runs before the
    // new file takes the old one's place.
    changed_while_written,
    read_only
};

void TestMoving::stops_at_file_that_cannot_be_rewritten_data() {
    QTest::addColumn<Spoil>("spoil");
    QTest::addColumn<QString>("cause");

    // Shared by two cases: a line whose code has become a wagon's no longer counts as the line of
    // the locomotive that was loaded.
    const QString no_line =
        u"Køretøjets linje findes ikke længere i filen eller kan ikke genkendes."_s;
    QTest::newRow("vehicle line removed") << Spoil::line_removed << no_line;
    QTest::newRow("vehicle line now a wagon's") << Spoil::line_now_a_wagon << no_line;
    QTest::newRow("file deleted") << Spoil::file_deleted << u"Filen eller mappen findes ikke."_s;
    QTest::newRow("file now a folder")
        << Spoil::file_now_a_folder << u"Det er ikke en almindelig fil."_s;
    QTest::newRow("file too large")
        << Spoil::file_too_large << u"Filen er for stor til at være en køretøjsfil."_s;
    QTest::newRow("file changed while written")
        << Spoil::changed_while_written
        << u"Et andet program ændrede filen, mens den blev skrevet."_s;
    QTest::newRow("read-only file")
        << Spoil::read_only << u"Filen eller dens mappe er skrivebeskyttet, eller adgang nægtes."_s;
}

void TestMoving::stops_at_file_that_cannot_be_rewritten() {
    QFETCH(Spoil, spoil);
    QFETCH(QString, cause);

    TestWindow w;
    QVERIFY(w.on_screen());
    const QString project = folders->work.path();
    // One vehicle file each, so that each move touches one file only.
    const QStringList ids = {u"A"_s, u"B"_s, u"C"_s};
    QHash<QString, QList<HandVehicle>> file_vehicles;
    QHash<QString, QString> paths;
    for (int i = 0; i < ids.size(); ++i) {
        // Each file also holds a second vehicle in the display case, such as A9 beside A, so the
        // right list starts with three rows and each file has a line the move must leave alone.
        file_vehicles[ids[i]] = {plain_vehicle(ids[i], u"0"_s),
                                 plain_vehicle(ids[i] + u"9"_s, u"1"_s)};
        paths[ids[i]] = hand_file_path(project, i + 1);
        QVERIFY(write_hand_file(project, i + 1, hand_file_content(file_vehicles[ids[i]])));
    }
    w.choose(project);
    QVERIFY(w.notices.isEmpty());
    QTreeView *left = w.app.lists.left_tree;
    // The folder decides the order of the files and so of the rows.
    const QStringList order = row_ids(left);
    // Compared as sets because the order is not known beforehand; the rest of the test takes it
    // from the list.
    QCOMPARE(QSet<QString>(order.begin(), order.end()), QSet<QString>(ids.begin(), ids.end()));
    ctrl_click_rows(left, order);
    QCOMPARE(selected_ids(left), order);

    // The middle of the three rows fails, so that there is one file before it that must be written
    // and one after it that must not be.
    const QString &failing = order[1];
    const QString failing_path = paths[failing];
    // The files were numbered by the position of their ID plus one, which this turns back: B gives
    // 2, wherever its row stands.
    const int failing_number = int(ids.indexOf(failing)) + 1;
    // What the other program writes while the move writes the file.
    bool changed_by_other = false;
    // The other program changes the second vehicle, for example B9 to code 0, so its bytes differ
    // both from the loaded file and from what the move would write.
    const QByteArray changed_content =
        hand_file_content(with_code(file_vehicles[failing], {failing + u"9"_s}, u"0"_s));
    switch (spoil) {
    case Spoil::line_removed:
        QVERIFY(write_hand_file(project, failing_number,
                                hand_file_content({plain_vehicle(failing + u"9"_s, u"1"_s)})));
        break;
    case Spoil::line_now_a_wagon:
        QVERIFY(write_hand_file(
            project, failing_number,
            hand_file_content(with_code(file_vehicles[failing], {failing}, u"2"_s))));
        break;
    case Spoil::file_deleted:
        QVERIFY(QFile::remove(failing_path));
        break;
    case Spoil::file_now_a_folder:
        QVERIFY(QFile::remove(failing_path));
        QVERIFY(QDir().mkdir(failing_path));
        break;
    case Spoil::file_too_large: {
        QFile file(failing_path);
        // The old lines stay at the start and the file grows to one byte over the limit, so the
        // size is the reason for refusing it.
        QVERIFY(file.resize(max_vehicle_file_size + 1));
        break;
    }
    case Spoil::changed_while_written:
        // The hook is called for each file that is about to be replaced, so it has to pick out the
        // failing one. QFileInfo compares the files and not the spelling of their paths.
        set_before_unchanged_check([&](const QString &path) {
            if (QFileInfo(path) == QFileInfo(failing_path))
                changed_by_other = write_hand_file(project, failing_number, changed_content);
        });
        break;
    case Spoil::read_only:
        QVERIFY(QFile::setPermissions(failing_path, QFile::ReadOwner | QFile::ReadUser));
        // A superuser can write in spite of the permissions, and then there is no failure to test.
        if (QFileInfo(failing_path).isWritable())
            QSKIP("Root writes where the permissions say no one may");
        break;
    }
    // Unsets the hook on each return from here on, before the local variables it refers to are
    // gone.
    const auto cleanup = qScopeGuard([] { set_before_unchanged_check({}); });
    // The hook has not run yet, so in that case the expected bytes are those it is going to write.
    // In the other cases the file already has its final state, which the move must leave as it is.
    const QByteArray failing_bytes =
        spoil == Spoil::changed_while_written ? changed_content : read_bytes(failing_path);
    const QByteArray last_bytes = read_bytes(paths[order[2]]);
    // Hidden entries are included so that a temporary file left behind by the failed write would
    // be seen.
    const auto listing = [&] {
        return QDir(QFileInfo(failing_path).path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    };
    const QStringList files_before = listing();

    click_and_move(w.app, w.app.btn_right);

    QCOMPARE(read_bytes(paths[order[0]]),
             hand_file_content(with_code(file_vehicles[order[0]], {order[0]}, u"1"_s)));
    // True only if the hook met the failing file and its own write succeeded; in the other cases
    // it must stay false.
    QCOMPARE(changed_by_other, spoil == Spoil::changed_while_written);
    QCOMPARE(read_bytes(failing_path), failing_bytes);
    QCOMPARE(read_bytes(paths[order[2]]), last_bytes);
    QCOMPARE(listing(), files_before);
    // The failing row and the one after it stay in the list and stay selected, so the user can try
    // again.
    QCOMPARE(row_ids(left), order.mid(1));
    QCOMPARE(selected_ids(left), order.mid(1));
    QCOMPARE(row_ids(w.app.lists.right_tree).constLast(), order[0]);
    // Three rows less the one moved leave 2 here, and the three display case rows plus that one
    // make 4 on the other side.
    QCOMPARE(shown_count(w.app.lists.left_count_label), 2);
    QCOMPARE(shown_count(w.app.lists.right_count_label), 4);

    // One notice, naming the vehicle, its file and the cause, and what moved.
    QCOMPARE(w.notices.size(), 1);
    const QString notice = w.notices[0];
    QVERIFY2(notice.startsWith(u"Flytning mislykkedes\nKøretøjet "_s + failing + u" (Lok "_s +
                               failing + u") kunne ikke flyttes."_s),
             qPrintable(notice));
    // The line break after the path makes sure that the whole path is named and nothing follows it
    // on that line.
    QVERIFY2(notice.contains(u"Fil: "_s + QDir::toNativeSeparators(failing_path) + u'\n'),
             qPrintable(notice));
    QVERIFY2(notice.contains(cause), qPrintable(notice));
    // The two that did not move are the failing vehicle and the one behind it, which was not
    // tried.
    QVERIFY2(notice.contains(u"Valgte rækker flyttet: 1. Ikke flyttet og stadig valgt: 2."_s),
             qPrintable(notice));
}

void TestMoving::writes_each_file_once_and_stops_at_the_failing_one_data() {
    QTest::addColumn<bool>("line_removed"); // else another program changes the file
    QTest::addColumn<QString>("named");     // the vehicle the notice names
    QTest::addColumn<QString>("cause");

    // Only the line of vehicle 22 is missing, so the notice names it and not 32, the first
    // selected vehicle of the same file.
    QTest::newRow("a vehicle's line removed")
        << true << u"22"_s
        << u"Køretøjets linje findes ikke længere i filen eller kan ikke genkendes."_s;
    // Here the whole file is at fault and not one line, so the notice names the first of its
    // selected vehicles, 32.
    QTest::newRow("file changed while written")
        << false << u"32"_s << u"Et andet program ændrede filen, mens den blev skrevet."_s;
}

// Four files, whose rows the list shows interleaved: file n holds the locomotives
// 1n, 2n and 3n, and the list is sorted by ID from the highest. The files are
// written in the order of their first selected rows, 4, 3, 2, 1; the third, file
// 2, fails.
void TestMoving::writes_each_file_once_and_stops_at_the_failing_one() {
    QFETCH(bool, line_removed);
    QFETCH(QString, named);
    QFETCH(QString, cause);

    TestWindow w;
    QVERIFY(w.on_screen());
    const QString project = folders->work.path();
    // Both lists are filled in file order and count from 0, so file 2 is found at index 1.
    QList<QList<HandVehicle>> vehicles;
    QList<QByteArray> before;
    for (int file = 1; file <= 4; ++file) {
        vehicles.append(QList<HandVehicle>());
        // The tens count the vehicle and the units the file: file 2 gets 12, 22 and 32. Sorted by
        // ID, neighbouring rows therefore come from different files.
        for (int i = 1; i <= 3; ++i)
            vehicles.last().append(plain_vehicle(QString::number(10 * i + file), u"0"_s));
        before.append(hand_file_content(vehicles.last()));
        QVERIFY(write_hand_file(project, file, before.last()));
    }
    w.choose(project);
    QTreeView *left = w.app.lists.left_tree;
    click_heading(left, 0);
    click_heading(left, 0);
    QCOMPARE(row_ids(left), (QStringList{u"34"_s, u"33"_s, u"32"_s, u"31"_s, u"24"_s, u"23"_s,
                                         u"22"_s, u"21"_s, u"14"_s, u"13"_s, u"12"_s, u"11"_s}));
    // All rows but 31, which shows later that a row left out of the selection neither moves nor
    // becomes selected.
    const QStringList selected = {u"34"_s, u"33"_s, u"32"_s, u"24"_s, u"23"_s, u"22"_s,
                                  u"21"_s, u"14"_s, u"13"_s, u"12"_s, u"11"_s};
    ctrl_click_rows(left, selected);
    QCOMPARE(selected_ids(left), selected);

    // Turns a path back into its file number. An unknown path gives 0, which would appear as an
    // extra key in the counts and fail their comparison.
    const auto file_number = [&](const QString &path) {
        for (int file = 1; file <= 4; ++file) {
            if (QFileInfo(path) == QFileInfo(hand_file_path(project, file)))
                return file;
        }
        return 0;
    };
    // What file 2 must hold at the end. With a line removed it is written now, before the move;
    // otherwise the hook writes it while the move is at work.
    QByteArray failing_bytes = before[1];
    if (line_removed) {
        // Leaves out index 1, vehicle 22, and keeps 12 and 32.
        failing_bytes = hand_file_content({vehicles[1][0], vehicles[1][2]});
        QVERIFY(write_hand_file(project, 2, failing_bytes));
    } else {
        failing_bytes = hand_file_content(with_code(vehicles[1], {u"12"_s}, u"1"_s));
    }
    QHash<int, int> replaced; // times each file reached its replacement
    set_before_unchanged_check([&](const QString &path) {
        const int file = file_number(path);
        // A file seen for the first time starts from 0, so a count of 2 would reveal a file
        // written once for each vehicle.
        ++replaced[file];
        if (file == 2)
            write_hand_file(project, 2, failing_bytes);
    });
    const auto cleanup = qScopeGuard([] { set_before_unchanged_check({}); });

    click_and_move(w.app, w.app.btn_right);

    QCOMPARE(read_bytes(hand_file_path(project, 4)),
             hand_file_content(with_code(vehicles[3], {u"14"_s, u"24"_s, u"34"_s}, u"1"_s)));
    // Written although its rows 23 and 13 stand below rows of the failing file: a file is written
    // whole when its first selected row comes up.
    QCOMPARE(read_bytes(hand_file_path(project, 3)),
             hand_file_content(with_code(vehicles[2], {u"13"_s, u"23"_s, u"33"_s}, u"1"_s)));
    QCOMPARE(read_bytes(hand_file_path(project, 2)), failing_bytes);
    // File 1 comes after the failing one and keeps its old bytes, with all three vehicles on the
    // layout.
    QCOMPARE(read_bytes(hand_file_path(project, 1)), before[0]);
    // A missing line is noticed before the file gets as far as being replaced, so file 2 has no
    // entry. A change during the write is noticed only at that point, so it has a count of 1.
    QCOMPARE(replaced, (line_removed ? QHash<int, int>{{4, 1}, {3, 1}}
                                     : QHash<int, int>{{4, 1}, {3, 1}, {2, 1}}));
    // The rows of the files written, in the order they stood.
    QCOMPARE(row_ids(w.app.lists.right_tree),
             (QStringList{u"34"_s, u"33"_s, u"24"_s, u"23"_s, u"14"_s, u"13"_s}));
    // The rows of files 1 and 2 stay and keep their sorted order, with the gaps of the moved rows
    // closed.
    QCOMPARE(row_ids(left), (QStringList{u"32"_s, u"31"_s, u"22"_s, u"21"_s, u"12"_s, u"11"_s}));
    // 31 stays unselected, while all the others were selected and did not move.
    QCOMPARE(selected_ids(left), (QStringList{u"32"_s, u"22"_s, u"21"_s, u"12"_s, u"11"_s}));
    QCOMPARE(shown_count(w.app.lists.left_count_label), 6);
    QCOMPARE(shown_count(w.app.lists.right_count_label), 6);

    QCOMPARE(w.notices.size(), 1);
    const QString notice = w.notices[0];
    QVERIFY2(notice.startsWith(u"Flytning mislykkedes\nKøretøjet "_s + named + u" (Lok "_s + named +
                               u") kunne ikke flyttes."_s),
             qPrintable(notice));
    QVERIFY2(
        notice.contains(u"Fil: "_s + QDir::toNativeSeparators(hand_file_path(project, 2)) + u'\n'),
        qPrintable(notice));
    QVERIFY2(notice.contains(cause), qPrintable(notice));
    // Files 4 and 3 gave six vehicles; of the 11 selected rows that leaves 5.
    QVERIFY2(notice.contains(u"Valgte rækker flyttet: 6. Ikke flyttet og stadig valgt: 5."_s),
             qPrintable(notice));
}

void TestMoving::keeps_the_rows_that_stay_selected_and_current_data() {
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("failing"); // the vehicle whose line is gone; none if empty
    QTest::addColumn<QString>("current_after");

    // Leaves 1, 5, 8 and 11 unselected. When 9 fails, the file from 9 on is not written, so 2, 3,
    // 4, 6 and 7 move while 9, 10 and 12 stay selected.
    const QStringList scattered = {u"2"_s, u"3"_s, u"4"_s,  u"6"_s,
                                   u"7"_s, u"9"_s, u"10"_s, u"12"_s};
    QTest::newRow("current not selected") << scattered << u"5"_s << u"9"_s << u"5"_s;
    // Both 7 and 6 above it move, so the nearest row above that stayed is 5.
    QTest::newRow("current moved below a row that stayed")
        << scattered << u"7"_s << u"9"_s << u"5"_s;
    // The row just above, 2, moves as well, so the current row goes on up to 1.
    QTest::newRow("current moved below moved rows") << scattered << u"3"_s << u"9"_s << u"1"_s;
    QTest::newRow("current on the failed row") << scattered << u"9"_s << u"9"_s << u"9"_s;
    // 10 is in the same file as the failing 9, so it does not move and stays current.
    QTest::newRow("current below the failed row") << scattered << u"10"_s << u"9"_s << u"10"_s;
    QTest::newRow("current moved, last row") << scattered << u"12"_s << QString() << u"11"_s;
    // With 1, 2, 3 and 5 gone no row above is left, so the first row that remains, 4, becomes
    // current.
    QTest::newRow("current moved, only moved rows above")
        << QStringList{u"1"_s, u"2"_s, u"3"_s, u"5"_s} << u"2"_s << QString() << u"4"_s;
    // An empty list has no current row, which the empty text stands for.
    QTest::newRow("every row moved") << numbered_ids(1, 12) << u"6"_s << QString() << QString();
}

// What the user sees of the list a move leaves: the rows that did not move are
// selected as before, and the current row stays, or goes where Qt puts it when
// its row leaves. The vehicles from 9 on have a file of their own, which the
// failing vehicle's line is missing from.
void TestMoving::keeps_the_rows_that_stay_selected_and_current() {
    QFETCH(QStringList, selected);
    QFETCH(QString, current);
    QFETCH(QString, failing);
    QFETCH(QString, current_after);

    TestWindow w;
    QVERIFY(w.on_screen());
    const QString project = folders->work.path();
    const QList<HandVehicle> first_file = numbered_vehicles(1, 8, u"0"_s);
    const QList<HandVehicle> second_file = numbered_vehicles(9, 4, u"0"_s);
    QVERIFY(write_hand_file(project, 1, hand_file_content(first_file)));
    QVERIFY(write_hand_file(project, 2, hand_file_content(second_file)));
    w.choose(project);
    QTreeView *left = w.app.lists.left_tree;
    // In the order of the IDs, whichever file the folder lists first.
    click_heading(left, 0);
    QCOMPARE(row_ids(left), numbered_ids(1, 12));
    ctrl_click_rows(left, selected);
    // A column other than the first, so that the test also sees whether the current cell keeps its
    // column when its row changes.
    const int current_column = 2;
    // Done after the clicks, since those move the current row themselves. NoUpdate leaves the
    // selection alone, which makes a current row outside the selection possible.
    left->selectionModel()->setCurrentIndex(
        left->model()->index(int(row_ids(left).indexOf(current)), current_column),
        QItemSelectionModel::NoUpdate);
    QCOMPARE(selected_ids(left), selected);
    // The line goes only after the load, so the list still shows the vehicle and the move finds
    // out when it reads the file.
    if (!failing.isEmpty()) {
        QList<HandVehicle> without = second_file;
        without.removeIf([&](const HandVehicle &v) { return v.id == failing; });
        QVERIFY(write_hand_file(project, 2, hand_file_content(without)));
    }

    click_and_move(w.app, w.app.btn_right);

    // What moves is the part of the selection before the failing vehicle. That is right because 9
    // is the first selected row of its file: for the scattered rows its position is 5, which gives
    // 2, 3, 4, 6 and 7.
    const QStringList moved =
        failing.isEmpty() ? selected : selected.mid(0, selected.indexOf(failing));
    QStringList stayed = numbered_ids(1, 12);
    stayed.removeIf([&](const QString &id) { return moved.contains(id); });
    QCOMPARE(row_ids(left), stayed);
    QCOMPARE(row_ids(w.app.lists.right_tree), moved);
    // What the rows say of themselves and what the lists paint as selected.
    QCOMPARE(selected_ids(left), selected.mid(moved.size()));
    // selectedRows counts a row only if all its columns are selected. With eight rows selected and
    // five moved, three remain.
    QCOMPARE(left->selectionModel()->selectedRows().size(), selected.size() - moved.size());
    QVERIFY(selected_ids(w.app.lists.right_tree).isEmpty());
    QVERIFY(!w.app.lists.right_tree->selectionModel()->hasSelection());
    const QModelIndex now_current = left->currentIndex();
    // The ID is read from the first column, whatever column is current, and trimmed of the spaces
    // before it.
    QCOMPARE(now_current.isValid() ? now_current.siblingAtColumn(0).data().toString().trimmed()
                                   : QString(),
             current_after);
    if (now_current.isValid())
        QCOMPARE(now_current.column(), current_column);
    QCOMPARE(w.notices.size(), failing.isEmpty() ? 0 : 1);
}

void TestMoving::moves_left_only_up_to_the_limit() {
    TestWindow w;
    QVERIFY(w.on_screen());
    const QString project = folders->work.path();
    // One place is left on the layout. The display case vehicles start at 901 to keep clear of the
    // numbers used on the layout.
    const QList<HandVehicle> vehicles =
        numbered_vehicles(1, MAX_LEFT - 1, u"0"_s) + numbered_vehicles(901, 4, u"1"_s);
    QVERIFY(write_hand_file(project, 1, hand_file_content(vehicles)));
    w.choose(project);
    QTreeView *left = w.app.lists.left_tree;
    QTreeView *right = w.app.lists.right_tree;
    QCOMPARE(left->model()->rowCount(), MAX_LEFT - 1);
    // Leaves out 902, so the rows that find no place are not simply those next to the one that
    // moves.
    ctrl_click_rows(right, {u"901"_s, u"903"_s, u"904"_s});
    QCOMPARE(selected_ids(right), (QStringList{u"901"_s, u"903"_s, u"904"_s}));

    click_and_move(w.app, w.app.btn_left);

    QCOMPARE(left->model()->rowCount(), MAX_LEFT);
    // The first selected row gets the free place; the other two stay behind and stay selected.
    QCOMPARE(row_ids(left).constLast(), u"901"_s);
    QCOMPARE(row_ids(right), (QStringList{u"902"_s, u"903"_s, u"904"_s}));
    QCOMPARE(selected_ids(right), (QStringList{u"903"_s, u"904"_s}));
    // The vehicles that found no place must not be written either, so 901 is the only one with a
    // new code.
    QCOMPARE(read_bytes(hand_file_path(project, 1)),
             hand_file_content(with_code(vehicles, {u"901"_s}, u"0"_s)));
    QCOMPARE(shown_count(w.app.lists.left_count_label), MAX_LEFT);
    QCOMPARE(shown_count(w.app.lists.right_count_label), 3);
    // One vehicle moved and two did not.
    QCOMPARE(w.notices, QStringList{layout_full_notice(1, 2)});
}

void TestMoving::full_layout_list_takes_no_vehicles() {
    TestWindow w;
    QVERIFY(w.on_screen());
    const QString project = folders->work.path();
    const QString path = hand_file_path(project, 1);
    // The load does not cut the list at the limit: all 300 vehicles appear, and only moving more
    // to the layout is refused.
    const QList<HandVehicle> vehicles =
        numbered_vehicles(1, 300, u"0"_s) + numbered_vehicles(901, 3, u"1"_s);
    const QByteArray original = hand_file_content(vehicles);
    QVERIFY(write_hand_file(project, 1, original));
    // Set after the file is written and before the window loads it, so the later check of the time
    // also covers the load.
    QVERIFY(set_modified(path, long_ago));
    w.choose(project);
    QTreeView *left = w.app.lists.left_tree;
    QTreeView *right = w.app.lists.right_tree;
    QCOMPARE(left->model()->rowCount(), 300);
    ctrl_click_rows(right, {u"902"_s});
    QCOMPARE(selected_ids(right), QStringList{u"902"_s});

    click_and_move(w.app, w.app.btn_left);
    QCOMPARE(left->model()->rowCount(), 300);
    QCOMPARE(row_ids(right), (QStringList{u"901"_s, u"902"_s, u"903"_s}));
    QCOMPARE(read_bytes(path), original);
    // Equal bytes could also come from a rewrite; the old time shows that the file was not written
    // at all.
    QCOMPARE(QFileInfo(path).lastModified(), long_ago);
    QCOMPARE(w.notices, QStringList{layout_full_notice(0, 1)});

    // Down to 249 rows, the left arrow works again.
    const QStringList to_vitrine = numbered_ids(1, 300 - (MAX_LEFT - 1));
    // 300 - 249 gives 51 rows, the vehicles 1 to 51. Taking them away leaves one place below the
    // limit.
    ctrl_click_rows(left, to_vitrine);
    QCOMPARE(selected_ids(left), to_vitrine);
    click_and_move(w.app, w.app.btn_right);
    QCOMPARE(left->model()->rowCount(), MAX_LEFT - 1);
    QCOMPARE(read_bytes(path), hand_file_content(with_code(vehicles, to_vitrine, u"1"_s)));

    // Needs no new click on a row, because 902 is still selected from the move that was refused.
    // The rows that have arrived since are not selected, so it goes alone.
    click_and_move(w.app, w.app.btn_left);
    QCOMPARE(left->model()->rowCount(), MAX_LEFT);
    QCOMPARE(row_ids(left).constLast(), u"902"_s);
    QCOMPARE(read_bytes(path), hand_file_content(with_code(with_code(vehicles, to_vitrine, u"1"_s),
                                                           {u"902"_s}, u"0"_s)));
}

void TestMoving::nothing_selected_changes_nothing_data() {
    QTest::addColumn<bool>("to_right");
    QTest::newRow("right arrow") << true;
    QTest::newRow("left arrow") << false;
}

void TestMoving::nothing_selected_changes_nothing() {
    QFETCH(bool, to_right);

    TestWindow w;
    QVERIFY(w.on_screen());
    const QString project = folders->work.path();
    const QString path = hand_file_path(project, 1);
    const QByteArray original =
        hand_file_content(numbered_vehicles(1, 3, u"0"_s) + numbered_vehicles(4, 3, u"1"_s));
    QVERIFY(write_hand_file(project, 1, original));
    QVERIFY(set_modified(path, long_ago));
    w.choose(project);
    QTreeView *left = w.app.lists.left_tree;
    QTreeView *right = w.app.lists.right_tree;
    // A load must not select rows by itself, or the click below would move something.
    QVERIFY(selected_ids(left).isEmpty());
    QVERIFY(selected_ids(right).isEmpty());

    click_and_move(w.app, to_right ? w.app.btn_right : w.app.btn_left);

    QCOMPARE(row_ids(left), numbered_ids(1, 3));
    QCOMPARE(row_ids(right), numbered_ids(4, 3));
    QCOMPARE(read_bytes(path), original);
    // The time shows that the file was not rewritten with the same content, which the bytes alone
    // could not tell.
    QCOMPARE(QFileInfo(path).lastModified(), long_ago);
}

void TestMoving::round_trip_gives_back_demo_files() {
    TestWindow w;
    QVERIFY(w.on_screen());
    const QString project = folders->work.path();
    QVERIFY(write_demo_project(project, DemoOptions{24, 2, u"png"_s, 5}));
    const QDir vehicles_dir(project + u"/Vehicles"_s);
    const QStringList names = vehicles_dir.entryList(QDir::Files);
    QVERIFY(!names.isEmpty());
    // Kept by name, so that after the round trip each file is compared with its own earlier bytes.
    QHash<QString, QByteArray> originals;
    for (const QString &name : names)
        originals[name] = read_bytes(vehicles_dir.filePath(name));
    w.choose(project);
    QTreeView *left = w.app.lists.left_tree;
    QTreeView *right = w.app.lists.right_tree;
    const QStringList layout = row_ids(left);
    // Rows 0 and 2 are used next, so at least three are needed.
    QVERIFY(layout.size() >= 3);
    // Two rows with another between them, so the selection is not one connected block.
    const QStringList moving = {layout[0], layout[2]};
    QList<RowLook> looks;
    for (const QString &id : moving)
        looks.append(row_look(left, id));

    ctrl_click_rows(left, moving);
    click_and_move(w.app, w.app.btn_right);
    QCOMPARE(row_ids(right).mid(right->model()->rowCount() - 2), moving);
    // Rows arrive unselected in the other list, so they have to be selected again for the way
    // back.
    ctrl_click_rows(right, moving);
    QCOMPARE(selected_ids(right), moving);
    click_and_move(w.app, w.app.btn_left);

    for (const QString &name : names)
        QCOMPARE(read_bytes(vehicles_dir.filePath(name)), originals[name]);
    // The files come back byte for byte, but the rows go to the end of the list and not to their
    // old places.
    QCOMPARE(row_ids(left).mid(left->model()->rowCount() - 2), moving);
    for (int i = 0; i < moving.size(); ++i) {
        const RowLook back = row_look(left, moving[i]);
        QCOMPARE(back.row_id, looks[i].row_id);
        // Texts, icon and row ID are compared with those from before the first move, and the icon
        // with the cached thumbnail as well, so nothing is lost on the way through the other list.
        QCOMPARE(back.texts, looks[i].texts);
        QCOMPARE(back.icon, looks[i].icon);
        QCOMPARE(back.icon, cached_thumbnail(w.app, back.row_id));
        QVERIFY(!back.selected);
    }
}

void TestMoving::round_trip_ends_lines_with_cr_lf_data() {
    QTest::addColumn<QByteArray>("line_end");
    QTest::newRow("LF") << QByteArrayLiteral("\n");
    QTest::newRow("CR") << QByteArrayLiteral("\r");
    QTest::newRow("CR LF") << QByteArrayLiteral("\r\n");
}

void TestMoving::round_trip_ends_lines_with_cr_lf() {
    QFETCH(QByteArray, line_end);

    TestWindow w;
    QVERIFY(w.on_screen());
    const QString project = folders->work.path();
    const QString path = hand_file_path(project, 1);
    // Vehicles M, V and W are not moved. Their lines show whether the rewrite changes the line
    // ends of the whole file.
    const QList<HandVehicle> vehicles = {
        plain_vehicle(u"L"_s, u"0"_s), plain_vehicle(u"M"_s, u"0"_s), plain_vehicle(u"V"_s, u"1"_s),
        plain_vehicle(u"W"_s, u"2"_s)};
    QVERIFY(write_hand_file(project, 1, hand_file_content(vehicles, line_end)));
    w.choose(project);

    ctrl_click_rows(w.app.lists.left_tree, {u"L"_s});
    click_and_move(w.app, w.app.btn_right);
    ctrl_click_rows(w.app.lists.right_tree, {u"L"_s});
    click_and_move(w.app, w.app.btn_left);

    // The codes are back where they were, and each line now ends with CR LF, also in a file that
    // had LF or CR alone.
    QCOMPARE(read_bytes(path), hand_file_content(vehicles, "\r\n"));
    // L stood before M and now follows it, since a returning row goes to the end.
    QCOMPARE(row_ids(w.app.lists.left_tree), (QStringList{u"M"_s, u"L"_s}));
}

void TestMoving::arrow_pixels_data() {
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<bool>("black");

    for (const QString &direction : {u"right"_s, u"left"_s}) {
        // The arrow leaves the corners of the 48 by 48 square transparent in both directions.
        for (const QPoint corner : {QPoint(0, 0), QPoint(47, 0), QPoint(0, 47), QPoint(47, 47)})
            QTest::addRow("%s corner %d,%d", qPrintable(direction), corner.x(), corner.y())
                << direction << corner << false;
        QTest::addRow("%s shaft centre", qPrintable(direction))
            << direction << QPoint(24, 24) << true;
    }
    // The points for the left arrow are those of the right one mirrored, with x replaced by 47 -
    // x: 38 becomes 9, 20 becomes 27 and 4 becomes 43.
    QTest::newRow("right head") << u"right"_s << QPoint(38, 24) << true;
    QTest::newRow("right above shaft") << u"right"_s << QPoint(20, 10) << false;
    QTest::newRow("right behind tail") << u"right"_s << QPoint(4, 24) << false;
    QTest::newRow("left head") << u"left"_s << QPoint(9, 24) << true;
    QTest::newRow("left above shaft") << u"left"_s << QPoint(27, 10) << false;
    QTest::newRow("left behind tail") << u"left"_s << QPoint(43, 24) << false;
}

void TestMoving::arrow_pixels() {
    QFETCH(QString, direction);
    QFETCH(QPoint, pixel);
    QFETCH(bool, black);

    const QImage image = arrow(direction);
    QCOMPARE(image.size(), QSize(48, 48));
    const QColor colour = image.pixelColor(pixel);
    // A black pixel has to be fully opaque too, since QColor equality includes alpha. For an empty
    // one only the alpha is checked, because the colour under a transparent pixel is not visible.
    if (black)
        QCOMPARE(colour, QColor(Qt::black));
    else
        QCOMPARE(colour.alpha(), 0);
}

void TestMoving::left_arrow_mirrors_right_arrow() {
    const QImage right = arrow(u"right"_s);
    const QImage left = arrow(u"left"_s);
    // How far two alpha values, on a scale from 0 to 255, may differ where the smoothed edges of
    // the two arrows are not rounded alike.
    constexpr int antialiasing = 8;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            // Column x of the right arrow is held against column 47 - x of the left one, so 0
            // meets 47 and 23 meets 24.
            const int difference =
                std::abs(right.pixelColor(x, y).alpha() - left.pixelColor(47 - x, y).alpha());
            // QFAIL leaves the test at the first pixel that differs too much, so the message names
            // one place only.
            if (difference > antialiasing)
                QFAIL(qPrintable(
                    QStringLiteral("alpha of right (%1,%2) and left (%3,%2) differ by %4")
                        .arg(x)
                        .arg(y)
                        .arg(47 - x)
                        .arg(difference)));
        }
    }
}

void TestMoving::window_shows_the_arrows() {
    TestWindow w;
    QVERIFY(w.on_screen());
    // Both the pictures the window keeps and the icons on its buttons are checked, because a
    // button could show another picture than the one kept.
    QCOMPARE(w.app.img_right.toImage().convertToFormat(QImage::Format_ARGB32), arrow(u"right"_s));
    QCOMPARE(w.app.img_left.toImage().convertToFormat(QImage::Format_ARGB32), arrow(u"left"_s));
    QCOMPARE(w.app.btn_right->icon().pixmap(48).toImage().convertToFormat(QImage::Format_ARGB32),
             arrow(u"right"_s));
    QCOMPARE(w.app.btn_left->icon().pixmap(48).toImage().convertToFormat(QImage::Format_ARGB32),
             arrow(u"left"_s));
}

void TestMoving::arrow_buttons_are_named_after_their_lists_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("right_name");
    QTest::addColumn<QString>("left_name");
    QTest::newRow("da") << u"da"_s << u"Vitrine"_s << u"Anlæg"_s;
    QTest::newRow("en") << u"en"_s << u"Display case"_s << u"Layout"_s;
}

void TestMoving::arrow_buttons_are_named_after_their_lists() {
    QFETCH(QString, language);
    QFETCH(QString, right_name);
    QFETCH(QString, left_name);

    TestWindow w;
    QVERIFY(w.on_screen());
    // The language is changed after the window is on screen, so the names have to follow while it
    // is open.
    set_language(w.app, language);
    QCOMPARE(w.app.btn_right->accessibleName(), right_name);
    QCOMPARE(w.app.btn_left->accessibleName(), left_name);
    // Also compared with the headings of the lists, so that a name and its heading cannot drift
    // apart when a translation changes.
    QCOMPARE(w.app.btn_right->accessibleName(), w.app.right_label->text());
    QCOMPARE(w.app.btn_left->accessibleName(), w.app.left_label->text());
}

QTEST_MAIN(TestMoving)

#include "test_moving.moc"
