#include "move_progress.h"

#include "app_state.h"
#include "moving.h"
#include "translations.h"

#include <QHeaderView>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <memory>

namespace {

// A move shorter than this shows no progress: most moves end long before.
constexpr int progress_delay_ms = 300;

// Everything through which the user could change the files or the lists.
void hold_window(App &app, bool held) {
    const std::initializer_list<QWidget *> controls = {app.btn_frame, app.mode_frame,
                                                       app.lang_frame, app.choose_button};
    for (QWidget *widget : controls)
        widget->setEnabled(!held);
    for (QTreeView *tree : {app.lists.left_tree, app.lists.right_tree})
        tree->header()->setSectionsClickable(!held);
}

// The move under way as far as the window knows it, and the wait before its
// progress shows.
struct ShownMove {
    QTimer delay;
    int moved = 0;
    int rows = 0;
};

QString progress_text(const App &app, const ShownMove &move) {
    return text(app, "move_progress").arg(move.moved).arg(move.rows);
}

void show_progress(App &app, const ShownMove &move) {
    auto *progress = new QProgressDialog(progress_text(app, move), text(app, "cancel"), 0,
                                         move.rows, app.root.get());
    progress->setObjectName(QStringLiteral("move_progress"));
    progress->setWindowTitle(text(app, "title"));
    progress->setMinimumDuration(0);
    progress->setAutoReset(false);
    progress->setAutoClose(false);
    // The window's controls are held instead of the dialog being modal: a modal
    // one runs the event loop inside each of its updates.
    progress->setWindowModality(Qt::NonModal);
    progress->setValue(move.moved);
    QObject::connect(progress, &QProgressDialog::canceled, progress,
                     [&app] { cancel_move(app.lists); });
    app.move_progress = progress;
    progress->show();
}

} // namespace

void connect_move_progress(App &app) {
    auto move = std::make_shared<ShownMove>();
    move->delay.setSingleShot(true);
    move->delay.setInterval(progress_delay_ms);
    QObject::connect(&move->delay, &QTimer::timeout, app.root.get(),
                     [&app, move = move.get()] { show_progress(app, *move); });
    app.lists.move_started = [&app, move](int rows) {
        hold_window(app, true);
        move->moved = 0;
        move->rows = rows;
        move->delay.start();
    };
    app.lists.move_progressed = [&app, move](int moved, int rows) {
        move->moved = moved;
        move->rows = rows;
        if (!app.move_progress)
            return;
        app.move_progress->setLabelText(progress_text(app, *move));
        app.move_progress->setValue(moved);
    };
    app.lists.move_ended = [&app, move] {
        move->delay.stop();
        delete app.move_progress;
        app.move_progress = nullptr;
        hold_window(app, false);
    };
}
