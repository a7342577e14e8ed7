#pragma once

struct App;

// Builds the window with every widget it will ever have and sets all texts; the
// caller then shows the window and runs the loop, whose first turn restores the
// remembered project (and starts its load).
void start_up(App &app);
