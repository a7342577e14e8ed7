#pragma once

// Texts the window shows in Danish, the language it starts in.

#include <QString>

// The prompt shown while no project is chosen.
QString no_project_text();

// The count labels' texts for `rows` rows.
QString left_count_text(int rows);
QString right_count_text(int rows);

// The notice, title and text, of a move into the layout list that its limit cut
// short: `moved` of the selected rows moved, `stayed` stayed selected.
QString layout_full_notice(int moved, int stayed);
