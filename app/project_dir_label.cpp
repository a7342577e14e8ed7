#include "project_dir_label.h"

#include "app_state.h"
#include "screen_fit.h"
#include "translations.h"

#include <QDir>
#include <QLabel>
#include <QLayout>
#include <algorithm>

namespace {

// The widest the label may be: what the window's width leaves once the other
// widgets beside the label have theirs. The window is as wide as its lists need,
// or the screen allows if that is less: a long path is shortened rather than
// pushing the lists apart.
int room_for_path(const App &app) {
    app.dir_label->clear();
    // The sizes are current once the layouts are activated; the layout of a text
    // set since then waits for a request posted for later.
    app.bottom_frame->layout()->activate();
    app.root->layout()->activate();
    const int beside = app.bottom_frame->sizeHint().width() - app.dir_label->sizeHint().width();
    const int window =
        std::min(app.root->layout()->sizeHint().width(), room_on_screen(*app.root).width());
    return window - beside;
}

void describe(QLabel *label, const QString &whole) {
    label->setToolTip(whole);
    label->setAccessibleDescription(whole);
}

} // namespace

void show_project_dir(App &app) {
    QLabel *label = app.dir_label;
    if (!app.current_project_dir) {
        label->setText(text(app, "choose_text"));
        describe(label, {});
        return;
    }
    const QString path = QDir::toNativeSeparators(*app.current_project_dir);
    label->setText(label->fontMetrics().elidedText(path, Qt::ElideMiddle, room_for_path(app)));
    describe(label, path);
}
