/*
 * Marks the program as running, builds the window and runs the event loop until it ends.
 */
#include "app_state.h"
#include "running_mark.h"
#include "start_up.h"
#include "window_icon.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[]) {
    mark_running();
    QApplication application(argc, argv);
    QApplication::setWindowIcon(vitrine_icon());
    // Declared after the QApplication, so its widgets and pixmaps are destroyed before it, as Qt
    // requires.
    App app;
    start_up(app);
    app.root->show();
    return application.exec();
}
