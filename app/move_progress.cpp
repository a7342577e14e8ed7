#include "move_progress.h"

#include "app_state.h"
#include "moving.h"
#include "translations.h"

#include <QHeaderView>
#include <QProgressDialog>
#include <QPushButton>
#include <QTreeView>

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

QString progress_text(const App &app, int moved, int rows) {
    return text(app, "move_progress").arg(moved).arg(rows);
}

} // namespace

void connect_move_progress(App &app) {
    app.lists.move_started = [&app](int rows) {
        hold_window(app, true);
        // Shown by itself once the delay has passed, unless the move has ended.
        auto *progress = new QProgressDialog(progress_text(app, 0, rows), text(app, "cancel"), 0,
                                             rows, app.root.get());
        progress->setObjectName(QStringLiteral("move_progress"));
        progress->setWindowTitle(text(app, "title"));
        progress->setMinimumDuration(progress_delay_ms);
        progress->setAutoReset(false);
        progress->setAutoClose(false);
        // The window's controls are held instead of the dialog being modal: a modal
        // one runs the event loop inside each of its updates.
        progress->setWindowModality(Qt::NonModal);
        QObject::connect(progress, &QProgressDialog::canceled, progress,
                         [&app] { cancel_move(app.lists); });
        app.move_progress = progress;
    };
    app.lists.move_progressed = [&app](int moved, int rows) {
        if (!app.move_progress)
            return;
        app.move_progress->setLabelText(progress_text(app, moved, rows));
        app.move_progress->setValue(moved);
    };
    app.lists.move_ended = [&app] {
        delete app.move_progress;
        app.move_progress = nullptr;
        hold_window(app, false);
    };
}
