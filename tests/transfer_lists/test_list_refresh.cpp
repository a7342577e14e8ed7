// The lists of the real window follow what another program writes to the
// project's vehicle files while the window is open: saves by rename and in place,
// files added and removed, a burst of writes, the sort, selection and top row a
// refresh keeps, the pictures it reads, vitrine's own moves, a save during a move,
// files and folders that cannot be read, and two windows on one project.

#include "file_bytes.h"
#include "list_reading.h"
#include "list_refresh.h"
#include "picture_thumbnail.h"
#include "safe_replace_seam.h"
#include "test_window.h"
#include "vehicle_fixtures.h"
#include "vehicle_lists.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTreeView>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The waits end as soon as their condition holds, so this long limit costs time only when a check
// is about to fail.
constexpr int timeout_ms = 10000;

// The fixture's two files: on the layout 1 to 4, 11 and 12; in the display case
// 5, 6 and 13.
QList<HandVehicle> first_file() {
    // The vehicles start with code 0, a locomotive on the layout; with_code then gives 5 and 6
    // code 1, a locomotive in the display case.
    return with_code(numbered_vehicles(1, 6, u"0"_s), {u"5"_s, u"6"_s}, u"1"_s);
}

QList<HandVehicle> second_file() {
    // The second argument is a count and not a last number: 11 with 3 gives 11, 12 and 13, of
    // which 13 then gets code 1.
    return with_code(numbered_vehicles(11, 3, u"0"_s), {u"13"_s}, u"1"_s);
}

// Works on its own copy of the list, so one fixture can give several variants. An ID that the list
// does not hold leaves it unchanged.
QList<HandVehicle> described(QList<HandVehicle> vehicles, const QString &id,
                             const QString &description) {
    for (HandVehicle &vehicle : vehicles) {
        if (vehicle.id == id)
            vehicle.description = description;
    }
    return vehicles;
}

// The other vehicles keep their order, which the expected row orders build on.
QList<HandVehicle> without(QList<HandVehicle> vehicles, const QString &id) {
    vehicles.removeIf([&](const HandVehicle &vehicle) { return vehicle.id == id; });
    return vehicles;
}

// As a program writes that opens the file itself and writes it anew.
bool write_in_place(const QString &path, const QByteArray &content) {
    // Truncate empties the file before the new bytes arrive, so a reader can meet it empty or half
    // written, which a save by rename does not allow. The flush makes a failed write to the system
    // count in the result.
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(content) == content.size() && file.flush();
}

// Only the left list is searched. An ID that neither list holds gives the right tree as well, so
// the result alone does not prove that the row exists.
QTreeView *list_of(const App &app, const QString &id) {
    return row_ids(app.lists.left_tree).contains(id) ? app.lists.left_tree : app.lists.right_tree;
}

QString description_of(const App &app, const QString &id) {
    // Text 1 is the description column, after the ID. value() gives an empty string for a row with
    // fewer texts, so a row that is not there yet fails a comparison instead of stopping the
    // program.
    return row_look(list_of(app, id), id).texts.value(1);
}

// What the window shows: the IDs of each list, and vehicle 3's description.
QStringList shown(const App &app) {
    // Joining the IDs makes their order count, and one list of three strings lets a wait poll the
    // whole state at once. For the fixture it is "1 2 3 4 11 12", "5 6 13" and "Lok 3".
    return {row_ids(app.lists.left_tree).join(u' '), row_ids(app.lists.right_tree).join(u' '),
            description_of(app, u"3"_s)};
}

QStringList ids(std::initializer_list<int> numbers) {
    QStringList texts;
    for (int number : numbers)
        texts.append(QString::number(number));
    return texts;
}

// Waits until the window has taken in what was written: long enough for the
// system to have told the watch, then until it waits for nothing and no refresh
// is under way.
bool settled(const App &app) {
    QTest::qWait(watch_quiet_ms + watch_second_look_ms + 400);
    // All three must hold in the same look: while either timer runs, another refresh can still
    // start after the present one has finished. The result is false if that does not happen within
    // the limit.
    return QTest::qWaitFor(
        [&app] {
            const VehicleFileWatch &watch = app.lists.watch;
            return !watch.quiet.isActive() && !watch.second_look.isActive() &&
                   refresh_finished(app.lists);
        },
        timeout_ms);
}

QImage plain_picture(QColor colour) {
    // QImage equality covers size and format as well as pixels, so this picture equals a cached
    // thumbnail only if that is also 8 by 4 and ARGB32.
    QImage picture(8, 4, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

// One pixel is enough because the test pictures have a single colour. A row without an icon gives
// an invalid colour, which equals none of the expected ones, so a wait goes on polling until the
// icon is there.
QColor icon_colour(const App &app, const QString &id) {
    const QImage icon = row_look(list_of(app, id), id).icon;
    return icon.isNull() ? QColor() : icon.pixelColor(0, 0);
}

} // namespace

class TestListRefresh : public QObject {
    Q_OBJECT

private slots:
    void init();

    void follows_the_files_data();
    void follows_the_files();
    void burst_of_writes_gives_few_refreshes();
    void keeps_sort_selection_and_top_row();
    void reads_new_and_renamed_pictures_only();
    void own_move_reorders_nothing_data();
    void own_move_reorders_nothing();
    void save_during_a_move_fails_it_and_shows_the_file();
    void unreadable_keeps_the_rows_data();
    void unreadable_keeps_the_rows();
    void two_windows_stay_in_step();

private:
    QString project() const { return folders->work.path(); }
    void write_fixture();

    // Qt Test calls init before each test function and for each data row, so no row sees files
    // that an earlier one left. The assignment there destroys the previous folders only after the
    // new ones exist.
    std::unique_ptr<TestFolders> folders;
};

void TestListRefresh::init() {
    folders = std::make_unique<TestFolders>();
    QVERIFY(folders->isValid());
}

// Called before a window chooses the project, so that the first load already finds both files.
void TestListRefresh::write_fixture() {
    QVERIFY(write_hand_file(project(), 1, hand_file_content(first_file())));
    QVERIFY(write_hand_file(project(), 2, hand_file_content(second_file())));
}

void TestListRefresh::follows_the_files_data() {
    QTest::addColumn<int>("file");    // WDVehicles_Stat_<file>.dat
    QTest::addColumn<QString>("how"); // "rename", "in place" or "remove"
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QStringList>("right");
    QTest::addColumn<QString>("description"); // of vehicle 3

    // The display case of the untouched fixture, shared by the rows whose change concerns the
    // layout only.
    const QStringList right = ids({5, 6, 13});
    for (const QString &how : {u"rename"_s, u"in place"_s}) {
        // addRow takes its arguments as printf does and needs a plain char pointer; this variable
        // keeps the bytes alive for both calls.
        const QByteArray saved = how.toLatin1();
        // Vehicle 2 goes from code 0 to 1 and is expected after 13, although its file comes first
        // in the fixture: a refresh puts a row that changes lists at the end. The next row changes
        // only a text, so there the order stays.
        QTest::addRow("%s: code of the other list", saved.constData())
            << 1 << how << hand_file_content(with_code(first_file(), {u"2"_s}, u"1"_s))
            << ids({1, 3, 4, 11, 12}) << ids({5, 6, 13, 2}) << u"Lok 3"_s;
        QTest::addRow("%s: description", saved.constData())
            << 1 << how << hand_file_content(described(first_file(), u"3"_s, u"Neu"_s))
            << ids({1, 2, 3, 4, 11, 12}) << right << u"Neu"_s;
    }
    // Vehicle 7 stands in file 1 but is expected after 12 of file 2, because a new row also goes
    // to the end.
    QTest::newRow("vehicle added")
        << 1 << u"rename"_s << hand_file_content(first_file() << plain_vehicle(u"7"_s, u"0"_s))
        << ids({1, 2, 3, 4, 11, 12, 7}) << right << u"Lok 3"_s;
    QTest::newRow("vehicle removed")
        << 1 << u"rename"_s << hand_file_content(without(first_file(), u"4"_s))
        << ids({1, 2, 3, 11, 12}) << right << u"Lok 3"_s;
    // Code 2 belongs to a wagon on the layout. Vehicle 4 keeps its line in the file, yet the
    // locomotive view has to drop it from both lists.
    QTest::newRow("vehicle of no list now")
        << 1 << u"rename"_s << hand_file_content(with_code(first_file(), {u"4"_s}, u"2"_s))
        << ids({1, 2, 3, 11, 12}) << right << u"Lok 3"_s;
    QTest::newRow("file added") << 3 << u"rename"_s
                                << hand_file_content({plain_vehicle(u"21"_s, u"0"_s),
                                                      plain_vehicle(u"22"_s, u"1"_s)})
                                << ids({1, 2, 3, 4, 11, 12, 21}) << ids({5, 6, 13, 22})
                                << u"Lok 3"_s;
    // Both lists lose rows here, 11 and 12 on the left and 13 on the right. The content is empty
    // because the test only deletes the file.
    QTest::newRow("file removed") << 2 << u"remove"_s << QByteArray() << ids({1, 2, 3, 4})
                                  << ids({5, 6}) << u"Lok 3"_s;
}

void TestListRefresh::follows_the_files() {
    QFETCH(int, file);
    QFETCH(QString, how);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, left);
    QFETCH(QStringList, right);
    QFETCH(QString, description);

    write_fixture();
    TestWindow window;
    window.choose(project());
    // Pins the state before the change, so that the wait below cannot be met by rows that were
    // wrong from the start.
    QCOMPARE(shown(window.app), (QStringList{u"1 2 3 4 11 12"_s, u"5 6 13"_s, u"Lok 3"_s}));

    const QString path = hand_file_path(project(), file);
    if (how == u"remove")
        QVERIFY(QFile::remove(path));
    else if (how == u"rename")
        QVERIFY(write_bytes(path, content));
    else
        QVERIFY(write_in_place(path, content));

    const QStringList expected{left.join(u' '), right.join(u' '), description};
    // The macro evaluates shown() again and again while events run, which lets the watch and the
    // refresh do their work in between.
    QTRY_COMPARE_WITH_TIMEOUT(shown(window.app), expected, timeout_ms);
    QCOMPARE(shown_count(window.app.lists.left_count_label), left.size());
    QCOMPARE(shown_count(window.app.lists.right_count_label), right.size());
    QVERIFY(window.notices.isEmpty());
    // The next load reads what the refresh took in.
    click_and_load(window.app, window.app.radio_loco);
    // Compared without order, because a load builds the rows from the files anew while the refresh
    // appended to what was there. Vehicle 2, last after the refresh, need not be last now.
    QCOMPARE(sorted(row_ids(window.app.lists.left_tree)), sorted(left));
    QCOMPARE(sorted(row_ids(window.app.lists.right_tree)), sorted(right));
}

void TestListRefresh::burst_of_writes_gives_few_refreshes() {
    write_fixture();
    TestWindow window;
    window.choose(project());
    // The counter runs on through the window's life, so the test works with the difference from
    // here.
    const int before = window.app.lists.refreshing.refreshed;

    const QString path = hand_file_path(project(), 1);
    for (int i = 0; i < 1000; ++i) {
        const QString description = u"Neu %1"_s.arg(i);
        QVERIFY(
            write_in_place(path, hand_file_content(described(first_file(), u"3"_s, description))));
        // Lets the watch's signals and timers run between the writes. Without it the window would
        // hear of the whole burst only after the loop, and the count would prove nothing about a
        // burst in progress.
        QCoreApplication::processEvents();
    }

    // The last of the 1000 writes has to win. Settling afterwards gives a late refresh the time to
    // be counted too.
    QTRY_COMPARE_WITH_TIMEOUT(description_of(window.app, u"3"_s), u"Neu 999"_s, timeout_ms);
    QVERIFY(settled(window.app));
    const int refreshes = window.app.lists.refreshing.refreshed - before;
    // At least one refresh must have shown the change; three is the most allowed for 1000 writes.
    QVERIFY2(refreshes >= 1 && refreshes <= 3, qPrintable(QString::number(refreshes)));
    QCOMPARE(row_ids(window.app.lists.left_tree), ids({1, 2, 3, 4, 11, 12}));
}

void TestListRefresh::keeps_sort_selection_and_top_row() {
    QVERIFY(write_picture(project(), u"red.png"_s, plain_picture(Qt::red)));
    QList<HandVehicle> layout = numbered_vehicles(1, 40, u"0"_s);
    for (HandVehicle &vehicle : layout)
        vehicle.picture = u"red.png"_s;
    QVERIFY(write_hand_file(project(), 1, hand_file_content(layout)));
    QVERIFY(write_hand_file(project(), 2, hand_file_content(numbered_vehicles(41, 2, u"1"_s))));
    TestWindow window;
    QVERIFY(window.on_screen());
    window.choose(project());
    QTreeView *left = window.app.lists.left_tree;
    // The first click on the heading sorts upwards and the second downwards, so the rows run from
    // 40 to 1.
    click_heading(left, 0);
    click_heading(left, 0);
    QStringList descending = numbered_ids(1, 40);
    std::reverse(descending.begin(), descending.end());
    QCOMPARE(row_ids(left), descending);
    ctrl_click_rows(left, {u"30"_s, u"10"_s});
    // With 40 in row 0, row 15 holds 40 - 15 = 25, which becomes the top row.
    left->scrollTo(left->model()->index(15, 0), QAbstractItemView::PositionAtTop);
    // Looks up the row at the view's upper edge anew on each call, so it can be asked again after
    // the refresh.
    const auto top_id = [left] { return left->indexAt(QPoint(0, 0)).data(row_vehicle_id_role); };
    QCOMPARE(top_id().toString(), u"25"_s);

    // Another program removes a row above the top one, describes one anew, moves
    // one to the display case and adds one.
    QList<HandVehicle> saved = described(without(layout, u"35"_s), u"20"_s, u"Neu"_s);
    // Vehicle 35 stood in row 5, above the top row, so 25 moves from row 15 to row 14. The view
    // has to follow the vehicle and not the row number or scroll position.
    saved = with_code(saved, {u"12"_s}, u"1"_s);
    saved.append(plain_vehicle(u"43"_s, u"0"_s));
    QVERIFY(write_bytes(hand_file_path(project(), 1), hand_file_content(saved)));

    // Vehicle 43 is expected last although a downward sort would put it first: the refresh keeps
    // the order on screen and appends, without sorting again.
    QStringList expected = descending;
    expected.removeOne(u"35"_s);
    expected.removeOne(u"12"_s);
    expected.append(u"43"_s);
    QTRY_COMPARE_WITH_TIMEOUT(row_ids(left), expected, timeout_ms);
    QCOMPARE(row_ids(window.app.lists.right_tree), (QStringList{u"41"_s, u"42"_s, u"12"_s}));
    QCOMPARE(description_of(window.app, u"20"_s), u"Neu"_s);
    QCOMPARE(selected_ids(left), (QStringList{u"30"_s, u"10"_s}));
    QCOMPARE(top_id().toString(), u"25"_s);
    QCOMPARE(icon_colour(window.app, u"30"_s), QColor(Qt::red));
    QCOMPARE(icon_colour(window.app, u"12"_s), QColor(Qt::red));
    // 40 rows less 35 and 12, plus 43, make 39.
    QCOMPARE(shown_count(window.app.lists.left_count_label), 39);
}

void TestListRefresh::reads_new_and_renamed_pictures_only() {
    for (const auto &[name, colour] :
         {std::pair{u"red.png"_s, Qt::red}, {u"green.png"_s, Qt::green}, {u"blue.png"_s, Qt::blue}})
        QVERIFY(write_picture(project(), name, plain_picture(colour)));
    QList<HandVehicle> vehicles = numbered_vehicles(1, 2, u"0"_s);
    vehicles[0].picture = u"red.png"_s;
    vehicles[1].picture = u"green.png"_s;
    QVERIFY(write_hand_file(project(), 1, hand_file_content(vehicles)));

    // Guards the list of names whichever thread the reader is called on. Both are declared before
    // the window, so they are destroyed after it and the references in the reader stay valid as
    // long as the window can call it.
    QMutex mutex;
    QStringList read;
    TestWindow window;
    // Set before the project is chosen, so that the first load goes through it as well. It notes
    // the file name and then does the real read.
    window.app.lists.loading.read_thumbnail_file = [&](const QString &path, FileStamp &stamp) {
        QMutexLocker lock(&mutex);
        read.append(QFileInfo(path).fileName());
        return read_thumbnail(path, thumbnail_box, &stamp);
    };
    window.choose(project());
    // The first load's reads are forgotten only once its pictures are in place, so that what
    // follows counts the refresh alone.
    QCOMPARE(icon_colour(window.app, u"2"_s), QColor(Qt::green));
    {
        QMutexLocker lock(&mutex);
        read.clear();
    }

    // The second vehicle shows another picture, and a new one the first one's.
    vehicles[1].picture = u"blue.png"_s;
    vehicles.append(plain_vehicle(u"3"_s, u"0"_s));
    vehicles[2].picture = u"red.png"_s;
    QVERIFY(write_bytes(hand_file_path(project(), 1), hand_file_content(vehicles)));

    QTRY_COMPARE_WITH_TIMEOUT(icon_colour(window.app, u"2"_s), QColor(Qt::blue), timeout_ms);
    // A second refresh that read red.png or green.png again has to show up in the list before it
    // is compared.
    QVERIFY(settled(window.app));
    QCOMPARE(row_ids(window.app.lists.left_tree), ids({1, 2, 3}));
    QCOMPARE(icon_colour(window.app, u"1"_s), QColor(Qt::red));
    QCOMPARE(icon_colour(window.app, u"3"_s), QColor(Qt::red));
    QCOMPARE(cached_thumbnail(window.app, row_look(window.app.lists.left_tree, u"2"_s).row_id),
             plain_picture(Qt::blue));
    // Declared last and so released first, before the window is destroyed; a reader still waiting
    // for the lock can then finish.
    QMutexLocker lock(&mutex);
    // Vehicle 3 shows red.png, which the first load read for vehicle 1, so only blue.png had to be
    // read.
    QCOMPARE(read, QStringList{u"blue.png"_s});
}

void TestListRefresh::own_move_reorders_nothing_data() {
    QTest::addColumn<bool>("other_first"); // another program changed the file just before

    QTest::newRow("alone") << false;
    QTest::newRow("after another program's save") << true;
}

void TestListRefresh::own_move_reorders_nothing() {
    QFETCH(bool, other_first);

    write_fixture();
    TestWindow window;
    QVERIFY(window.on_screen());
    window.choose(project());
    QTreeView *right = window.app.lists.right_tree;
    click_heading(right, 0);
    click_heading(right, 0);
    QCOMPARE(row_ids(right), ids({13, 6, 5}));
    // Nothing waits for the window after this save, so the move comes while the lists may still
    // show the old description.
    if (other_first)
        QVERIFY(write_bytes(hand_file_path(project(), 1),
                            hand_file_content(described(first_file(), u"3"_s, u"Neu"_s))));
    const int before = window.app.lists.refreshing.refreshed;

    click_row(window.app.lists.left_tree, 0);
    click_and_move(window.app, window.app.btn_right);
    QCOMPARE(row_ids(right), ids({13, 6, 5, 1}));

    // Gives the watch time to answer the move's own write; without this wait an unwanted refresh
    // would come after the checks.
    QVERIFY(settled(window.app));
    const QStringList expected{u"2 3 4 11 12"_s, u"13 6 5 1"_s,
                               other_first ? u"Neu"_s : u"Lok 3"_s};
    QCOMPARE(shown(window.app), expected);
    // Its own write alone is not read again.
    if (!other_first)
        QCOMPARE(window.app.lists.refreshing.refreshed, before);
}

void TestListRefresh::save_during_a_move_fails_it_and_shows_the_file() {
    write_fixture();
    TestWindow window;
    QVERIFY(window.on_screen());
    window.choose(project());
    const QByteArray saved = hand_file_content(described(first_file(), u"3"_s, u"Neu"_s));
    // On the move's thread, as another program would.
    set_before_unchanged_check([&saved](const QString &path) { write_bytes(path, saved); });
    // Unsets the hook when a failing check leaves the test early. It is declared after the saved
    // bytes, which the hook refers to, and so runs before they are destroyed.
    const auto unset = qScopeGuard([] { set_before_unchanged_check({}); });

    // Row 1 is vehicle 2, whose file the hook overwrites while the move is writing it.
    click_row(window.app.lists.left_tree, 1);
    click_and_move(window.app, window.app.btn_right);
    set_before_unchanged_check({});

    // The failed move gives the one notice; the refresh that follows it adds none.
    QCOMPARE(window.notices.size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(description_of(window.app, u"3"_s), u"Neu"_s, timeout_ms);
    QCOMPARE(shown(window.app), (QStringList{u"1 2 3 4 11 12"_s, u"5 6 13"_s, u"Neu"_s}));
    // Vehicle 2 stays on the layout, still selected, though the refresh has renewed the rows in
    // the meantime.
    QCOMPARE(selected_ids(window.app.lists.left_tree), QStringList{u"2"_s});
    // The other program's save survives whole, without the code the move wanted to write.
    QCOMPARE(read_bytes(hand_file_path(project(), 1)), saved);
}

void TestListRefresh::unreadable_keeps_the_rows_data() {
    QTest::addColumn<bool>("folder"); // the Vehicles folder goes, else a file becomes a folder

    QTest::newRow("Vehicles folder gone") << true;
    QTest::newRow("file now a folder") << false;
}

void TestListRefresh::unreadable_keeps_the_rows() {
    QFETCH(bool, folder);

    write_fixture();
    TestWindow window;
    window.choose(project());
    const QStringList loaded = shown(window.app);
    const int before = window.app.lists.refreshing.refreshed;
    const QString file = hand_file_path(project(), 2);
    QDir project_dir(project());
    // The two cases show by different signs that the window has noticed: a lost folder sets the
    // watch's flag, while a file that turned into a folder leads to a refresh.
    if (folder) {
        QVERIFY(project_dir.rename(u"Vehicles"_s, u"Vehicles away"_s));
        QTRY_VERIFY_WITH_TIMEOUT(window.app.lists.watch.gone, timeout_ms);
    } else {
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir().mkdir(file));
        QTRY_VERIFY_WITH_TIMEOUT(window.app.lists.refreshing.refreshed > before, timeout_ms);
    }
    QVERIFY(settled(window.app));
    // Vehicles 11, 12 and 13 stay in the lists although their file cannot be read. That differs
    // from a file that was simply removed, whose rows go.
    QCOMPARE(shown(window.app), loaded);
    QVERIFY(window.notices.isEmpty());

    // Readable again, the file's next change shows.
    if (folder)
        QVERIFY(project_dir.rename(u"Vehicles away"_s, u"Vehicles"_s));
    else
        QVERIFY(QDir().rmdir(file));
    // In the folder case this replaces the old file that came back, in the other it creates the
    // file again. Vehicle 12 changes to code 1 and is expected at the end of the right list, after
    // 13.
    QVERIFY(write_bytes(file, hand_file_content(with_code(second_file(), {u"12"_s}, u"1"_s))));
    const QStringList expected{u"1 2 3 4 11"_s, u"5 6 13 12"_s, u"Lok 3"_s};
    QTRY_COMPARE_WITH_TIMEOUT(shown(window.app), expected, timeout_ms);
    QVERIFY(window.notices.isEmpty());
}

void TestListRefresh::two_windows_stay_in_step() {
    write_fixture();
    TestWindow first;
    QVERIFY(first.on_screen());
    first.choose(project());
    TestWindow second;
    QVERIFY(second.on_screen());
    second.choose(project());

    click_row(first.app.lists.left_tree, 0);
    click_and_move(first.app, first.app.btn_right);
    const QStringList moved_right{u"2 3 4 11 12"_s, u"5 6 13 1"_s, u"Lok 3"_s};
    // The second window makes its own move only after it has taken in the first one's, so both
    // moves start from the same rows.
    QTRY_COMPARE_WITH_TIMEOUT(shown(second.app), moved_right, timeout_ms);

    // Row 0 of the display case is vehicle 5, which is expected at the end of the layout list in
    // both windows.
    click_row(second.app.lists.right_tree, 0);
    click_and_move(second.app, second.app.btn_left);
    const QStringList moved_left{u"2 3 4 11 12 5"_s, u"6 13 1"_s, u"Lok 3"_s};
    QTRY_COMPARE_WITH_TIMEOUT(shown(first.app), moved_left, timeout_ms);
    // Each window also hears of the writes the other made. Settling both shows that no late
    // refresh turns a move back or changes the order.
    QVERIFY(settled(first.app) && settled(second.app));
    QCOMPARE(shown(first.app), moved_left);
    QCOMPARE(shown(second.app), moved_left);
}

QTEST_MAIN(TestListRefresh)
#include "test_list_refresh.moc"
