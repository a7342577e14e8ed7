#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QTreeView;

// What the program cannot do faster than, measured on the very files it works on.
// Each gives the milliseconds of one pass. None calls the program's code that the
// figure it bounds runs, but for the parse floor, whose parse is the work itself.

// The vehicle files directly in a Vehicles folder, as full paths.
QStringList vehicle_file_paths(const QString &data_dir);

// Every vehicle file read as bytes.
double floor_read_ms(const QStringList &vehicle_files);

// parse_vehicle_lines over every vehicle file's bytes, read before the clock
// starts, on this thread.
double floor_parse_ms(const QStringList &vehicle_files);

// Each picture file read, plainly and whole, and decoded from those bytes by Qt's
// reader as the load decodes it: its suffix named as the format, at the smallest
// size that covers the thumbnail (a JPEG reader then decodes at a fraction of its
// full size); on `threads` threads, each taking the next picture.
double floor_read_decode_ms(const QStringList &picture_paths, int threads);

// Each of the files replaced once with its own bytes, with the steps a safe
// replacement cannot leave out: the file read, its bytes written whole to a
// temporary file beside it, the file read again and compared, and the temporary
// file put on disk and renamed over it (QSaveFile's commit).
double floor_replace_ms(const QStringList &files);

// Puts on disk what the steps before left for the system to write: a small file
// of its own beside `file`, saved through QSaveFile, whose flush to disk makes the
// file system write out its journal, and removed. Called before each timed
// replacement and each timed move, so that neither pays for what the step before
// it wrote.
void settle_disk(const QString &file);

// A stable sort of one list of keys alone, by the rule the lists sort by (by
// value when every key is a whole number, else by text): the mean over the lists.
double floor_sort_ms(const QList<QStringList> &column_keys);

// The list laid out and repainted as after any change of its rows' order, with no
// sort: what a click on a heading ends with.
double floor_repaint_ms(QTreeView *tree);

// What narrowing a list to the rows that hold a text takes at least: for each text
// a filter field holds while `text` is typed into it and taken back, a search of it,
// in any case, in each row's cells (`column_texts`, one list per column) up to the
// first that holds it; the mean over those texts.
double floor_filter_ms(const QList<QStringList> &column_texts, const QString &text);
