#pragma once

#include <QString>

struct App;

// The folder dialog's title: asks for the project folder, not its Vehicles folder.
QString choose_dir_title(const App &app);

// Lets the user choose the project folder and loads it when it has a Vehicles folder.
void choose_dir(App &app);

// At start: loads the project folder remembered from an earlier run, if it still
// has a Vehicles folder.
void restore_last_dir(App &app);
