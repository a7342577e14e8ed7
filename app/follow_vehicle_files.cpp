/*
 * Sets the refresh callback on the first call only, and hands the folder to the watch on each
 * call.
 */
#include "follow_vehicle_files.h"

#include "app_state.h"
#include "list_refresh.h"

void follow_vehicle_files(App &app, const QString &data_dir) {
    VehicleLists &lists = app.lists;
    if (!lists.watch.changed)
        lists.watch.changed = [&lists](const QStringList &files) { refresh_files(lists, files); };
    watch_vehicle_files(lists.watch, data_dir);
}
