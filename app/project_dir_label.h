#pragma once

struct App;

// Shows the chosen project folder in dir_label, or the prompt while none is
// chosen. A path wider than the window's screen leaves room for is shortened in
// the middle ("C:\Bane\…\Projekt 7"); the tooltip and the accessible description
// hold it whole. Only the label shortens it: current_project_dir and the
// settings file keep the whole path.
void show_project_dir(App &app);
