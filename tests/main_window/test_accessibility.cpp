// What a screen reader hears of the real window's lists, filter and arrows, in
// each language, and that the keyboard's focus shows on the buttons that show only
// an image.

#include "list_reading.h"
#include "test_window.h"
#include "vehicle_fixtures.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Gives an empty string when the widget has no accessible interface, so the comparison fails
// instead of a null pointer being followed. Qt keeps ownership of the interface; it must not be
// deleted here.
QString heard(QWidget *widget, QAccessible::Text text) {
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(text) : QString();
}

// Any code other than en and de gives the Danish button.
QPushButton *flag_button(const App &app, const QString &lang) {
    if (lang == u"en"_s)
        return app.en_button;
    return lang == u"de"_s ? app.de_button : app.da_button;
}

// Returns null for an unknown name, which the caller has to check before using the widget.
QWidget *named(const App &app, const QString &name) {
    for (const auto &[widget_name, widget] : named_widgets(app)) {
        if (widget_name == name)
            return widget;
    }
    return nullptr;
}

} // namespace

// Each test keeps its window in a local variable, so it is closed when the test returns, before
// the next init() replaces the folders. That is why no cleanup() is needed.
class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void init();

    void lists_filter_and_arrows_are_named_data();
    void lists_filter_and_arrows_are_named();
    void keyboard_focus_shows_on_image_buttons_data();
    void keyboard_focus_shows_on_image_buttons();

private:
    std::unique_ptr<TestFolders> folders;
};

void TestAccessibility::init() {
    folders = std::make_unique<TestFolders>();
    QVERIFY(folders->isValid());
}

void TestAccessibility::lists_filter_and_arrows_are_named_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("left");  // name, description
    QTest::addColumn<QStringList>("right"); // name, description
    QTest::addColumn<QStringList>("btn_right");
    QTest::addColumn<QStringList>("btn_left");

    // An arrow is named after the list it moves to, so btn_right carries the name of the right
    // list, and its description says what a click does. The counts have the filtered form "1 of
    // 2", as the test reads them with a filter typed in.
    QTest::newRow("Danish") << u"da"_s << u"Søg"_s
                            << QStringList{u"Anlæg"_s, u"1 af 2 rækker – Maksimalt 250 stk."_s}
                            << QStringList{u"Vitrine"_s, u"0 af 1 rækker"_s}
                            << QStringList{u"Vitrine"_s, u"Flyt de valgte køretøjer til Vitrine"_s}
                            << QStringList{u"Anlæg"_s, u"Flyt de valgte køretøjer til anlægget"_s};
    QTest::newRow("English") << u"en"_s << u"Search"_s
                             << QStringList{u"Layout"_s, u"1 of 2 rows – Maximum 250 items."_s}
                             << QStringList{u"Display case"_s, u"0 of 1 rows"_s}
                             << QStringList{u"Display case"_s,
                                            u"Move the selected vehicles to the display case"_s}
                             << QStringList{u"Layout"_s,
                                            u"Move the selected vehicles to the layout"_s};
    QTest::newRow("German")
        << u"de"_s << u"Suchen"_s
        << QStringList{u"Anlage"_s, u"1 von 2 Zeilen – Maximal 250 Stück."_s}
        << QStringList{u"Vitrine"_s, u"0 von 1 Zeilen"_s}
        << QStringList{u"Vitrine"_s, u"Die ausgewählten Fahrzeuge in die Vitrine verschieben"_s}
        << QStringList{u"Anlage"_s, u"Die ausgewählten Fahrzeuge auf die Anlage verschieben"_s};
}

void TestAccessibility::lists_filter_and_arrows_are_named() {
    QFETCH(QString, lang);
    QFETCH(QString, filter);
    QFETCH(QStringList, left);
    QFETCH(QStringList, right);
    QFETCH(QStringList, btn_right);
    QFETCH(QStringList, btn_left);
    // Two vehicles from number 1 with code 0 fill the left list, and one from number 3 with code 1
    // the right. The filter "lok 1" then leaves 1 of 2 and 0 of 1.
    QVERIFY(write_hand_file(
        folders->work.path(), 1,
        hand_file_content(numbered_vehicles(1, 2, u"0"_s) + numbered_vehicles(3, 1, u"1"_s))));
    TestWindow w;
    QVERIFY(w.on_screen());
    w.choose(folders->work.path());
    App &app = w.app;
    // The language is switched before the filter is typed, so the descriptions have to combine the
    // new language with a count that changed after it.
    QTest::mouseClick(flag_button(app, lang), Qt::LeftButton);
    QTest::keyClicks(app.filter_field, u"lok 1"_s);

    QCOMPARE(heard(app.filter_field, QAccessible::Name), filter);
    QCOMPARE(heard(app.lists.left_tree, QAccessible::Name), left[0]);
    QCOMPARE(heard(app.lists.left_tree, QAccessible::Description), left[1]);
    QCOMPARE(heard(app.lists.right_tree, QAccessible::Name), right[0]);
    QCOMPARE(heard(app.lists.right_tree, QAccessible::Description), right[1]);
    QCOMPARE(heard(app.btn_right, QAccessible::Name), btn_right[0]);
    QCOMPARE(heard(app.btn_right, QAccessible::Description), btn_right[1]);
    QCOMPARE(heard(app.btn_left, QAccessible::Name), btn_left[0]);
    QCOMPARE(heard(app.btn_left, QAccessible::Description), btn_left[1]);

    // The descriptions follow the counts: a move, then the filter emptied.
    ctrl_click_rows(app.lists.left_tree, {u"1"_s});
    // Vehicle 1 is the one the filter still shows on the left. After the move and the cleared
    // filter, one vehicle is left there and two are on the right.
    click_and_move(app, app.btn_right);
    app.filter_field->clear();
    // Compared with the visible label, so the same check serves all three languages.
    QCOMPARE(heard(app.lists.left_tree, QAccessible::Description),
             app.lists.left_count_label->text());
    QCOMPARE(heard(app.lists.right_tree, QAccessible::Description),
             app.lists.right_count_label->text());
    // Ties the comparison to a real number: label and description would also agree if neither had
    // followed the move.
    QVERIFY(app.lists.right_count_label->text().startsWith(u"2 "_s));
}

void TestAccessibility::keyboard_focus_shows_on_image_buttons_data() {
    QTest::addColumn<QString>("button");
    for (const char *name : {"da_button", "en_button", "de_button", "btn_right", "btn_left"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestAccessibility::keyboard_focus_shows_on_image_buttons() {
    QFETCH(QString, button);
    TestWindow w;
    // QApplication::focusWidget() is null while no window of the application is active, and the
    // Tab loop sends its keys to that widget.
    QVERIFY(QTest::qWaitForWindowActive(w.app.root.get()));
    QWidget *target = named(w.app, button);
    QVERIFY(target);
    // The baseline for both later pictures, so the button must not have the focus yet.
    const QImage without_focus = target->grab().toImage();

    // A known starting point, from which the focus travels by Tab as it would for a keyboard user.
    w.app.choose_button->setFocus();
    // The limit of 12 presses ends the loop for a button that Tab never reaches; the comparison
    // after it then fails instead of the test hanging.
    for (int i = 0; i < 12 && QApplication::focusWidget() != target; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), target);
    QVERIFY(target->grab().toImage() != without_focus);

    QTest::keyClick(target, Qt::Key_Tab);
    // A button that held on to the focus would fail here, before the pictures are compared.
    QVERIFY(QApplication::focusWidget() != target);
    // The focus mark has to vanish completely, leaving the same image as before.
    QCOMPARE(target->grab().toImage(), without_focus);
}

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
