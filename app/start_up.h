#pragma once

struct App;

// Builds the window with every widget it will ever have, restores the remembered
// project and sets all texts; the caller then shows the window and runs the loop.
void start_up(App &app);
