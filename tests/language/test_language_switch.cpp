// Switching the interface language with the flag buttons of the real window.

#include "app_state.h"
#include "file_bytes.h"
#include "list_reading.h"
#include "test_window.h"
#include "translations.h"
#include "vehicle_fixtures.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <array>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Counted from zero in the heading order ID, description, litra, address, brand, so a change of
// the column order has to be followed here.
constexpr int address_column = 3;

// A project whose vehicle file holds `counts[code]` vehicles of each location code.
// Addresses differ, so sorting by them gives one order.
bool write_project(const QString &project_dir, const std::array<int, 4> &counts) {
    QList<HandVehicle> vehicles;
    int index = 0;
    // The code doubles as the index into `counts`. In the tests below, 0 and 1 are the locomotives
    // on the layout and in the display case, 2 the wagons on the layout and 3 the remaining
    // wagons.
    for (int code = 0; code < 4; ++code) {
        for (int i = 0; i < counts[code]; ++i) {
            // `index` runs on across the codes, so no two vehicles share a number. The address
            // steps by 7 modulo 31, starting at 3: indexes 0 to 5 give 3, 10, 17, 24, 31 and 7, so
            // sorting by address really moves rows. As 7 and 31 share no factor, the first repeat
            // comes at index 31, and a project may hold at most 31 vehicles for the addresses to
            // stay different.
            vehicles.append({QString::number(101 + index), QString::number(code),
                             u"Vehicle %1"_s.arg(index), u"BR %1"_s.arg(index),
                             QString::number((index * 7) % 31 + 3), u"Brand %1"_s.arg(index % 3),
                             u"missing.png"_s});
            ++index;
        }
    }
    return write_hand_file(project_dir, 1, hand_file_content(vehicles));
}

// Any code other than da and en gives the German button, so a new language needs its own branch.
QPushButton *flag_button(const App &app, const QString &code) {
    if (code == u"da"_s)
        return app.da_button;
    if (code == u"en"_s)
        return app.en_button;
    return app.de_button;
}

// Every text of the window against the language's table.
void check_texts(const App &app, const QString &lang) {
    const QHash<QString, QString> t = translations().value(lang);
    QCOMPARE(app.current_lang, lang);
    QCOMPARE(app.root->windowTitle(), t.value(u"title"_s));
    QCOMPARE(app.title_label->text(), t.value(u"title"_s));
    QCOMPARE(app.lang_label->text(), t.value(u"select_lang"_s));
    QCOMPARE(app.radio_loco->text(), t.value(u"mode_loco"_s));
    QCOMPARE(app.radio_car->text(), t.value(u"mode_car"_s));
    QCOMPARE(app.left_label->text(), t.value(u"left_label"_s));
    QCOMPARE(app.right_label->text(), t.value(u"right_label"_s));
    QCOMPARE(app.choose_button->text(), t.value(u"choose_project"_s));
    // The label has two roles: the path once a project is chosen, and a translated prompt before
    // that. Only the prompt changes with the language.
    QCOMPARE(app.dir_label->text(), app.current_project_dir
                                        ? QDir::toNativeSeparators(*app.current_project_dir)
                                        : t.value(u"choose_text"_s));
    QCOMPARE(app.credit_label->text(), t.value(u"credit"_s));
    const QStringList expected_headings = {u"ID"_s, t.value(u"column_description"_s),
                                           t.value(u"column_litra"_s), t.value(u"column_address"_s),
                                           t.value(u"column_brand"_s)};
    QCOMPARE(headings(app.lists.left_tree), expected_headings);
    QCOMPARE(headings(app.lists.right_tree), expected_headings);
    // The number comes from the model and the limit is filled into the translated text, so 12 rows
    // in German give "12 Zeilen – Maximal 250 Stück." This is the wording without a filter.
    QCOMPARE(app.lists.left_count_label->text(),
             QString::number(app.lists.left_tree->model()->rowCount()) + u' ' +
                 t.value(u"rows_left"_s).arg(MAX_LEFT));
    QCOMPARE(app.lists.right_count_label->text(),
             QString::number(app.lists.right_tree->model()->rowCount()) + u' ' +
                 t.value(u"rows_right"_s));
}

} // namespace

// Qt Test runs init() and cleanup() around each data row, so every row begins with new folders and
// without a window. A test first calls start_window(), then choose_project() if it needs vehicles,
// and then clicks flags. check_texts() compares the window with the translation table, while
// texts_in_each_language() compares it with written-out texts.
class TestLanguageSwitch : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void every_text_follows_the_flags_data();
    void every_text_follows_the_flags();
    void texts_in_each_language_data();
    void texts_in_each_language();
    void shown_language_flag_sets_the_texts_again_data();
    void shown_language_flag_sets_the_texts_again();
    void switch_keeps_lists_project_and_settings();
    void restart_is_danish_again();
    void flag_buttons_data();
    void flag_buttons();
    void every_language_has_every_text();

private:
    App &start_window();
    void choose_project(const std::array<int, 4> &counts);

    // Declared before the window, so that it is also destroyed after it if cleanup() has not
    // already released both.
    std::unique_ptr<TestFolders> folders;
    std::unique_ptr<TestWindow> test_window;
    QString project_dir;
};

void TestLanguageSwitch::init() {
    folders = std::make_unique<TestFolders>();
    QVERIFY(folders->isValid());
    project_dir = folders->work.filePath(u"Bane"_s);
}

void TestLanguageSwitch::cleanup() {
    // The window goes first, so it never outlives the folders it was started with.
    test_window.reset();
    folders.reset();
}

// The reference points into `test_window` and ends with its reset or the next call.
App &TestLanguageSwitch::start_window() {
    test_window = std::make_unique<TestWindow>();
    return test_window->app;
}

// Writes the project and chooses it with the real button, as the user would.
void TestLanguageSwitch::choose_project(const std::array<int, 4> &counts) {
    QVERIFY(write_project(project_dir, counts));
    // Needs a window from start_window(), as `test_window` is dereferenced without a check.
    test_window->choose(project_dir);
    QCOMPARE(test_window->app.current_project_dir.value_or(u"<none>"_s), project_dir);
}

void TestLanguageSwitch::every_text_follows_the_flags_data() {
    QTest::addColumn<bool>("with_project");
    QTest::addColumn<QStringList>("clicks");
    // The window starts in Danish and no code follows itself, so each click in these rows is a
    // real change of language. The orders differ to reach a language from more than one other, and
    // the last row returns to one already shown.
    QTest::newRow("no project: en, de, da") << false << QStringList{u"en"_s, u"de"_s, u"da"_s};
    QTest::newRow("no project: de, en, da") << false << QStringList{u"de"_s, u"en"_s, u"da"_s};
    QTest::newRow("project: en, da, de") << true << QStringList{u"en"_s, u"da"_s, u"de"_s};
    QTest::newRow("project: de, en, de") << true << QStringList{u"de"_s, u"en"_s, u"de"_s};
}

void TestLanguageSwitch::every_text_follows_the_flags() {
    QFETCH(bool, with_project);
    QFETCH(QStringList, clicks);
    const App &window = start_window();
    if (with_project)
        choose_project({3, 2, 4, 1});
    // Danish is checked before any click, as the language the window starts in.
    check_texts(window, u"da"_s);
    // Without this the clicks would go on after a mismatch and bury the first failure under later
    // ones.
    if (QTest::currentTestFailed())
        return;
    for (const QString &code : std::as_const(clicks)) {
        QTest::mouseClick(flag_button(window, code), Qt::LeftButton);
        check_texts(window, code);
        if (QTest::currentTestFailed())
            return;
    }
}

void TestLanguageSwitch::texts_in_each_language_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("layout_label");
    QTest::addColumn<QString>("display_label");
    QTest::addColumn<QStringList>("data_headings");
    QTest::addColumn<QString>("left_count");
    QTest::addColumn<QString>("right_count");
    QTest::addColumn<QString>("credit");
    // The texts are written out rather than looked up: a wrong entry in the table would pass
    // check_texts(), which reads the same table, but not this. The counts 12 and 3 belong to the
    // project the test chooses.
    QTest::newRow("da") << u"da"_s << u"Anlæg"_s << u"Vitrine"_s
                        << QStringList{u"Beskrivelse"_s, u"Litra"_s, u"Adresse"_s, u"Mærke"_s}
                        << u"12 rækker – Maksimalt 250 stk."_s << u"3 rækker"_s
                        << u"Udviklet af Tavrik"_s;
    QTest::newRow("en") << u"en"_s << u"Layout"_s << u"Display case"_s
                        << QStringList{u"Description"_s, u"BR"_s, u"Address"_s, u"Brand"_s}
                        << u"12 rows – Maximum 250 items."_s << u"3 rows"_s
                        << u"Developed by Tavrik"_s;
    QTest::newRow("de") << u"de"_s << u"Anlage"_s << u"Vitrine"_s
                        << QStringList{u"Beschreibung"_s, u"BR"_s, u"Adresse"_s, u"Marke"_s}
                        << u"12 Zeilen – Maximal 250 Stück."_s << u"3 Zeilen"_s
                        << u"Entwickelt von Tavrik"_s;
}

void TestLanguageSwitch::texts_in_each_language() {
    QFETCH(QString, code);
    QFETCH(QString, layout_label);
    QFETCH(QString, display_label);
    QFETCH(QStringList, data_headings);
    QFETCH(QString, left_count);
    QFETCH(QString, right_count);
    QFETCH(QString, credit);
    const App &window = start_window();
    // 12 locomotives on the layout and 3 in the display case; the wagons are not shown.
    choose_project({12, 3, 5, 2});
    // Away from Danish first, so that every row switches.
    QTest::mouseClick(code == u"en"_s ? window.de_button : window.en_button, Qt::LeftButton);
    // The Danish row thus goes da, en, da, the English one da, de, en and the German one da, en,
    // de.
    QTest::mouseClick(flag_button(window, code), Qt::LeftButton);

    QCOMPARE(window.left_label->text(), layout_label);
    QCOMPARE(window.right_label->text(), display_label);
    // "ID" is the same in all languages and is therefore left out of the data rows.
    const QStringList expected_headings = QStringList{u"ID"_s} + data_headings;
    QCOMPARE(headings(window.lists.left_tree), expected_headings);
    QCOMPARE(headings(window.lists.right_tree), expected_headings);
    QCOMPARE(window.lists.left_count_label->text(), left_count);
    QCOMPARE(window.lists.right_count_label->text(), right_count);
    QCOMPARE(window.credit_label->text(), credit);
    QCOMPARE(window.dir_label->text(), QDir::toNativeSeparators(project_dir));
}

void TestLanguageSwitch::shown_language_flag_sets_the_texts_again_data() {
    QTest::addColumn<QString>("code");
    QTest::newRow("da") << u"da"_s;
    QTest::newRow("en") << u"en"_s;
    QTest::newRow("de") << u"de"_s;
}

void TestLanguageSwitch::shown_language_flag_sets_the_texts_again() {
    QFETCH(QString, code);
    App &window = start_window();
    choose_project({2, 1, 0, 0});
    // For da this click already hits the shown language; for en and de it makes the switch, so
    // that the second click below is the one on the shown language.
    QTest::mouseClick(flag_button(window, code), Qt::LeftButton);
    check_texts(window, code);
    if (QTest::currentTestFailed())
        return;
    // Texts that went astray, to see the second click set them afresh.
    for (QLabel *label :
         {window.title_label, window.dir_label, window.credit_label, window.lists.left_count_label})
        label->clear();
    // Column 2 is the litra heading. Blanking it in the right list, while a count label is cleared
    // in the left, covers headings as well as labels.
    window.lists.right_tree->model()->setHeaderData(2, Qt::Horizontal, QString());

    // A handler that returned early because the language is unchanged would leave the cleared
    // texts empty, and check_texts() would fail here.
    QTest::mouseClick(flag_button(window, code), Qt::LeftButton);
    check_texts(window, code);
}

void TestLanguageSwitch::switch_keeps_lists_project_and_settings() {
    App &window = start_window();
    QTreeView *const layout = window.lists.left_tree;
    choose_project({2, 1, 6, 2});
    click_and_load(window, window.radio_car);
    QCOMPARE(window.lists.view_mode, ViewMode::wagons);
    // The 6 is `counts[2]`, the wagons on the layout; in locomotive mode the list would hold 2.
    QCOMPARE(layout->model()->rowCount(), 6);
    // The wagons have indexes 3 to 8 and addresses 24, 31, 7, 14, 21, 28, so ascending order is 7,
    // 14, 21, 24, 28, 31 and differs from the file order.
    click_heading(layout, address_column);
    QList<int> addresses;
    for (int i = 0; i < layout->model()->rowCount(); ++i)
        addresses.append(layout->model()->index(i, address_column).data().toString().toInt());
    // Compared as numbers: sorted as text, "14" would come before "7" and this would fail.
    QVERIFY(std::is_sorted(addresses.begin(), addresses.end()));
    // The plain click starts a new selection and the Ctrl clicks add to it. Rows 1, 3 and 4 are
    // deliberately lopsided: turned round among six rows they become 4, 2 and 1, so a selection
    // that stuck to row numbers instead of vehicles would be noticed below.
    click_row(layout, 1);
    click_row(layout, 3, Qt::ControlModifier);
    click_row(layout, 4, Qt::ControlModifier);
    const QStringList order = row_ids(layout);
    const QStringList selection = selected_ids(layout);
    QCOMPARE(selection.size(), 3);
    const QByteArray settings = read_bytes(window.settings.CONFIG_FILE);
    // The file holds the project path and nothing else, so the same bytes after the switch also
    // show that no language was saved.
    QCOMPARE(settings, project_dir.toUtf8());

    QTest::mouseClick(window.de_button, Qt::LeftButton);
    QCOMPARE(window.current_lang, u"de"_s);
    QCOMPARE(row_ids(layout), order);
    QCOMPARE(selected_ids(layout), selection);
    QCOMPARE(window.lists.view_mode, ViewMode::wagons);
    QVERIFY(window.radio_car->isChecked());
    QCOMPARE(window.current_project_dir.value_or(u"<none>"_s), project_dir);
    QCOMPARE(window.dir_label->text(), QDir::toNativeSeparators(project_dir));
    QCOMPARE(read_bytes(window.settings.CONFIG_FILE), settings);

    // The heading remembered its direction: the next click sorts descending.
    click_heading(layout, address_column);
    QStringList reversed_order = order;
    std::reverse(reversed_order.begin(), reversed_order.end());
    QStringList reversed_selection = selection;
    std::reverse(reversed_selection.begin(), reversed_selection.end());
    QCOMPARE(row_ids(layout), reversed_order);
    // Reversing the list of ids works because selected_ids() is expected to follow the order of
    // the rows.
    QCOMPARE(selected_ids(layout), reversed_selection);
}

void TestLanguageSwitch::restart_is_danish_again() {
    start_window();
    choose_project({2, 1, 0, 0});
    QTest::mouseClick(test_window->app.en_button, Qt::LeftButton);
    check_texts(test_window->app, u"en"_s);
    if (QTest::currentTestFailed())
        return;

    // Closed before the new one starts: start_window() builds the new window before the assignment
    // drops the old, so both would otherwise exist at once.
    test_window.reset();
    const App &restarted = start_window();
    // The project survives the restart while the language does not.
    QCOMPARE(restarted.current_project_dir.value_or(u"<none>"_s), project_dir);
    check_texts(restarted, u"da"_s);
}

void TestLanguageSwitch::flag_buttons_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("da") << u"da"_s << u"Dansk"_s;
    QTest::newRow("en") << u"en"_s << u"English"_s;
    QTest::newRow("de") << u"de"_s << u"Deutsch"_s;
}

void TestLanguageSwitch::flag_buttons() {
    QFETCH(QString, code);
    QFETCH(QString, name);
    const App &window = start_window();
    QPushButton *button = flag_button(window, code);
    QCOMPARE(button->objectName(), code + u"_button"_s);
    QCOMPARE(button->accessibleName(), name);
    QVERIFY(button->isFlat());
    // With no text on the button, the accessible name is what tells the languages apart for a
    // screen reader.
    QCOMPARE(button->text(), QString());
    QVERIFY(!button->icon().isNull());
    QCOMPARE(button->iconSize(), QSize(32, 20));
    // The accessible name stays the language's own name in every language.
    QTest::mouseClick(code == u"de"_s ? window.en_button : window.de_button, Qt::LeftButton);
    QCOMPARE(button->accessibleName(), name);
}

// A text missing from one language would show its key there.
void TestLanguageSwitch::every_language_has_every_text() {
    const Translations &table = translations();
    // The cast is needed because QCOMPARE wants both sides of one type and std::size() is
    // unsigned. Equal sizes rule out a table language that `language_codes` lacks.
    QCOMPARE(table.size(), qsizetype(std::size(language_codes)));
    QStringList danish = table.value(u"da"_s).keys();
    // The keys of a QHash come in no fixed order, so both lists are sorted before they are
    // compared.
    danish.sort();
    for (const char *code : language_codes) {
        QStringList keys = table.value(QLatin1String(code)).keys();
        // A code without a table yields an empty list here and so differs from the Danish keys.
        keys.sort();
        QCOMPARE(keys, danish);
    }
}

QTEST_MAIN(TestLanguageSwitch)
#include "test_language_switch.moc"
