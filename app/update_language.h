#pragma once

struct App;

// Sets every text of the window in the current language; the window then takes
// the natural size of its new texts, within its screen.
void update_language(App &app);
