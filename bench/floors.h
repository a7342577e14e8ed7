#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the program cannot do faster than, measured on the very files it works on.
// Each gives the milliseconds of one pass.

// The vehicle files directly in a Vehicles folder, as full paths.
QStringList vehicle_file_paths(const QString &data_dir);

// Every vehicle file read as bytes.
double floor_read_ms(const QStringList &vehicle_files);

// Every picture decoded, on this thread alone, at the smallest size that covers
// the thumbnail: a JPEG reader then decodes at a fraction of its full size.
double floor_decode_ms(const QStringList &picture_paths);

// `count` safe replacements of the vehicle files, in turn, with their own bytes.
double floor_replace_ms(const QStringList &vehicle_files, int count);

// A stable sort of each list of keys alone, by the rule the lists sort by: by
// value when every key is a whole number, else by text.
double floor_sort_ms(const QList<QStringList> &column_keys);
