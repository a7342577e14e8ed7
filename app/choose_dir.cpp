/*
 * Turns a folder, either picked in the dialog or remembered from an earlier run, into the open
 * project. Only a folder that passes is_project_dir is opened: its path is shown, its files are
 * followed and then loaded, after which the texts are set again and the window is fitted to the
 * new lists.
 */
#include "choose_dir.h"

#include "app_state.h"
#include "failure_notices.h"
#include "follow_vehicle_files.h"
#include "list_load.h"
#include "project_dir_label.h"
#include "project_layout.h"
#include "screen_fit.h"
#include "translations.h"
#include "update_language.h"

QString choose_dir_title(const App &app) {
    return text(app, "choose_project") + QStringLiteral(" (uden \\Vehicles)");
}

void choose_dir(App &app) {
    const QString chosen = app.ask_folder(app.root.get(), choose_dir_title(app));
    if (!chosen.isEmpty()) {
        if (is_project_dir(chosen)) {
            app.current_project_dir = chosen;
            show_project_dir(app);
            // A choice that cannot be remembered is still loaded; the user is told,
            // as the next start would open another project or none.
            const FileOutcome saved = save_last_dir(app.settings, chosen);
            follow_vehicle_files(app, vehicles_dir(chosen));
            load_data(app.lists, vehicles_dir(chosen));
            // Told only after the load, so that the message box does not hold back the project
            // just chosen.
            if (!saved.ok())
                app.show_notice(app.root.get(), text(app, "save_failed_title"),
                                save_failure_text(app, chosen, saved));
        } else {
            // Nothing is saved here, so the next start still tries the folder remembered before.
            app.current_project_dir.reset();
            show_project_dir(app);
        }
    }
    update_language(app);
    fit_to_screen(app);
}

void restore_last_dir(App &app) {
    const std::optional<QString> remembered = load_last_dir(app.settings);
    // Leaves the stored folder alone: one that is absent at this start is tried again at the next.
    if (!remembered || !is_project_dir(*remembered))
        return;
    app.current_project_dir = *remembered;
    show_project_dir(app);
    follow_vehicle_files(app, vehicles_dir(*remembered));
    load_data(app.lists, vehicles_dir(*remembered));
    update_language(app);
    fit_to_screen(app);
}
