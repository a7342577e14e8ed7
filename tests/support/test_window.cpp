/*
 * Builds the program's window for tests and waits for the work it starts. TestWindow installs its
 * own dialog and notice handlers, starts the program, shows the window and waits for the first
 * load; tests then act through choose and the click helpers, which wait before returning. The
 * settings folder must be set first, by TestFolders or use_appdata.
 */
#include "test_window.h"

#include "moving.h"
#include "start_up.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>
#include <QWidget>

using namespace Qt::StringLiterals;

QList<QPair<QString, QWidget *>> named_widgets(const App &app) {
    return {
        {u"root"_s, app.root.get()},
        {u"lang_frame"_s, app.lang_frame},
        {u"lang_label"_s, app.lang_label},
        {u"da_button"_s, app.da_button},
        {u"en_button"_s, app.en_button},
        {u"de_button"_s, app.de_button},
        {u"title_label"_s, app.title_label},
        {u"mode_frame"_s, app.mode_frame},
        {u"radio_loco"_s, app.radio_loco},
        {u"radio_car"_s, app.radio_car},
        {u"left_label"_s, app.left_label},
        {u"right_label"_s, app.right_label},
        {u"filter_field"_s, app.filter_field},
        {u"left_tree"_s, app.lists.left_tree},
        {u"btn_frame"_s, app.btn_frame},
        {u"right_tree"_s, app.lists.right_tree},
        {u"left_count_label"_s, app.lists.left_count_label},
        {u"right_count_label"_s, app.lists.right_count_label},
        {u"btn_right"_s, app.btn_right},
        {u"btn_left"_s, app.btn_left},
        {u"undo_button"_s, app.undo_button},
        {u"bottom_frame"_s, app.bottom_frame},
        {u"choose_button"_s, app.choose_button},
        {u"dir_label"_s, app.dir_label},
        {u"credit_label"_s, app.credit_label},
    };
}

void use_appdata(const QString &dir) {
    qputenv("APPDATA", QFile::encodeName(dir));
}

TestFolders::TestFolders() {
    // Both folders are members, so they have been made, or have failed, before this body runs.
    if (isValid())
        use_appdata(appdata.path());
}

bool TestFolders::isValid() const {
    return appdata.isValid() && work.isValid();
}

bool wait_for_load(const App &app) {
    // qWaitFor keeps processing events while it polls, so the load can make progress; it gives up
    // after 20 seconds.
    return QTest::qWaitFor([&app] { return load_finished(app.lists.loading); }, 20000);
}

bool wait_for_move(const App &app) {
    return QTest::qWaitFor([&app] { return !move_running(app.lists); }, 20000);
}

void click_and_move(App &app, QWidget *button) {
    QTest::mouseClick(button, Qt::LeftButton);
    // By default a timeout marks the test as failed but returns only from this helper; the calling
    // test runs on unless it checks QTest::currentTestFailed().
    QVERIFY(wait_for_move(app));
}

void click_and_load(App &app, QWidget *button) {
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(wait_for_load(app));
}

TestWindow::TestWindow() {
    // Set before start_up, so that the handlers are in place for anything it asks or reports. They
    // capture this, so the object must stay where it is, and copying is deleted.
    app.ask_folder = [this](QWidget *, const QString &title) {
        asked_titles.append(title);
        // The answer is not used up: later questions get the same folder until next_answer
        // changes.
        return next_answer;
    };
    app.show_notice = [this](QWidget *, const QString &title, const QString &text) {
        notices.append(title + u'\n' + text);
    };
    start_up(app);
    app.root->show();
    // The restore runs as the first posted event once the window is shown.
    QCoreApplication::sendPostedEvents();
    // Comes after the restore, which starts the load to wait for.
    wait_for_load(app);
}

bool TestWindow::on_screen() {
    return QTest::qWaitForWindowExposed(app.root.get());
}

void TestWindow::choose(const QString &folder) {
    // Set before the click, because the dialog's handler reads it while the click is handled.
    next_answer = folder;
    click_and_load(app, app.choose_button);
}
