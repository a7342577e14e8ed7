#pragma once

#include <QStringList>

struct VehicleLists;

// Brings the lists in line with the vehicle files `files` (full paths in the
// loaded Vehicles folder, those gone among them) as they are now, without a load.
// Only these files are read, on the lists' own threads, and once the last load
// has finished; then, in one turn of the window's thread:
// - a row whose vehicle is still in its file keeps its place, its selection and
//   its thumbnail, with the texts the file now gives it;
// - a row whose code now belongs to the other list moves to the end of that list,
//   as a move would move it, and a vehicle new to the view comes at the end of its
//   list, in file order after the rows that moved;
// - a row whose vehicle is gone, or no longer of the view, leaves its list;
// - each list keeps its order as shown, a sort's too, and the row at its top.
// The pictures of the new rows, and of rows whose picture name changed, are read
// afterwards on the lists' pool. A file that cannot be read keeps its rows as
// they are, and nobody is told: its next change reads it again. So does every
// file while its folder is gone. The records and file contents of the last load
// follow the files read. A load started meanwhile wins: nothing of the refresh
// reaches the lists.
void refresh_files(VehicleLists &lists, const QStringList &files);

// Whether every refresh asked for since the last load has reached the lists, with
// its rows' pictures.
bool refresh_finished(const VehicleLists &lists);

// For vitrine's own moves, around the rewrite of the files and the rows moving:
// refreshes asked for meanwhile wait until the last hold is released, and one
// that read its files before the hold reads them again, so that no refresh
// moves a row by what a file said before the move.
void hold_refreshes(VehicleLists &lists);
void release_refreshes(VehicleLists &lists);
