#include "test_window.h"

#include "start_up.h"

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
}

bool TestWindow::on_screen() {
    return QTest::qWaitForWindowExposed(app.root.get());
}

void TestWindow::choose(const QString &folder) {
    next_answer = folder;
    QTest::mouseClick(app.choose_button, Qt::LeftButton);
}
