#pragma once

#include <QString>
#include <QStringView>

class QTreeView;
struct VehicleLists;
struct VehicleRow;

// Narrowing both lists to the rows that hold a text. A row the text leaves out is
// hidden where it stands: it keeps its place, a sort orders it with the others, the
// layout list's limit counts it, and no way of selecting reaches it, so no move
// takes it.

// Whether the row holds `text` in its vehicle ID (without the blanks before it in
// its column) or in one of its data columns, in any case: "ØL" finds "Ølvogn" and
// "märklin" finds "Märklin". Every row holds the empty text.
bool row_matches(const VehicleRow &row, QStringView text);

// Narrows both lists to the rows that hold `text` without the white space at its
// ends; with nothing left, every row is shown. Both counts then say how many rows
// are shown of how many.
void set_filter(VehicleLists &lists, const QString &text);

// Shows in both lists the rows that hold the filter's text and hides the others:
// a hidden row leaves the selection, and a hidden current row makes the nearest
// shown row below it (or else above it) current.
void narrow_lists(VehicleLists &lists);

// Shows every row of both lists until narrow_lists hides them again, for work that
// takes out or puts in many rows one at a time: Qt follows every hidden row through
// each of them.
void show_every_row(VehicleLists &lists);

// Hides the rows that come into either list and do not hold the filter's text, so
// that a load or a move brings only rows that hold it. Once per window, after both
// lists are set up.
void connect_row_filter(VehicleLists &lists);

// The rows of the list that are shown.
int shown_row_count(const QTreeView *tree);
