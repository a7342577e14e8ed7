// Sorting the lists by a heading click, in the real window on hand-made projects.

#include "language_selector.h"
#include "list_reading.h"
#include "test_window.h"
#include "vehicle_fixtures.h"

#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Sorts the two vehicle lists by clicking their headings in the real window and compares the shown
// row order with orders written out or worked out in the tests. A test writes one project file,
// loads it, and expects the rows in file order until a heading is clicked. The first click on a
// heading sorts ascending and the next one descending, and that turn belongs to the heading and
// the list, not to the rows. Later tests mix in moves, reloads and switches to see what becomes of
// the order, the selection and the turn. The enumerators serve as column numbers, both for
// clicking and for reading cells.
enum Heading { id_heading, description_heading, litra_heading, address_heading, brand_heading };
constexpr int heading_count = 5;

// Vehicles with code 0 show up in the left list and those with code 1 in the right one. Codes 2
// and 3 stay out of both until the view is switched with radio_car.
HandVehicle vehicle(const QString &id, const QString &code, const QString &description = {},
                    const QString &litra = {}, const QString &address = {},
                    const QString &brand = {}) {
    return {id, code, description, litra, address, brand, {}};
}

// The rows' descriptions run together: the tests name their rows "A", "B", ...
QString row_names(const QTreeView *tree) {
    return column_texts(tree, description_heading).join(QString());
}

// The selection model hands out rows by its selection ranges, which need not run from top to
// bottom, so the numbers are sorted before a test compares them.
QList<int> selected_row_numbers(const QTreeView *tree) {
    QList<int> rows;
    for (const QModelIndex &index : tree->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace

class TestSorting : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void sorts_by_heading_data();
    void sorts_by_heading();
    void directions_are_independent();
    void empty_list_click_flips_direction();
    void direction_is_kept_data();
    void direction_is_kept();
    void selection_moves_with_rows();
    void move_after_sort_keeps_sorted_order();
    void rows_moved_in_or_reloaded_are_not_sorted();

private:
    // Replaced in init, which Qt Test runs before every test function and every data row, so a
    // file written by one run is not there for the next.
    std::unique_ptr<TestFolders> folders;
};

// The order must not depend on the user's language settings.
void TestSorting::initTestCase() {
    // Danish collation would put Æ, Ø and Å after Z and ignore case at first, so with this locale
    // a locale-aware comparison fails the "code point order" row.
    QLocale::setDefault(QLocale(QLocale::Danish, QLocale::Denmark));
}

void TestSorting::init() {
    folders = std::make_unique<TestFolders>();
    QVERIFY(folders->isValid());
}

// Qt Test calls this first and then runs sorts_by_heading once for each row. A column counts as
// numbers when all its keys are whole numbers; a single other key turns the whole column into
// text.
void TestSorting::sorts_by_heading_data() {
    QTest::addColumn<int>("heading");
    QTest::addColumn<QStringList>("keys"); // of rows "A", "B", ... in file order
    QTest::addColumn<QString>("ascending");
    QTest::addColumn<QString>("descending");

    // As text the empty key comes first, then "12", then "3", which gives CBA. As numbers 3 would
    // stand before 12.
    QTest::newRow("empty address makes text")
        << int(address_heading) << QStringList{u"3"_s, u"12"_s, u""_s} << u"CBA"_s << u"ABC"_s;
    // By value 3, 12, 100 is BAC; as text "100" would come first and give CAB.
    QTest::newRow("ids by value") << int(id_heading) << QStringList{u"12"_s, u"3"_s, u"100"_s}
                                  << u"BAC"_s << u"CAB"_s;
    QTest::newRow("id with letter makes text")
        << int(id_heading) << QStringList{u"12"_s, u"3"_s, u"A7"_s} << u"ABC"_s << u"CBA"_s;
    // The two long keys differ in their last digit alone. As doubles they would be equal and stay
    // in file order, giving BAC, so the expected BCA needs an exact comparison.
    QTest::newRow("ids past 64 bits")
        << int(id_heading)
        << QStringList{u"1234567890123456789012345"_s, u"999"_s, u"1234567890123456789012344"_s}
        << u"BCA"_s << u"ACB"_s;
    // Eighteen nines still fit a signed 64-bit integer, whose limit is about 9.2 times 10 to the
    // 18th, and the negative key must come before 0.
    QTest::newRow("ids at the edge of 64 bits")
        << int(id_heading) << QStringList{u"999999999999999999"_s, u"-999999999999999999"_s, u"0"_s}
        << u"BCA"_s << u"ACB"_s;
    // QString::trimmed does not count U+001F as a blank. If it stayed, the column would be text
    // and the order "100", "12", "3", or ACB.
    QTest::newRow("id trimmed of code page blanks")
        << int(id_heading) << QStringList{u"100\u001F"_s, u"3"_s, u"12"_s} << u"BCA"_s << u"ACB"_s;
    // Descending is ABC, not BAC: the two rows with 5 keep A before B in both directions, so a
    // descending sort is not the ascending one turned round.
    QTest::newRow("equal keys keep their order")
        << int(litra_heading) << QStringList{u"5"_s, u"5"_s, u"3"_s} << u"CAB"_s << u"ABC"_s;
    // Enough rows that an unstable sort would mix them up.
    QStringList alternating;
    // Rows A, C, E and so on get 2 and rows B, D, F get 1, so ascending shows the second group
    // first, each group still in alphabetical order.
    for (int i = 0; i < 24; ++i)
        alternating.append(i % 2 ? u"1"_s : u"2"_s);
    QTest::newRow("many equal keys keep their order")
        << int(litra_heading) << alternating << u"BDFHJLNPRTVXACEGIKMOQSUW"_s
        << u"ACEGIKMOQSUWBDFHJLNPRTVX"_s;
    // 7 and 007 are the same number and must not swap in either direction. The next row has them
    // the other way round, so a tie broken by text would fail too.
    QTest::newRow("7 and 007 keep their order")
        << int(address_heading) << QStringList{u"7"_s, u"007"_s} << u"AB"_s << u"AB"_s;
    QTest::newRow("007 and 7 keep their order")
        << int(address_heading) << QStringList{u"007"_s, u"7"_s} << u"AB"_s << u"AB"_s;
    // By value -5, 3, 10 is ACB. As text "+10" would come first, because the plus sign has a lower
    // code than the minus sign.
    QTest::newRow("signs") << int(address_heading) << QStringList{u"-5"_s, u"+10"_s, u"3"_s}
                           << u"ACB"_s << u"BCA"_s;
    // As text "1.000" comes before "10", since the point sorts below 0, and "9" is last. Read as
    // one thousand the order would be ACB, and read as one it would be BAC.
    QTest::newRow("one decimal makes text")
        << int(address_heading) << QStringList{u"9"_s, u"1.000"_s, u"10"_s} << u"BCA"_s << u"ACB"_s;
    QTest::newRow("code point order")
        << int(brand_heading)
        << QStringList{u"Øl"_s, u"Zug"_s, u"Ære"_s, u"achse"_s, u"Åen"_s, u"Ära"_s} << u"BDFECA"_s
        << u"ACEFDB"_s;
    // In Windows-1252 the euro sign is 0x80 and Œ is 0x8C, below Ä and Ø, but their code points
    // U+20AC and U+0152 are above both.
    QTest::newRow("code points, not bytes")
        << int(brand_heading) << QStringList{u"€uro"_s, u"Œuvre"_s, u"Øl"_s, u"Ä"_s} << u"DCBA"_s
        << u"ABCD"_s;
    // The x makes the column text, where the leading blank counts and puts " 5" before "10". With
    // the blank cut off, "10" would come first.
    QTest::newRow("blank kept in text")
        << int(litra_heading) << QStringList{u" 5"_s, u"10"_s, u"x"_s} << u"ABC"_s << u"CBA"_s;
    // Here all keys are numbers once the blank is ignored: 4, 5, 10.
    QTest::newRow("blank ignored in number")
        << int(litra_heading) << QStringList{u" 5"_s, u"10"_s, u"4"_s} << u"CAB"_s << u"BAC"_s;
}

// The key under test goes into the clicked column, and the row's letter goes into the description,
// so the order can be read as a word whatever the heading. The second click sorts the rows as the
// first one left them.
void TestSorting::sorts_by_heading() {
    QFETCH(int, heading);
    QFETCH(QStringList, keys);
    QFETCH(QString, ascending);
    QFETCH(QString, descending);

    TestWindow w;
    QVERIFY(w.on_screen());
    const QString project = folders->work.path();
    QList<HandVehicle> vehicles;
    QString file_order;
    for (int i = 0; i < keys.size(); ++i) {
        const QString name(QChar(u'A' + i));
        file_order += name;
        HandVehicle v =
            vehicle(heading == id_heading ? keys[i] : QString::number(i + 1), u"0"_s, name);
        if (heading == litra_heading)
            v.litra = keys[i];
        if (heading == address_heading)
            v.address = keys[i];
        if (heading == brand_heading)
            v.brand = keys[i];
        vehicles.append(v);
    }
    QVERIFY(write_hand_file(project, 1, hand_file_content(vehicles)));
    w.choose(project);
    QTreeView *tree = w.app.lists.left_tree;
    // Shows that loading does not sort, so the orders below come from the clicks.
    QCOMPARE(row_names(tree), file_order);

    click_heading(tree, heading);
    QCOMPARE(row_names(tree), ascending);
    click_heading(tree, heading);
    QCOMPARE(row_names(tree), descending);
}

// Two clicks on one heading of the left list must not use up a turn of its other headings or of
// the right list, and sorting by those must not reset the first heading.
void TestSorting::directions_are_independent() {
    TestWindow w;
    QVERIFY(w.on_screen());
    const QString project = folders->work.path();
    const QList<HandVehicle> vehicles = {
        vehicle(u"K"_s, u"0"_s, u"b"_s, u"z"_s, u"q"_s, u"m"_s),
        vehicle(u"M"_s, u"0"_s, u"c"_s, u"x"_s, u"r"_s, u"k"_s),
        vehicle(u"L"_s, u"0"_s, u"a"_s, u"y"_s, u"p"_s, u"l"_s),
        vehicle(u"R"_s, u"1"_s, u"f"_s, u"u"_s, u"t"_s, u"o"_s),
        vehicle(u"P"_s, u"1"_s, u"d"_s, u"w"_s, u"s"_s, u"n"_s),
        vehicle(u"Q"_s, u"1"_s, u"e"_s, u"v"_s, u"u"_s, u"p"_s),
    };
    QVERIFY(write_hand_file(project, 1, hand_file_content(vehicles)));
    w.choose(project);
    QTreeView *left = w.app.lists.left_tree;
    QTreeView *right = w.app.lists.right_tree;
    QCOMPARE(row_ids(left), (QStringList{u"K"_s, u"M"_s, u"L"_s}));

    click_heading(left, litra_heading);
    click_heading(left, litra_heading);
    QCOMPARE(column_texts(left, litra_heading), (QStringList{u"z"_s, u"y"_s, u"x"_s}));

    // Every other heading of both lists still sorts ascending on its first click.
    for (QTreeView *tree : {right, left}) {
        for (int heading = 0; heading < heading_count; ++heading) {
            // Its third click is kept for the check after the loop.
            if (tree == left && heading == litra_heading)
                continue;
            click_heading(tree, heading);
            const QStringList texts = column_texts(tree, heading);
            // The expected order is made from the shown texts themselves, so this checks how the
            // rows are ordered, not which rows are there.
            QCOMPARE(texts, sorted(texts, Qt::AscendingOrder));
        }
    }

    // This is the third click on this heading, hence ascending again, although other headings were
    // clicked in between.
    click_heading(left, litra_heading);
    QCOMPARE(column_texts(left, litra_heading), (QStringList{u"x"_s, u"y"_s, u"z"_s}));
}

void TestSorting::empty_list_click_flips_direction() {
    TestWindow w;
    QVERIFY(w.on_screen());
    const QString project = folders->work.path();
    const QList<HandVehicle> vehicles = {
        vehicle(u"1"_s, u"0"_s, u"A"_s, u"x"_s),
        vehicle(u"2"_s, u"0"_s, u"B"_s, u"y"_s),
    };
    QVERIFY(write_hand_file(project, 1, hand_file_content(vehicles)));
    w.choose(project);
    QTreeView *right = w.app.lists.right_tree;
    QCOMPARE(right->model()->rowCount(), 0);

    // With no rows there is nothing to sort, but the click still uses up the ascending turn.
    click_heading(right, litra_heading);
    ctrl_click_rows(w.app.lists.left_tree, {u"1"_s, u"2"_s});
    click_and_move(w.app, w.app.btn_right);
    QCOMPARE(column_texts(right, litra_heading), (QStringList{u"x"_s, u"y"_s}));

    // Had the click on the empty list been ignored, this one would sort ascending and leave x, y
    // as they are.
    click_heading(right, litra_heading);
    QCOMPARE(column_texts(right, litra_heading), (QStringList{u"y"_s, u"x"_s}));
}

void TestSorting::direction_is_kept_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("reload") << u"reload"_s;
    QTest::newRow("view mode switch") << u"view mode"_s;
    QTest::newRow("move") << u"move"_s;
    QTest::newRow("language switch") << u"language"_s;
}

// Leaves the lists with opposite turns, so that a reset to one common direction fails on one side,
// then does the action and clicks each list once more.
void TestSorting::direction_is_kept() {
    QFETCH(QString, action);

    TestWindow w;
    QVERIFY(w.on_screen());
    const QString project = folders->work.path();
    const QList<HandVehicle> vehicles = {
        vehicle(u"B"_s, u"0"_s), vehicle(u"D"_s, u"0"_s), vehicle(u"A"_s, u"0"_s),
        vehicle(u"C"_s, u"0"_s), vehicle(u"F"_s, u"1"_s), vehicle(u"E"_s, u"1"_s),
        vehicle(u"N"_s, u"1"_s), vehicle(u"H"_s, u"2"_s), vehicle(u"G"_s, u"2"_s),
        vehicle(u"J"_s, u"2"_s), vehicle(u"L"_s, u"3"_s), vehicle(u"I"_s, u"3"_s),
    };
    QVERIFY(write_hand_file(project, 1, hand_file_content(vehicles)));
    w.choose(project);
    QTreeView *left = w.app.lists.left_tree;
    QTreeView *right = w.app.lists.right_tree;
    // Next click: left descending, right ascending.
    click_heading(left, id_heading);
    QCOMPARE(row_ids(left), (QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s}));
    click_heading(right, id_heading);
    click_heading(right, id_heading);
    QCOMPARE(row_ids(right), (QStringList{u"N"_s, u"F"_s, u"E"_s}));

    if (action == u"reload") {
        // The rows return to file order while the headings keep their turns.
        w.choose(project);
        QCOMPARE(row_ids(right), (QStringList{u"F"_s, u"E"_s, u"N"_s}));
    } else if (action == u"view mode") {
        click_and_load(w.app, w.app.radio_car);
        QCOMPARE(row_ids(left), (QStringList{u"H"_s, u"G"_s, u"J"_s}));
    } else if (action == u"move") {
        ctrl_click_rows(right, {u"E"_s});
        click_and_move(w.app, w.app.btn_left);
        QCOMPARE(row_ids(left).constLast(), u"E"_s);
    } else {
        set_language(w.app, u"en"_s);
        // The changed heading text proves that the language switch took place.
        QCOMPARE(left->model()->headerData(litra_heading, Qt::Horizontal).toString(), u"BR"_s);
    }

    // Read after the action, since a view switch or a move changes which rows the list holds.
    const QStringList left_ids = row_ids(left);
    click_heading(left, id_heading);
    QCOMPARE(row_ids(left), sorted(left_ids, Qt::DescendingOrder));
    const QStringList right_ids = row_ids(right);
    click_heading(right, id_heading);
    QCOMPARE(row_ids(right), sorted(right_ids, Qt::AscendingOrder));
}

// Qt tracks selected and current cells by position. If the sort did not carry them along, rows 1
// and 3 would stay selected, which after the first click are vehicles 3 and 7.
void TestSorting::selection_moves_with_rows() {
    TestWindow w;
    QVERIFY(w.on_screen());
    const QString project = folders->work.path();
    QList<HandVehicle> vehicles;
    for (const QString &id : {u"5"_s, u"3"_s, u"9"_s, u"1"_s, u"7"_s})
        vehicles.append(vehicle(id, u"0"_s));
    QVERIFY(write_hand_file(project, 1, hand_file_content(vehicles)));
    w.choose(project);
    QTreeView *left = w.app.lists.left_tree;
    ctrl_click_rows(left, {u"3"_s, u"1"_s});
    QCOMPARE(selected_row_numbers(left), (QList<int>{1, 3}));

    click_heading(left, id_heading);
    QCOMPARE(row_ids(left), (QStringList{u"1"_s, u"3"_s, u"5"_s, u"7"_s, u"9"_s}));
    QCOMPARE(selected_ids(left), (QStringList{u"1"_s, u"3"_s}));
    QCOMPARE(selected_row_numbers(left), (QList<int>{0, 1}));
    // Vehicle 1 was clicked last and so is current. The ID is read from column 0, whichever column
    // the current cell is in.
    QCOMPARE(left->currentIndex().siblingAtColumn(0).data().toString().trimmed(), u"1"_s);

    click_heading(left, id_heading);
    QCOMPARE(row_ids(left), (QStringList{u"9"_s, u"7"_s, u"5"_s, u"3"_s, u"1"_s}));
    QCOMPARE(selected_ids(left), (QStringList{u"3"_s, u"1"_s}));
    QCOMPARE(selected_row_numbers(left), (QList<int>{3, 4}));
    QCOMPARE(left->currentIndex().siblingAtColumn(0).data().toString().trimmed(), u"1"_s);
}

// Moved rows arrive in the order the left list shows, here 9, 5, 1, and not in file order 5, 9, 1
// or click order 5, 1, 9. The right list keeps 20 before 10.
void TestSorting::move_after_sort_keeps_sorted_order() {
    TestWindow w;
    QVERIFY(w.on_screen());
    const QString project = folders->work.path();
    QList<HandVehicle> vehicles;
    for (const QString &id : {u"5"_s, u"3"_s, u"9"_s, u"1"_s, u"7"_s})
        vehicles.append(vehicle(id, u"0"_s));
    vehicles.append(vehicle(u"20"_s, u"1"_s));
    vehicles.append(vehicle(u"10"_s, u"1"_s));
    QVERIFY(write_hand_file(project, 1, hand_file_content(vehicles)));
    w.choose(project);
    QTreeView *left = w.app.lists.left_tree;
    ctrl_click_rows(left, {u"5"_s, u"1"_s, u"9"_s});
    QCOMPARE(selected_ids(left), (QStringList{u"5"_s, u"9"_s, u"1"_s}));

    click_heading(left, id_heading);
    click_heading(left, id_heading);
    click_and_move(w.app, w.app.btn_right);
    QCOMPARE(row_ids(left), (QStringList{u"7"_s, u"3"_s}));
    QCOMPARE(row_ids(w.app.lists.right_tree),
             (QStringList{u"20"_s, u"10"_s, u"9"_s, u"5"_s, u"1"_s}));
}

void TestSorting::rows_moved_in_or_reloaded_are_not_sorted() {
    TestWindow w;
    QVERIFY(w.on_screen());
    const QString project = folders->work.path();
    const QList<HandVehicle> vehicles = {
        vehicle(u"5"_s, u"0"_s),  vehicle(u"20"_s, u"1"_s), vehicle(u"3"_s, u"0"_s),
        vehicle(u"10"_s, u"1"_s), vehicle(u"30"_s, u"1"_s),
    };
    QVERIFY(write_hand_file(project, 1, hand_file_content(vehicles)));
    w.choose(project);
    QTreeView *right = w.app.lists.right_tree;
    click_heading(right, id_heading);
    QCOMPARE(row_ids(right), (QStringList{u"10"_s, u"20"_s, u"30"_s}));

    ctrl_click_rows(w.app.lists.left_tree, {u"3"_s});
    click_and_move(w.app, w.app.btn_right);
    // Vehicle 3 is added at the end, although the list was sorted when it came in.
    QCOMPARE(row_ids(right), (QStringList{u"10"_s, u"20"_s, u"30"_s, u"3"_s}));

    w.choose(project);
    // The move changed the code of 3 but not its place in the file, so after loading it stands
    // between 20 and 10.
    QCOMPARE(row_ids(right), (QStringList{u"20"_s, u"3"_s, u"10"_s, u"30"_s}));
}

QTEST_MAIN(TestSorting)

#include "test_sorting.moc"
