#pragma once

struct App;

// What the window does while a move writes its files: the arrows, the view-mode
// buttons, the flags, the project choice and the list headings are disabled, so
// that nothing else changes the files or the lists meanwhile, and a move that
// lasts shows its progress with a Cancel button, which stops it after the file
// being written. Once per window, after the lists and those widgets are built.
void connect_move_progress(App &app);
