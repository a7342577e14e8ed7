#include "choose_dir.h"

#include "app_state.h"
#include "project_layout.h"
#include "update_language.h"

#include <QDir>
#include <QLabel>

QString choose_dir_title(const App &app) {
    return text(app, "choose_project") + QStringLiteral(" (uden \\Vehicles)");
}

void choose_dir(App &app) {
    const QString chosen = app.ask_folder(app.root.get(), choose_dir_title(app));
    if (!chosen.isEmpty()) {
        if (is_project_dir(chosen)) {
            app.current_project_dir = chosen;
            app.dir_label->setText(QDir::toNativeSeparators(chosen));
            // A choice that cannot be remembered is still loaded.
            save_last_dir(app.settings, chosen);
            load_data(app.lists, vehicles_dir(chosen));
        } else {
            app.current_project_dir.reset();
            app.dir_label->setText(text(app, "choose_text"));
        }
    }
    update_language(app);
}
