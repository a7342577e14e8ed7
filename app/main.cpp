#include "app_state.h"
#include "start_up.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    App app;
    start_up(app);
    app.root->show();
    return application.exec();
}
