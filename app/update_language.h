#pragma once

struct App;

// Sets every text of the window in the current language.
void update_language(App &app);
