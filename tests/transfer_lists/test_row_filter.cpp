// Narrowing both lists of the real window with the text field above them: which
// rows a text shows, what the counts say, and that every way of selecting and
// moving reaches the shown rows alone while hidden rows keep their places.

#include "file_bytes.h"
#include "list_reading.h"
#include "test_window.h"
#include "vehicle_fixtures.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Index of the heading that the sort test clicks. Descriptions sort in the opposite order to the
// IDs there, so a sort on the wrong column would show.
constexpr int description_column = 1;

// Types the text into the widget key by key, as a keyboard whose keys give these
// characters would, ẞ included.
void type_text(QWidget *widget, const QString &text) {
    // One event goes out for each UTF-16 unit, which is enough because the letters typed here fit
    // in one unit. The text travels as a string with Key_unknown, since QTest::keyClicks narrows
    // its characters to Latin-1, which has no ẞ.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A language other than "en" or "de" falls through to the Danish button, so a misspelt code in a
// data row would run in Danish.
QPushButton *flag_button(const App &app, const QString &lang) {
    if (lang == u"en"_s)
        return app.en_button;
    return lang == u"de"_s ? app.de_button : app.da_button;
}

// Vehicles whose cells hold the letters a filter must find in either case.
QList<HandVehicle> lettered_vehicles() {
    // The second value places a vehicle: "0" puts it in the left list and "1" in the right, which
    // gives the counts of 4 and 3 rows. The order within each code is the row order the tests
    // expect.
    return {
        {u"E10A"_s, u"0"_s, u"Elektrolok"_s, u"E 10"_s, u"10"_s, u"Märklin"_s, {}},
        {u"1020"_s, u"0"_s, u"Ølvogn Størstrøm"_s, u"Øl"_s, u"1020"_s, u"Roco"_s, {}},
        {u"Æ7"_s, u"0"_s, u"Dampflok"_s, u"Å 7"_s, u"7"_s, u"Heljan"_s, {}},
        {u"G5"_s, u"0"_s, u"Güterwagen Straße"_s, u"Gbs"_s, u"55"_s, u"Fleischmann"_s, {}},
        {u"V200"_s, u"1"_s, u"Diesellok"_s, u"V 200"_s, u"200"_s, u"Märklin"_s, {}},
        {u"Ø1"_s, u"1"_s, u"Lyntog"_s, u"MA"_s, u"31"_s, u"BRAWA"_s, {}},
        {u"S3"_s, u"1"_s, u"Schienenbus Ärger"_s, u"VT 98"_s, u"3"_s, u"Piko"_s, {}},
    };
}

// The layout list K1 to K6 and the display-case list R1 and R2; "rød" is in the
// descriptions of K2, K4, K6 and R1 alone.
QList<HandVehicle> red_and_blue_vehicles() {
    QList<HandVehicle> vehicles;
    for (int i = 1; i <= 6; ++i) {
        // Even numbers are red and odd ones blue, so shown and hidden rows alternate and a range
        // between two shown rows spans a hidden one. The number after "vogn" runs backwards: K1 is
        // "Blå vogn 6" and K6 is "Rød vogn 1".
        const QString colour = i % 2 == 0 ? u"Rød"_s : u"Blå"_s;
        vehicles.append({u"K%1"_s.arg(i),
                         u"0"_s,
                         colour + u" vogn %1"_s.arg(7 - i),
                         u"K"_s,
                         QString::number(i),
                         u"Roco"_s,
                         {}});
    }
    vehicles.append({u"R1"_s, u"1"_s, u"Rød lok"_s, u"R"_s, u"11"_s, u"Piko"_s, {}});
    vehicles.append({u"R2"_s, u"1"_s, u"Blå lok"_s, u"R"_s, u"12"_s, u"Piko"_s, {}});
    return vehicles;
}

// The IDs of the list's rows that the list hides.
QStringList hidden_ids(const QTreeView *tree) {
    // Starts from all rows and strikes out the shown ones, so the result keeps the list's order.
    // removeOne drops one match per shown ID, which suits the distinct IDs used here.
    QStringList ids = row_ids(tree);
    for (const QString &id : shown_ids(tree))
        ids.removeOne(id);
    return ids;
}

// Counts hidden rows too: with "rød" typed, K2 is still row 1 and K6 row 5 of the unsorted left
// list. An ID that is not in the list gives -1.
int row_of(const QTreeView *tree, const QString &id) {
    return int(row_ids(tree).indexOf(id));
}

} // namespace

// Qt Test runs the private slots as tests, apart from init() and the slots ending in _data, which
// supply the rows for the test of the same name. Every test builds its own window through open(),
// so no selection, text or sort order carries over.
class TestRowFilter : public QObject {
    Q_OBJECT

private slots:
    void init();

    void shows_the_rows_holding_the_text_data();
    void shows_the_rows_holding_the_text();
    void clearing_shows_every_row_in_the_lists_order();
    void moves_only_shown_rows_data();
    void moves_only_shown_rows();
    void limit_counts_the_hidden_rows();
    void narrows_what_loads_bring();

private:
    // The window with the vehicles loaded; empty when they could not be written.
    std::unique_ptr<TestWindow> open(const QList<HandVehicle> &vehicles);

    // Holds the folders the project is written to. They must outlive the window of a test, which
    // they do because the window is local to the test and the folders are replaced only by the
    // next init().
    std::unique_ptr<TestFolders> folders;
};

// Qt Test calls this before each test and again before each data row, so a move written to disk by
// one row cannot reach the next. If the check fails, the test itself is not run.
void TestRowFilter::init() {
    folders = std::make_unique<TestFolders>();
    QVERIFY(folders->isValid());
}

// The file is written before the project is chosen, because choosing is what loads it. A window
// that does not get on screen also gives an empty pointer. Callers check it with QVERIFY, which
// returns no value on failure and so does not fit in here.
std::unique_ptr<TestWindow> TestRowFilter::open(const QList<HandVehicle> &vehicles) {
    const QString project = folders->work.filePath(u"Bane"_s);
    if (!write_hand_file(project, 1, hand_file_content(vehicles)))
        return {};
    auto window = std::make_unique<TestWindow>();
    if (!window->on_screen())
        return {};
    window->choose(project);
    return window;
}

void TestRowFilter::shows_the_rows_holding_the_text_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QStringList>("right");
    QTest::addColumn<QString>("left_count");
    QTest::addColumn<QString>("right_count");

    QTest::newRow("ID in another case")
        << u"da"_s << u"e10a"_s << QStringList{u"E10A"_s} << QStringList()
        << u"1 af 4 rækker – Maksimalt 250 stk."_s << u"0 af 3 rækker"_s;
    // "20" lies inside 1020 on the left and V200 on the right, so a match need not start at the
    // beginning of a cell.
    QTest::newRow("ID and address, part of each")
        << u"en"_s << u"20"_s << QStringList{u"1020"_s} << QStringList{u"V200"_s}
        << u"1 of 4 rows – Maximum 250 items."_s << u"1 of 3 rows"_s;
    QTest::newRow("Ø in small letters")
        << u"de"_s << u"øl"_s << QStringList{u"1020"_s} << QStringList()
        << u"1 von 4 Zeilen – Maximal 250 Stück."_s << u"0 von 3 Zeilen"_s;
    QTest::newRow("Æ of an ID in a small letter")
        << u"da"_s << u"æ7"_s << QStringList{u"Æ7"_s} << QStringList()
        << u"1 af 4 rækker – Maksimalt 250 stk."_s << u"0 af 3 rækker"_s;
    QTest::newRow("litra with Å in small letters")
        << u"en"_s << u"å 7"_s << QStringList{u"Æ7"_s} << QStringList()
        << u"1 of 4 rows – Maximum 250 items."_s << u"0 of 3 rows"_s;
    QTest::newRow("brand with Ä in capitals")
        << u"de"_s << u"MÄRKLIN"_s << QStringList{u"E10A"_s} << QStringList{u"V200"_s}
        << u"1 von 4 Zeilen – Maximal 250 Stück."_s << u"1 von 3 Zeilen"_s;
    // The ß stands unchanged among capitals and must still match the one in "Straße", while the
    // letters around it match across case.
    QTest::newRow("ß among capitals")
        << u"da"_s << u"STRAßE"_s << QStringList{u"G5"_s} << QStringList()
        << u"1 af 4 rækker – Maksimalt 250 stk."_s << u"0 af 3 rækker"_s;
    QTest::newRow("capital ẞ and Ü")
        << u"de"_s << u"GÜTERWAGEN STRAẞE"_s << QStringList{u"G5"_s} << QStringList()
        << u"1 von 4 Zeilen – Maximal 250 Stück."_s << u"0 von 3 Zeilen"_s;
    // No cell has blanks around "Ärger", so S3 is found only if the ends of the text are ignored.
    // The field itself keeps the blanks, as the test compares its text with what was typed.
    QTest::newRow("blanks at the ends")
        << u"en"_s << u"  ärger  "_s << QStringList() << QStringList{u"S3"_s}
        << u"0 of 4 rows – Maximum 250 items."_s << u"1 of 3 rows"_s;
    QTest::newRow("Ø of an ID in a small letter")
        << u"da"_s << u"ø1"_s << QStringList() << QStringList{u"Ø1"_s}
        << u"0 af 4 rækker – Maksimalt 250 stk."_s << u"1 af 3 rækker"_s;
    QTest::newRow("parts of two cells")
        << u"de"_s << u"brawa lok"_s << QStringList() << QStringList()
        << u"0 von 4 Zeilen – Maximal 250 Stück."_s << u"0 von 3 Zeilen"_s;
    // Blanks alone count as no text: all rows show, and the counts drop the "of" form, reading "4
    // rows" instead of "4 of 4 rows".
    QTest::newRow("blanks alone") << u"en"_s << u"   "_s
                                  << QStringList{u"E10A"_s, u"1020"_s, u"Æ7"_s, u"G5"_s}
                                  << QStringList{u"V200"_s, u"Ø1"_s, u"S3"_s}
                                  << u"4 rows – Maximum 250 items."_s << u"3 rows"_s;
}

void TestRowFilter::shows_the_rows_holding_the_text() {
    QFETCH(QString, lang);
    QFETCH(QString, typed);
    QFETCH(QStringList, left);
    QFETCH(QStringList, right);
    QFETCH(QString, left_count);
    QFETCH(QString, right_count);
    const std::unique_ptr<TestWindow> window = open(lettered_vehicles());
    QVERIFY(window);
    App &app = window->app;
    // The language is chosen before the typing, so the counts are compared in that language.
    QTest::mouseClick(flag_button(app, lang), Qt::LeftButton);

    type_text(app.filter_field, typed);
    // Checks that the keys arrived as typed, so that a lost character is not mistaken for a wrong
    // match.
    QCOMPARE(app.filter_field->text(), typed);
    QCOMPARE(shown_ids(app.lists.left_tree), left);
    QCOMPARE(shown_ids(app.lists.right_tree), right);
    QCOMPARE(app.lists.left_count_label->text(), left_count);
    QCOMPARE(app.lists.right_count_label->text(), right_count);
    // Hidden rows keep their places.
    QCOMPARE(row_ids(app.lists.left_tree), (QStringList{u"E10A"_s, u"1020"_s, u"Æ7"_s, u"G5"_s}));
    QCOMPARE(row_ids(app.lists.right_tree), (QStringList{u"V200"_s, u"Ø1"_s, u"S3"_s}));
}

void TestRowFilter::clearing_shows_every_row_in_the_lists_order() {
    const std::unique_ptr<TestWindow> window = open(red_and_blue_vehicles());
    QVERIFY(window);
    App &app = window->app;
    QTreeView *left = app.lists.left_tree;
    // The Find shortcut goes to the window's root and must move the focus into the field, ready
    // for typing.
    QTest::keySequence(app.root.get(), QKeySequence::Find);
    QCOMPARE(QApplication::focusWidget(), app.filter_field);
    QTest::keyClicks(app.filter_field, u"rød"_s);
    QCOMPARE(shown_ids(left), (QStringList{u"K2"_s, u"K4"_s, u"K6"_s}));

    // A sort orders the hidden rows too: the descriptions end in 6 down to 1.
    click_heading(left, description_column);
    // The shown descriptions end in 1, 3 and 5 for K6, K4 and K2, so ascending order turns the IDs
    // round.
    QCOMPARE(shown_ids(left), (QStringList{u"K6"_s, u"K4"_s, u"K2"_s}));
    // "Blå" sorts before "Rød", so the hidden K5, K3 and K1, ending in 2, 4 and 6, come ahead of
    // the shown rows.
    QCOMPARE(row_ids(left), (QStringList{u"K5"_s, u"K3"_s, u"K1"_s, u"K6"_s, u"K4"_s, u"K2"_s}));

    QTest::mouseClick(app.filter_field, Qt::LeftButton);
    QTest::keyClick(app.filter_field, Qt::Key_Escape);
    QCOMPARE(app.filter_field->text(), QString());
    // Escape empties the field and brings the hidden rows back at their sorted places, not at
    // those they had when loaded.
    QCOMPARE(shown_ids(left), row_ids(left));
    QCOMPARE(row_ids(left), (QStringList{u"K5"_s, u"K3"_s, u"K1"_s, u"K6"_s, u"K4"_s, u"K2"_s}));
    // The right list was not sorted: by description, R2 with "Blå lok" would come first.
    QCOMPARE(shown_ids(app.lists.right_tree), (QStringList{u"R1"_s, u"R2"_s}));
    QCOMPARE(app.lists.left_count_label->text(), u"6 rækker – Maksimalt 250 stk."_s);
    QCOMPARE(app.lists.right_count_label->text(), u"2 rækker"_s);
}

// "way" names the branch the test takes, and "moved" lists the IDs that must change lists, in the
// order they are expected on the right.
void TestRowFilter::moves_only_shown_rows_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QStringList>("moved");

    const QStringList shown = {u"K2"_s, u"K4"_s, u"K6"_s};
    QTest::newRow("Ctrl+A, then the arrow") << u"ctrl+a"_s << shown;
    QTest::newRow("a Shift-click range, then the arrow") << u"shift-click"_s << shown;
    QTest::newRow("Shift and the arrow keys, then the arrow") << u"shift+down"_s << shown;
    QTest::newRow("all selected before the text, then the arrow") << u"before"_s << shown;
    // K1 also starts with "k" and stands first, but it is hidden, so the search must land on K2.
    QTest::newRow("found by typing, then the arrow") << u"typing"_s << QStringList{u"K2"_s};
    // The current row, hidden, gives way to the nearest shown row below it.
    QTest::newRow("Space after the text hid the current row, then the arrow")
        << u"space"_s << QStringList{u"K2"_s};
    QTest::newRow("a double-click") << u"double-click"_s << QStringList{u"K4"_s};
}

void TestRowFilter::moves_only_shown_rows() {
    QFETCH(QString, way);
    QFETCH(QStringList, moved);
    const QList<HandVehicle> vehicles = red_and_blue_vehicles();
    const std::unique_ptr<TestWindow> window = open(vehicles);
    QVERIFY(window);
    App &app = window->app;
    QTreeView *left = app.lists.left_tree;
    QTreeView *right = app.lists.right_tree;
    // These two ways need a selection made before the text is typed: one selects all six rows, the
    // other makes K1 current so that the text hides it.
    if (way == u"before"_s) {
        click_row(left, 0);
        QTest::keyClick(left, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(selected_ids(left).size(), 6);
    } else if (way == u"space"_s) {
        click_row(left, row_of(left, u"K1"_s));
    }
    QTest::keyClicks(app.filter_field, u"RØD"_s);

    if (way == u"ctrl+a"_s) {
        click_row(left, row_of(left, u"K2"_s));
        QTest::keyClick(left, Qt::Key_A, Qt::ControlModifier);
    } else if (way == u"shift-click"_s) {
        click_row(left, row_of(left, u"K2"_s));
        // The range runs from row 1 to row 5 and spans the hidden K3 and K5, which must stay out
        // of the selection.
        click_row(left, row_of(left, u"K6"_s), Qt::ShiftModifier);
    } else if (way == u"shift+down"_s) {
        click_row(left, row_of(left, u"K2"_s));
        // Two presses are enough to get from K2 over K4 to K6, since the arrow key steps over
        // hidden rows.
        QTest::keyClick(left, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(left, Qt::Key_Down, Qt::ShiftModifier);
    } else if (way == u"typing"_s) {
        left->setFocus();
        QTest::keyClicks(left, u"k"_s);
    } else if (way == u"space"_s) {
        // Hiding K1 took away its selection, so what is selected after Space comes from that key
        // alone.
        QCOMPARE(selected_ids(left), QStringList());
        left->setFocus();
        QTest::keyClick(left, Qt::Key_Space);
    }
    // A double-click moves the row by itself, so there is no selection to compare first and no
    // arrow to press, only the move to wait for.
    if (way == u"double-click"_s) {
        double_click_row(left, u"K4"_s);
        QVERIFY(wait_for_move(app));
    } else {
        QCOMPARE(selected_ids(left), moved);
        click_and_move(app, app.btn_right);
    }

    // Comparing the whole file byte by byte shows that the moved vehicles got code "1" and that
    // nothing else changed, the hidden vehicles included.
    QCOMPARE(read_bytes(hand_file_path(folders->work.filePath(u"Bane"_s), 1)),
             hand_file_content(with_code(vehicles, moved, u"1"_s)));
    QStringList stayed = {u"K1"_s, u"K2"_s, u"K3"_s, u"K4"_s, u"K5"_s, u"K6"_s};
    for (const QString &id : moved)
        stayed.removeOne(id);
    QCOMPARE(row_ids(left), stayed);
    QCOMPARE(hidden_ids(left), (QStringList{u"K1"_s, u"K3"_s, u"K5"_s}));
    // Moved rows are added below R1 and R2 in the order they had on the left.
    QCOMPARE(row_ids(right), QStringList({u"R1"_s, u"R2"_s}) + moved);
    QCOMPARE(hidden_ids(right), QStringList{u"R2"_s});
    QCOMPARE(selected_ids(right), QStringList());
    // Three of the six left rows are red, and each move takes one from both numbers: moving three
    // gives "0 af 3", moving one gives "2 af 5".
    QCOMPARE(app.lists.left_count_label->text(),
             u"%1 af %2 rækker – Maksimalt 250 stk."_s.arg(3 - moved.size()).arg(stayed.size()));
    // R1 is the one red row here at the start, and each move adds to both numbers: three moved
    // rows give "4 af 5", one gives "2 af 3".
    QCOMPARE(app.lists.right_count_label->text(),
             u"%1 af %2 rækker"_s.arg(1 + moved.size()).arg(2 + moved.size()));

    // The hidden rows were never selected: with the text gone, none is.
    app.filter_field->clear();
    QCOMPARE(selected_ids(left), QStringList());
}

void TestRowFilter::limit_counts_the_hidden_rows() {
    // With 249 vehicles on the left, one place is free under the maximum of 250. None of them
    // holds "rød", so the left list looks empty although it is nearly full.
    QList<HandVehicle> vehicles = numbered_vehicles(1, 249, u"0"_s);
    for (const QString &id : {u"R1"_s, u"R2"_s, u"R3"_s})
        vehicles.append({id, u"1"_s, u"Rød lok"_s, u"R"_s, u"7"_s, u"Piko"_s, {}});
    const std::unique_ptr<TestWindow> window = open(vehicles);
    QVERIFY(window);
    App &app = window->app;
    QTest::keyClicks(app.filter_field, u"rød"_s);
    QCOMPARE(shown_ids(app.lists.left_tree), QStringList());
    QTreeView *right = app.lists.right_tree;
    click_row(right, 0);
    QTest::keyClick(right, Qt::Key_A, Qt::ControlModifier);

    click_and_move(app, app.btn_left);
    // Three rows were selected but only the first fits, because the 249 hidden rows count towards
    // the maximum.
    QCOMPARE(shown_ids(app.lists.left_tree), QStringList{u"R1"_s});
    QCOMPARE(app.lists.left_count_label->text(), u"1 af 250 rækker – Maksimalt 250 stk."_s);
    // The rows that found no place stay on the right and stay selected.
    QCOMPARE(selected_ids(right), (QStringList{u"R2"_s, u"R3"_s}));
    // While a text is set, the count keeps the "af" form even when no row is hidden.
    QCOMPARE(app.lists.right_count_label->text(), u"2 af 2 rækker"_s);
}

void TestRowFilter::narrows_what_loads_bring() {
    QList<HandVehicle> vehicles = red_and_blue_vehicles();
    // Codes "2" and "3" belong to the other mode, where they fill the left and the right list. W2
    // is the row there without "rød", while W3 has it as the start of "Rødbrun".
    vehicles.append({u"W1"_s, u"2"_s, u"Rød vogn"_s, u"W"_s, u"21"_s, u"Roco"_s, {}});
    vehicles.append({u"W2"_s, u"2"_s, u"Grøn vogn"_s, u"W"_s, u"22"_s, u"Roco"_s, {}});
    vehicles.append({u"W3"_s, u"3"_s, u"Rødbrun vogn"_s, u"W"_s, u"23"_s, u"Roco"_s, {}});
    const std::unique_ptr<TestWindow> window = open(vehicles);
    QVERIFY(window);
    App &app = window->app;
    QTreeView *left = app.lists.left_tree;
    QTreeView *right = app.lists.right_tree;
    QTest::keyClicks(app.filter_field, u"rød"_s);

    // Changing the language rewrites the counts but must leave the text and the shown rows as they
    // are.
    QTest::mouseClick(app.en_button, Qt::LeftButton);
    QCOMPARE(app.filter_field->text(), u"rød"_s);
    QCOMPARE(shown_ids(left), (QStringList{u"K2"_s, u"K4"_s, u"K6"_s}));
    QCOMPARE(app.lists.left_count_label->text(), u"3 of 6 rows – Maximum 250 items."_s);

    click_and_load(app, app.radio_car);
    QCOMPARE(shown_ids(left), QStringList{u"W1"_s});
    QCOMPARE(shown_ids(right), QStringList{u"W3"_s});
    QCOMPARE(app.lists.left_count_label->text(), u"1 of 2 rows – Maximum 250 items."_s);
    QCOMPARE(app.lists.right_count_label->text(), u"1 of 1 rows"_s);

    const QString other = folders->work.filePath(u"Anden bane"_s);
    QVERIFY(write_hand_file(
        other, 1,
        hand_file_content({{u"W4"_s, u"2"_s, u"Blå vogn"_s, u"W"_s, u"1"_s, u"Roco"_s, {}},
                           {u"W5"_s, u"3"_s, u"Rød vogn"_s, u"W"_s, u"2"_s, u"Roco"_s, {}}})));
    // Choosing another project keeps both the mode and the text, so the new W rows are loaded and
    // narrowed at once.
    window->choose(other);
    QCOMPARE(app.filter_field->text(), u"rød"_s);
    // W4 is in the list but hidden, which tells a narrowed list apart from one that failed to
    // load.
    QCOMPARE(row_ids(left), QStringList{u"W4"_s});
    QCOMPARE(shown_ids(left), QStringList());
    QCOMPARE(shown_ids(right), QStringList{u"W5"_s});

    // A click on the mode shown reloads it.
    click_and_load(app, app.radio_car);
    QCOMPARE(shown_ids(left), QStringList());
    QCOMPARE(shown_ids(right), QStringList{u"W5"_s});
    QCOMPARE(app.lists.right_count_label->text(), u"1 of 1 rows"_s);
}

// Supplies main() with a QApplication and runs the tests. The moc file is included below because
// the Q_OBJECT class is defined in a source file, so its generated code must be compiled where the
// class is visible.
QTEST_MAIN(TestRowFilter)
#include "test_row_filter.moc"
