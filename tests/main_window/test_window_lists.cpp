// The window as it starts and the two lists a load fills: widget names, columns,
// row texts, thumbnails, the view mode and vehicle files that break the pattern.

#include "danish_texts.h"
#include "demo_ids.h"
#include "demo_project.h"
#include "file_bytes.h"
#include "list_geometry.h"
#include "list_reading.h"
#include "test_window.h"
#include "vehicle_fixtures.h"
#include "vehicle_lists.h"

#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace {

// A name other than left_tree gives the right list, so a misspelt name in a data row would test
// the right list without any message.
QTreeView *tree_named(const App &app, const QString &name) {
    return name == QLatin1String("left_tree") ? app.lists.left_tree : app.lists.right_tree;
}

// Checks the radio button without a click: by the program, or by assistive
// technology's toggle action.
void check_without_click(QRadioButton *radio, const QString &how) {
    // setChecked emits toggled but not clicked, so a window that listened for clicks alone would
    // keep showing the old view.
    if (how == QLatin1String("program")) {
        radio->setChecked(true);
        return;
    }
    // The action is taken from the accessible interface of the button, the way a screen reader
    // would reach it, so no mouse or key event is sent.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(radio);
    // A failed QVERIFY leaves just this helper, not the test that called it. A caller that must
    // not go on after a failure has to ask QTest::currentTestFailed() itself.
    QVERIFY(accessible && accessible->actionInterface());
    QAccessibleActionInterface *actions = accessible->actionInterface();
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    actions->doAction(QAccessibleActionInterface::toggleAction());
}

// Stops at the first pixel that differs. An image without pixels passes, so compare the size
// first, as thumbnails() does; the comparison includes alpha.
bool every_pixel_is(const QImage &image, QColor colour) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != colour)
                return false;
        }
    }
    return true;
}

} // namespace

// Most tests here follow one path: write vehicle files into the work folder, open a TestWindow,
// let choose() load the project, then read the lists, labels and notices through window.app. A
// change of view or of the files on disk reaches the lists through a further load, which
// click_and_load or wait_for_load waits for before anything is compared. Qt Test runs the slots on
// one object, so what a test leaves on disk is kept apart from the next by init().
class TestWindowLists : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each of its data rows, so no
    // run sees vehicle files written by another.
    void init();

    void starts_in_danish_every_time();
    void starts_without_project();
    void widgets_carry_member_names();
    // Qt Test finds the rows of a test by name: the function with _data added fills the table, and
    // the test then runs once per row and takes its values with QFETCH.
    void lists_have_columns_data();
    void lists_have_columns();

    void rows_show_id_and_fields();
    void thumbnails_data();
    void thumbnails();

    void radio_car_shows_wagon_codes();
    void radio_click_before_load_changes_nothing();
    void project_chosen_in_car_mode_shows_wagons();
    void click_on_selected_radio_reloads();
    void one_load_per_radio_click_data();
    void one_load_per_radio_click();
    void radio_checked_without_click_shows_its_view_data();
    void radio_checked_without_click_shows_its_view();
    void tab_goes_through_the_window_in_order();

    void one_row_per_id_in_a_file_data();
    void one_row_per_id_in_a_file();
    void same_id_in_two_files_gives_two_rows();
    void load_beyond_250_shows_every_row();
    void unusable_vehicle_files_are_passed_over_data();
    void unusable_vehicle_files_are_passed_over();
    void load_that_reads_everything_says_nothing();

private:
    // The folders of the current run. The tests hold their windows as local variables, so a window
    // is gone before init() replaces the folders it worked on.
    std::unique_ptr<TestFolders> folders;
};

void TestWindowLists::init() {
    // The new folders are made before the assignment destroys the old ones, so for a moment both
    // sets exist.
    folders = std::make_unique<TestFolders>();
    QVERIFY(folders->isValid());
}

void TestWindowLists::starts_in_danish_every_time() {
    const QString danish = u"Windigipet 2025 – flyt køretøjer til og fra Vitrine"_s;
    {
        // The inner block ends the first window before the second starts. The title is checked in
        // English first, since otherwise a button that did nothing would let the test pass.
        TestWindow first;
        QTest::mouseClick(first.app.en_button, Qt::LeftButton);
        QCOMPARE(first.app.title_label->text(),
                 u"Windigipet 2025 – move vehicles to and from Display case"_s);
    }
    TestWindow second;
    QCOMPARE(second.app.root->windowTitle(), danish);
    QCOMPARE(second.app.title_label->text(), danish);
}

void TestWindowLists::starts_without_project() {
    TestWindow window;
    // No project is nullopt, not an empty path, and the label under test then shows the text for
    // that state.
    QCOMPARE(window.app.current_project_dir, std::nullopt);
    QCOMPARE(window.app.dir_label->text(), no_project_text());
    QCOMPARE(window.app.lists.left_tree->model()->rowCount(), 0);
    QCOMPARE(window.app.lists.right_tree->model()->rowCount(), 0);
    // The wording is spelt out here, while later tests build it with left_count_text. The 250 is
    // part of the label alone: load_beyond_250_shows_every_row checks that longer lists are not
    // cut.
    QCOMPARE(window.app.lists.left_count_label->text(), u"0 rækker – Maksimalt 250 stk."_s);
    QCOMPARE(window.app.lists.right_count_label->text(), u"0 rækker"_s);
}

void TestWindowLists::widgets_carry_member_names() {
    TestWindow window;
    for (const auto &[name, widget] : named_widgets(window.app)) {
        // The pointer is checked before objectName() is read from it, so a member that was never
        // set fails with its name instead of crashing the run.
        QVERIFY2(widget, qPrintable(name));
        QCOMPARE(widget->objectName(), name);
        // findChild looks among descendants and never returns the object it is called on, so the
        // window itself is left out. For the others it also proves that they belong to this window
        // and that the name leads to that very widget.
        if (widget != window.app.root.get())
            QVERIFY2(window.app.root->findChild<QWidget *>(name) == widget, qPrintable(name));
    }
}

void TestWindowLists::lists_have_columns_data() {
    QTest::addColumn<QString>("tree");
    QTest::newRow("layout list") << u"left_tree"_s;
    QTest::newRow("display-case list") << u"right_tree"_s;
}

void TestWindowLists::lists_have_columns() {
    QFETCH(QString, tree);
    TestWindow window;
    QTreeView *list = tree_named(window.app, tree);
    QCOMPARE(list->model()->columnCount(), 5);
    const QStringList headings = {u"ID"_s, u"Beskrivelse"_s, u"Litra"_s, u"Adresse"_s, u"Mærke"_s};
    // The widths where the screen has room for them; the test screen has not.
    set_list_width(list, natural_list_width(list));
    // These widths add up to 550 pixels. They are compared after the list has been given its
    // natural width, because in a narrower list the columns need not have them.
    const QList<int> widths = {120, 150, 100, 60, 120};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(list->model()->headerData(i, Qt::Horizontal).toString(), headings[i]);
        QCOMPARE(list->columnWidth(i), widths[i]);
    }
    QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    // Both scroll bars are off for good, so the list must be usable without them at whatever width
    // and length it has.
    QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(list->iconSize(), QSize(32, 32));
}

void TestWindowLists::rows_show_id_and_fields() {
    const QString project = folders->work.path();
    const QString name = u"WDVehicles_Stat_1.dat"_s;
    // In the view a window starts with, code 0 belongs to the left list and code 1 to the right,
    // so one file gives each list a single row.
    QVERIFY(write_vehicle_file(project, name,
                               {vehicle_line(u"E10"_s, u"0"_s), vehicle_line(u"V200"_s, u"1"_s)}));
    TestWindow window;
    window.choose(project);

    for (const auto &[tree, id] : {std::pair{window.app.lists.left_tree, u"E10"_s},
                                   std::pair{window.app.lists.right_tree, u"V200"_s}}) {
        QCOMPARE(tree->model()->rowCount(), 1);
        const QModelIndex row = tree->model()->index(0, 0);
        // The first column shows the ID after three spaces, so E10 reads as "   E10". Code that
        // needs the bare ID must not take it from this text; the other tests add the same indent
        // with indented().
        QCOMPARE(row.data().toString(), u"   "_s + id);
        QCOMPARE(row.siblingAtColumn(1).data().toString(), u"f1-"_s + id);
        QCOMPARE(row.siblingAtColumn(2).data().toString(), u"f3-"_s + id);
        QCOMPARE(row.siblingAtColumn(3).data().toString(), u"f5-"_s + id);
        QCOMPARE(row.siblingAtColumn(4).data().toString(), u"f8-"_s + id);
        // The identifier joins the file's path and the bare ID with two colons, ending here in
        // WDVehicles_Stat_1.dat::E10. The same string is the key of image_cache.
        QCOMPARE(row.data(row_id_role).toString(), vehicle_file_path(project, name) + u"::"_s + id);
    }
    QCOMPARE(window.app.lists.left_count_label->text(), left_count_text(1));
    QCOMPARE(window.app.lists.right_count_label->text(), right_count_text(1));
}

void TestWindowLists::thumbnails_data() {
    QTest::addColumn<QString>("picture_name");
    QTest::addColumn<QSize>("drawn");    // a red picture of this size, if valid
    QTest::addColumn<QByteArray>("raw"); // else these bytes, if any
    QTest::addColumn<QSize>("thumbnail");
    QTest::addColumn<bool>("gray");

    const QByteArray none;
    // Pictures must fit a box of 64 by 64 and keep their proportions: 640 × 480 is scaled by
    // 64/640 = 0.1 to 64 × 48, and 100 × 400 by 64/400 = 0.16 to 16 × 64.
    QTest::newRow("large picture shrinks")
        << u"big.png"_s << QSize(640, 480) << none << QSize(64, 48) << false;
    QTest::newRow("tall picture shrinks")
        << u"tall.png"_s << QSize(100, 400) << none << QSize(16, 64) << false;
    // The test saves PNG data whatever the name says, so this row passes only if the format is
    // found from the content and not from the ending.
    QTest::newRow("PNG named .jpg")
        << u"misnamed.jpg"_s << QSize(640, 480) << none << QSize(64, 48) << false;
    // A picture that already fits is not enlarged: 40 × 30 stays 40 × 30 and is not padded to the
    // box.
    QTest::newRow("small picture kept")
        << u"small.png"_s << QSize(40, 30) << none << QSize(40, 30) << false;
    QTest::newRow("missing picture") << u"absent.png"_s << QSize() << none << QSize(64, 64) << true;
    // With an empty name the picture's path would be the Lokbilder folder itself, so nothing is
    // written, and the row must still get the grey square.
    QTest::newRow("no picture name") << QString() << QSize() << none << QSize(64, 64) << true;
    // QByteArrayLiteral takes its length from the literal, so the zero byte near the end is kept
    // and does not cut the data short.
    QTest::newRow("no picture inside")
        << u"junk.png"_s << QSize() << QByteArrayLiteral("\x01\x02garbage\xff\xfe\x00\x7f")
        << QSize(64, 64) << true;
}

void TestWindowLists::thumbnails() {
    QFETCH(QString, picture_name);
    QFETCH(QSize, drawn);
    QFETCH(QByteArray, raw);
    QFETCH(QSize, thumbnail);
    QFETCH(bool, gray);

    const QString project = folders->work.path();
    QVERIFY(QDir(project).mkpath(u"Lokbilder"_s));
    const QString picture = project + u"/Lokbilder/"_s + picture_name;
    // A default QSize is not valid, which is how a row says that no picture is drawn. If raw is
    // empty as well, no file is made and the vehicle names a picture that is not there.
    if (drawn.isValid()) {
        QImage image(drawn, QImage::Format_RGB32);
        image.fill(Qt::red);
        // The format is given outright, because save() would otherwise choose it from the file
        // name. PNG is lossless, so the pixels stay exactly red and can be compared without
        // tolerance; a JPEG would not allow that.
        QVERIFY(image.save(picture, "PNG"));
    } else if (!raw.isEmpty()) {
        QVERIFY(write_bytes(picture, raw));
    }
    const QString name = u"WDVehicles_Stat_1.dat"_s;
    QVERIFY(write_vehicle_file(project, name, {vehicle_line(u"7"_s, u"0"_s, picture_name)}));

    TestWindow window;
    window.choose(project);
    const QString id = vehicle_file_path(project, name) + u"::7"_s;
    // value() gives a null pixmap for a key that is absent, so the key is checked first to tell a
    // missing entry from a wrong picture.
    QVERIFY(window.app.lists.loading.image_cache.contains(id));
    const QImage shown = window.app.lists.loading.image_cache.value(id).toImage();
    QCOMPARE(shown.size(), thumbnail);
    QVERIFY(every_pixel_is(shown, gray ? QColor(128, 128, 128) : QColor(Qt::red)));
}

void TestWindowLists::radio_car_shows_wagon_codes() {
    const QString project = folders->work.path();
    // Codes are compared as exact text. " 1" and "01" would count as 1 if they were trimmed or
    // turned into numbers, and would then show up in the right list.
    const QStringList odd_codes = {u"4"_s, QString(), u" 1"_s, u"01"_s};
    QList<QByteArray> lines;
    for (const QString &code : {u"0"_s, u"1"_s, u"2"_s, u"3"_s})
        lines.append(vehicle_line(u"code"_s + code, code));
    for (int i = 0; i < odd_codes.size(); ++i)
        lines.append(vehicle_line(u"odd"_s + QString::number(i), odd_codes[i]));
    QVERIFY(write_vehicle_file(project, u"WDVehicles_Stat_1.dat"_s, lines));

    TestWindow window;
    window.choose(project);
    // all_rows keeps the records of both views and also those whose code fits no list, in the
    // order of the file. What a list shows is chosen from these by code and view mode.
    QStringList loaded;
    for (const VehicleRecord &record : std::as_const(window.app.lists.all_rows))
        loaded.append(record.id);
    QCOMPARE(loaded, (QStringList{u"code0"_s, u"code1"_s, u"code2"_s, u"code3"_s, u"odd0"_s,
                                  u"odd1"_s, u"odd2"_s, u"odd3"_s}));
    QCOMPARE(id_texts(window.app.lists.left_tree), indented({u"code0"_s}));
    QCOMPARE(id_texts(window.app.lists.right_tree), indented({u"code1"_s}));

    // The same eight records now give code2 on the left and code3 on the right; the vehicles with
    // odd codes stay out of this view too.
    click_and_load(window.app, window.app.radio_car);
    QVERIFY(window.app.radio_car->isChecked());
    QCOMPARE(id_texts(window.app.lists.left_tree), indented({u"code2"_s}));
    QCOMPARE(id_texts(window.app.lists.right_tree), indented({u"code3"_s}));
    QCOMPARE(window.app.lists.left_count_label->text(), left_count_text(1));
    QCOMPARE(window.app.lists.right_count_label->text(), right_count_text(1));

    // Going back checks that the first view is filled again from scratch and keeps nothing of the
    // wagons.
    click_and_load(window.app, window.app.radio_loco);
    QCOMPARE(id_texts(window.app.lists.left_tree), indented({u"code0"_s}));
    QCOMPARE(id_texts(window.app.lists.right_tree), indented({u"code1"_s}));
}

void TestWindowLists::radio_click_before_load_changes_nothing() {
    TestWindow window;
    // The button is checked and the mode changes, but without a project there is nothing to read,
    // so the labels must stay at the texts of an empty window.
    click_and_load(window.app, window.app.radio_car);
    QVERIFY(window.app.radio_car->isChecked());
    QCOMPARE(window.app.current_project_dir, std::nullopt);
    QCOMPARE(window.app.dir_label->text(), no_project_text());
    QCOMPARE(window.app.lists.left_tree->model()->rowCount(), 0);
    QCOMPARE(window.app.lists.right_tree->model()->rowCount(), 0);
    QCOMPARE(window.app.lists.left_count_label->text(), left_count_text(0));
    QCOMPARE(window.app.lists.right_count_label->text(), right_count_text(0));
}

void TestWindowLists::project_chosen_in_car_mode_shows_wagons() {
    const QString project = folders->work.path();
    QVERIFY(write_vehicle_file(project, u"WDVehicles_Stat_1.dat"_s,
                               {vehicle_line(u"loco"_s, u"0"_s), vehicle_line(u"wagon"_s, u"2"_s),
                                vehicle_line(u"kept"_s, u"3"_s)}));
    TestWindow window;
    // The mode is set while no project is open. The first load must take it from the window
    // instead of starting with locomotives, or "loco" would stand in the left list.
    click_and_load(window.app, window.app.radio_car);
    window.choose(project);
    QCOMPARE(id_texts(window.app.lists.left_tree), indented({u"wagon"_s}));
    QCOMPARE(id_texts(window.app.lists.right_tree), indented({u"kept"_s}));
}

void TestWindowLists::click_on_selected_radio_reloads() {
    const QString project = folders->work.path();
    QVERIFY(write_vehicle_file(project, u"WDVehicles_Stat_1.dat"_s,
                               {vehicle_line(u"first"_s, u"0"_s)}));
    TestWindow window;
    window.choose(project);
    // The row is selected so that the reload has a selection to drop; without this the later check
    // for no selected rows would prove nothing.
    window.app.lists.left_tree->selectAll();
    QCOMPARE(window.app.lists.left_tree->selectionModel()->selectedRows().size(), 1);

    QVERIFY(
        write_vehicle_file(project, u"WDVehicles_Stat_2.dat"_s,
                           {vehicle_line(u"added"_s, u"0"_s), vehicle_line(u"second"_s, u"0"_s)}));
    // The button is checked already, so the click changes no state and toggled is not emitted. The
    // spy shows that clicked still is, and that signal is what a reload can hang on.
    QSignalSpy clicks(window.app.radio_loco, &QAbstractButton::clicked);
    click_and_load(window.app, window.app.radio_loco);
    QCOMPARE(clicks.count(), 1);
    // The rows are sorted before comparing, so the test rests on which vehicles are shown and not
    // on their order in the list.
    QCOMPARE(sorted(id_texts(window.app.lists.left_tree)),
             indented({u"added"_s, u"first"_s, u"second"_s}));
    QCOMPARE(window.app.lists.left_tree->selectionModel()->selectedRows().size(), 0);
    QCOMPARE(window.app.lists.left_count_label->text(), left_count_text(3));

    // Another program moves a vehicle to the display case, in a file of the same
    // size: the next click shows it there.
    QVERIFY(
        write_vehicle_file(project, u"WDVehicles_Stat_2.dat"_s,
                           {vehicle_line(u"added"_s, u"0"_s), vehicle_line(u"second"_s, u"1"_s)}));
    click_and_load(window.app, window.app.radio_loco);
    QCOMPARE(sorted(id_texts(window.app.lists.left_tree)), indented({u"added"_s, u"first"_s}));
    QCOMPARE(id_texts(window.app.lists.right_tree), indented({u"second"_s}));
}

void TestWindowLists::one_load_per_radio_click_data() {
    QTest::addColumn<QString>("radio");
    QTest::addColumn<int>("key"); // pressed on the button; none: a mouse click
    QTest::newRow("click on the other button") << u"radio_car"_s << 0;
    QTest::newRow("click on the checked button") << u"radio_loco"_s << 0;
    QTest::newRow("space on the other button") << u"radio_car"_s << int(Qt::Key_Space);
    QTest::newRow("space on the checked button") << u"radio_loco"_s << int(Qt::Key_Space);
}

void TestWindowLists::one_load_per_radio_click() {
    QFETCH(QString, radio);
    QFETCH(int, key);
    const QString project = folders->work.path();
    QVERIFY(
        write_vehicle_file(project, u"WDVehicles_Stat_1.dat"_s,
                           {vehicle_line(u"loco"_s, u"0"_s), vehicle_line(u"wagon"_s, u"2"_s)}));
    TestWindow window;
    // The window has to be shown before keys and mouse clicks are sent to its buttons.
    QVERIFY(window.on_screen());
    window.choose(project);
    QRadioButton *button = window.app.root->findChild<QRadioButton *>(radio);
    QVERIFY(button);
    // The counter is read after choose(), so the project's own load is left out of the difference.
    // A press on the other button both toggles and clicks it; if each signal started a load, the
    // difference would be 2.
    const int loads_before = window.app.lists.loading.generation;

    if (key)
        QTest::keyClick(button, Qt::Key(key));
    else
        QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(button->isChecked());
    QVERIFY(wait_for_load(window.app));
    QCOMPARE(window.app.lists.loading.generation - loads_before, 1);
    // The button pressed decides the expected view, so the rows for the checked button also prove
    // that the view stays as it was.
    const bool cars = button == window.app.radio_car;
    QCOMPARE(window.app.lists.view_mode, cars ? ViewMode::wagons : ViewMode::locos);
    QCOMPARE(id_texts(window.app.lists.left_tree), indented({cars ? u"wagon"_s : u"loco"_s}));
}

void TestWindowLists::radio_checked_without_click_shows_its_view_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("setChecked") << u"program"_s;
    QTest::newRow("toggle action of assistive technology") << u"accessibility"_s;
}

void TestWindowLists::radio_checked_without_click_shows_its_view() {
    QFETCH(QString, how);
    const QString project = folders->work.path();
    // One vehicle is on the layout as a locomotive, one wagon is on the layout and one is in the
    // display case. No vehicle has code 1, so the right list ends up empty once the locomotives
    // are back.
    const QList<HandVehicle> vehicles = {
        {u"L"_s, u"0"_s, u"Damplokomotiv"_s, u"E"_s, u"12"_s, u"Märklin"_s, {}},
        {u"W"_s, u"2"_s, u"Güterwagen"_s, u"Gbs 254"_s, u"3"_s, u"Roco"_s, {}},
        {u"T"_s, u"3"_s, u"Kølevogn"_s, u"I"_s, u"7"_s, u"Heljan"_s, {}},
    };
    QVERIFY(write_hand_file(project, 1, hand_file_content(vehicles)));
    TestWindow window;
    QVERIFY(window.on_screen());
    window.choose(project);
    QTreeView *left = window.app.lists.left_tree;
    QTreeView *right = window.app.lists.right_tree;
    // The spy has to stay at zero: it proves that the view changed without the signal a user's
    // click gives, so the window must follow the checked state itself.
    QSignalSpy clicks(window.app.view_mode_buttons, &QButtonGroup::idClicked);

    check_without_click(window.app.radio_car, how);
    // A failure inside the helper does not end this function; without the return the test would go
    // on and wait for a load that was not started.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(wait_for_load(window.app));
    QVERIFY(window.app.radio_car->isChecked());
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(row_ids(left), QStringList{u"W"_s});
    QCOMPARE(row_ids(right), QStringList{u"T"_s});

    // A move then writes the wagon's code of the display case.
    ctrl_click_rows(left, {u"W"_s});
    // This proves that the mode behind the lists changed and not just the rows shown: with the
    // mode still at locomotives, W would get code 1 instead of 3.
    click_and_move(window.app, window.app.btn_right);
    // The whole file is compared byte for byte, so a move that altered another line or another
    // field would fail here.
    QCOMPARE(read_bytes(hand_file_path(project, 1)),
             hand_file_content(with_code(vehicles, {u"W"_s}, u"3"_s)));
    QCOMPARE(row_ids(right), (QStringList{u"T"_s, u"W"_s}));

    check_without_click(window.app.radio_loco, how);
    QVERIFY(wait_for_load(window.app));
    QVERIFY(window.app.radio_loco->isChecked());
    QCOMPARE(row_ids(left), QStringList{u"L"_s});
    QCOMPARE(row_ids(right), QStringList());
}

void TestWindowLists::tab_goes_through_the_window_in_order() {
    TestWindow window;
    // Without an active window QApplication::focusWidget() is null, so the wait must come before
    // the first focus is set and read.
    QVERIFY(QTest::qWaitForWindowActive(window.app.root.get()));
    window.app.da_button->setFocus();
    QStringList visited;
    // Ten widgets take the focus and the eleventh stop is da_button again, which shows that the
    // order closes into a ring. radio_car is not among them: a group of radio buttons is one stop
    // for Tab, at the checked button.
    for (int i = 0; i < 11; ++i) {
        QWidget *focus = QApplication::focusWidget();
        // This stops the test when the focus is lost, as the name and the next key press both need
        // a widget.
        QVERIFY(focus);
        visited.append(focus->objectName());
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    QCOMPARE(visited, (QStringList{u"da_button"_s, u"en_button"_s, u"de_button"_s, u"radio_loco"_s,
                                   u"filter_field"_s, u"left_tree"_s, u"btn_right"_s, u"btn_left"_s,
                                   u"right_tree"_s, u"choose_button"_s, u"da_button"_s}));
}

void TestWindowLists::one_row_per_id_in_a_file_data() {
    QTest::addColumn<QStringList>("codes"); // of the lines, all with ID 7
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QStringList>("right");
    const QStringList seven = indented({u"7"_s});
    QTest::newRow("both on the layout") << QStringList{u"0"_s, u"0"_s} << seven << QStringList();
    // The first line that the view can show stands for the ID, and later ones are dropped. Codes 0
    // then 1 give one row on the left; codes 1 then 0 give one on the right.
    QTest::newRow("layout, then display case")
        << QStringList{u"0"_s, u"1"_s} << seven << QStringList();
    QTest::newRow("display case, then layout")
        << QStringList{u"1"_s, u"0"_s} << QStringList() << seven;
    // A line that belongs to the other view does not use up the ID. Code 2 is skipped among
    // locomotives, so the second line with code 0 still gets its row.
    QTest::newRow("other mode's code first")
        << QStringList{u"2"_s, u"0"_s} << seven << QStringList();
    QTest::newRow("three lines") << QStringList{u"1"_s, u"1"_s, u"1"_s} << QStringList() << seven;
}

void TestWindowLists::one_row_per_id_in_a_file() {
    QFETCH(QStringList, codes);
    QFETCH(QStringList, left);
    QFETCH(QStringList, right);
    const QString project = folders->work.path();
    QList<QByteArray> lines;
    for (const QString &code : codes)
        lines.append(vehicle_line(u"7"_s, code));
    QVERIFY(write_vehicle_file(project, u"WDVehicles_Stat_1.dat"_s, lines));

    TestWindow window;
    window.choose(project);
    QCOMPARE(id_texts(window.app.lists.left_tree), left);
    QCOMPARE(id_texts(window.app.lists.right_tree), right);
    // The labels count the rows shown and not the lines read, so three lines with ID 7 still count
    // as one.
    QCOMPARE(window.app.lists.left_count_label->text(), left_count_text(int(left.size())));
    QCOMPARE(window.app.lists.right_count_label->text(), right_count_text(int(right.size())));
}

void TestWindowLists::same_id_in_two_files_gives_two_rows() {
    const QString project = folders->work.path();
    const QString first = u"WDVehicles_Stat_a.dat"_s;
    const QString second = u"WDVehicles_Stat_b.dat"_s;
    QVERIFY(write_vehicle_file(project, first, {vehicle_line(u"7"_s, u"0"_s)}));
    QVERIFY(write_vehicle_file(project, second, {vehicle_line(u"7"_s, u"0"_s)}));

    TestWindow window;
    window.choose(project);
    const QTreeView *left = window.app.lists.left_tree;
    // The two rows look alike to the user; only the identifier behind them, which holds the file's
    // path, tells which file a change must go to.
    QCOMPARE(id_texts(left), indented({u"7"_s, u"7"_s}));
    QStringList row_ids = {left->model()->index(0, 0).data(row_id_role).toString(),
                           left->model()->index(1, 0).data(row_id_role).toString()};
    row_ids.sort();
    QCOMPARE(row_ids, (QStringList{vehicle_file_path(project, first) + u"::7"_s,
                                   vehicle_file_path(project, second) + u"::7"_s}));
    // The cache is keyed by that identifier, so each row has its own entry. With the bare ID as
    // key there would be one.
    QCOMPARE(window.app.lists.loading.image_cache.size(), 2);
    QCOMPARE(window.app.lists.left_count_label->text(), left_count_text(2));
}

void TestWindowLists::load_beyond_250_shows_every_row() {
    const DemoOptions options{1200, 3, u"none"_s, 5};
    QVERIFY(write_demo_project(folders->work.path(), options));
    const QStringList layout = demo_ids_with_code(options, u"0"_s);
    // Guards the test itself: if the demo project put 250 vehicles or fewer on the layout, the
    // comparison below would pass without going past the number in the label.
    QVERIFY(layout.size() > 250);

    TestWindow window;
    window.choose(folders->work.path());
    QCOMPARE(sorted(id_texts(window.app.lists.left_tree)), sorted(indented(layout)));
    QCOMPARE(window.app.lists.left_count_label->text(), left_count_text(int(layout.size())));
}

void TestWindowLists::unusable_vehicle_files_are_passed_over_data() {
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QString>("cause");
    QTest::newRow("folder named like a vehicle file")
        << u"folder"_s << u"Det er ikke en almindelig fil."_s;
    QTest::newRow("link to nothing") << u"dangling link"_s << u"Filen eller mappen findes ikke."_s;
    QTest::newRow("file without read permission")
        << u"locked"_s << u"Filen eller dens mappe er skrivebeskyttet, eller adgang nægtes."_s;
    QTest::newRow("file too large")
        << u"too large"_s << u"Filen er for stor til at være en køretøjsfil."_s;
}

void TestWindowLists::unusable_vehicle_files_are_passed_over() {
    QFETCH(QString, obstacle);
    QFETCH(QString, cause);
    const QString project = folders->work.path();
    // Two good files, one row for each list, lie beside the unusable one. Both must be shown, so a
    // file that fails may not end the load.
    QVERIFY(write_vehicle_file(project, u"WDVehicles_Stat_1.dat"_s,
                               {vehicle_line(u"before"_s, u"0"_s)}));
    QVERIFY(write_vehicle_file(project, u"WDVehicles_Stat_9.dat"_s,
                               {vehicle_line(u"after"_s, u"1"_s)}));
    const QString unusable = project + u"/Vehicles/WDVehicles_Stat_x.dat"_s;
    if (obstacle == QLatin1String("folder")) {
        // The name fits the pattern but is a folder. The vehicle file written under it would add
        // "nested" to the left list if the load went down into folders.
        QVERIFY(QDir().mkpath(unusable));
        QVERIFY(write_vehicle_file(unusable, u"WDVehicles_Stat_1.dat"_s,
                                   {vehicle_line(u"nested"_s, u"0"_s)}));
    } else if (obstacle == QLatin1String("dangling link")) {
        QVERIFY(QFile::link(project + u"/nowhere.dat"_s, unusable));
    } else if (obstacle == QLatin1String("too large")) {
        QVERIFY(write_vehicle_file(project, u"WDVehicles_Stat_x.dat"_s,
                                   {vehicle_line(u"large"_s, u"0"_s)}));
        // One byte above the limit is the smallest size that must be refused. The line at the
        // start is still a good one, so "large" would appear if the file were read after all.
        QVERIFY(QFile::resize(unusable, max_vehicle_file_size + 1));
    } else {
        QVERIFY(write_vehicle_file(project, u"WDVehicles_Stat_x.dat"_s,
                                   {vehicle_line(u"locked"_s, u"0"_s)}));
        // The owner keeps just the right to write, so opening the file for reading should fail.
        QVERIFY(QFile::setPermissions(unusable, QFileDevice::WriteOwner));
        // Some users, such as root, are not held back by permissions. Opening the file here finds
        // that out, and the test is skipped because the obstacle does not exist for them.
        if (QFile file(unusable); file.open(QIODevice::ReadOnly))
            QSKIP("this user may read any file, so no file is unreadable here");
    }

    TestWindow window;
    window.choose(project);
    QCOMPARE(id_texts(window.app.lists.left_tree), indented({u"before"_s}));
    QCOMPARE(id_texts(window.app.lists.right_tree), indented({u"after"_s}));
    // The user learns which file was passed over and why, once per load.
    // Windows makes a shortcut file of the link, which holds no vehicle lines.
    if (obstacle == QLatin1String("dangling link") && !QFileInfo(unusable).isSymbolicLink()) {
        QCOMPARE(window.notices, QStringList());
        return;
    }
    // The system's own words may follow the cause.
    QCOMPARE(window.notices.size(), 1);
    // The notice gives a heading, a sentence, an empty line, then the path with the system's own
    // separators and the cause on the next line. Changing any of these words changes what this
    // test must expect.
    const QString expected = u"Nogle filer kunne ikke læses\nDisse filer blev sprunget over, så "
                             "deres køretøjer vises ikke:\n\n"_s +
                             QDir::toNativeSeparators(unusable) + u'\n' + cause;
    QVERIFY2(window.notices[0].startsWith(expected), qPrintable(window.notices[0]));
    // Cleared so that the next count covers the second load alone. The notice is due again
    // although the wagon view has no vehicles to show, since it depends on reading the files and
    // not on the view.
    window.notices.clear();
    click_and_load(window.app, window.app.radio_car);
    QCOMPARE(window.notices.size(), 1);
}

void TestWindowLists::load_that_reads_everything_says_nothing() {
    const QString project = folders->work.path();
    QVERIFY(write_vehicle_file(project, u"WDVehicles_Stat_1.dat"_s,
                               {vehicle_line(u"before"_s, u"0"_s)}));
    TestWindow window;
    window.choose(project);
    // The second load leaves the lists empty, as the one vehicle has code 0 and the view shows
    // wagons. An empty view is no failure to read, so after two loads there must still be no
    // notice.
    click_and_load(window.app, window.app.radio_car);
    QCOMPARE(id_texts(window.app.lists.left_tree), QStringList());
    QCOMPARE(window.notices, QStringList());
}

// Creates the application object that widgets need and runs the slots of the class. The .moc file
// is included after it because a class with Q_OBJECT that is defined in a .cpp file needs its
// generated code in the same file.
QTEST_MAIN(TestWindowLists)
#include "test_window_lists.moc"
