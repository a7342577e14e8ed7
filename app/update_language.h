#pragma once

struct App;

// Sets every text of the window in the current language. The window's layout
// does not follow by itself: fit_to_screen gives it the size of its new texts.
void update_language(App &app);
