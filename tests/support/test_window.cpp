#include "test_window.h"

#include "start_up.h"

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QWidget>

void use_appdata(const QString &dir) {
    qputenv("APPDATA", QFile::encodeName(dir));
}

TestFolders::TestFolders() {
    if (isValid())
        use_appdata(appdata.path());
}

bool TestFolders::isValid() const {
    return appdata.isValid() && work.isValid();
}

bool wait_for_load(const App &app) {
    return QTest::qWaitFor([&app] { return load_finished(app.lists); }, 20000);
}

void click_and_load(App &app, QWidget *button) {
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(wait_for_load(app));
}

TestWindow::TestWindow() {
    app.ask_folder = [this](QWidget *, const QString &title) {
        asked_titles.append(title);
        return next_answer;
    };
    app.show_notice = [this](QWidget *, const QString &title, const QString &text) {
        notices.append(title + u'\n' + text);
    };
    start_up(app);
    app.root->show();
    // The restore runs as the first posted event once the window is shown.
    QCoreApplication::sendPostedEvents();
    wait_for_load(app);
}

bool TestWindow::on_screen() {
    return QTest::qWaitForWindowExposed(app.root.get());
}

void TestWindow::choose(const QString &folder) {
    next_answer = folder;
    click_and_load(app, app.choose_button);
}
