#pragma once

// The program's real window as a test builds it: off screen, with settings in a
// folder of the test's own and the folder dialog answered in advance.

#include "app_state.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Every widget of the window by the name it bears, the window itself first.
QList<QPair<QString, QWidget *>> named_widgets(const App &app);

// Points the settings at `dir`: the window must be built after this.
void use_appdata(const QString &dir);

// The temporary folders of one test: the settings folder, which APPDATA names from
// construction on so that no window touches the user's settings, and a folder for
// the test's projects.
struct TestFolders {
    TestFolders();

    // Whether both folders were made; if not, APPDATA was left alone.
    bool isValid() const;

    QTemporaryDir appdata;
    QTemporaryDir work;
};

// Waits until the lists' last load has put in all its rows and thumbnails; false
// when it never did.
bool wait_for_load(const App &app);

// Waits until the move under way, if any, has moved its rows; false when it never did.
bool wait_for_move(const App &app);

// Clicks the button, an arrow, and waits for the move it starts.
void click_and_move(App &app, QWidget *button);

// Clicks the button, a view-mode button, and waits for the load it starts.
void click_and_load(App &app, QWidget *button);

// The real window, built and shown, the remembered project (if any) restored and
// loaded; its folder dialog gives `next_answer`.
struct TestWindow {
    TestWindow();
    TestWindow(const TestWindow &) = delete;
    TestWindow &operator=(const TestWindow &) = delete;

    // Waits until the window is exposed, so that rows and headings have their
    // places for clicks; false when it never was.
    bool on_screen();

    // Clicks "choose project", the dialog answering `folder` (empty: cancelled),
    // and waits for the load it starts.
    void choose(const QString &folder);

    App app;
    QString next_answer;
    QStringList asked_titles; // the dialog's title, once per time it was asked
    QStringList notices;      // every notice shown, its title and text on lines of their own
};
