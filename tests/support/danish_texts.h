#pragma once

// Texts the window shows in Danish, the language it starts in.

#include <QString>

// The prompt shown while no project is chosen.
QString no_project_text();

// The count labels' texts for `rows` rows.
QString left_count_text(int rows);
QString right_count_text(int rows);
