#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What the program cannot do faster than, measured on the very files it works on.
// Each gives the milliseconds of one pass.

// The vehicle files directly in a Vehicles folder, as full paths.
QStringList vehicle_file_paths(const QString &data_dir);

// Every vehicle file read as bytes.
double floor_read_ms(const QStringList &vehicle_files);

// A picture file's bytes and its suffix as the format.
struct Picture {
    QByteArray bytes;
    QByteArray format;
};

QList<Picture> read_pictures(const QStringList &picture_paths);

// Every picture decoded from memory, as the load decodes it (with its format
// named, at the smallest size that covers the thumbnail: a JPEG reader then
// decodes at a fraction of its full size), on `threads` threads.
double floor_decode_ms(const QList<Picture> &pictures, int threads);

// The same with each picture file read, plainly and whole, just before its decode.
double floor_read_decode_ms(const QStringList &picture_paths, int threads);

// `count` safe replacements of the vehicle files, in turn, with their own bytes.
double floor_replace_ms(const QStringList &vehicle_files, int count);

// A stable sort of one list of keys alone, by the rule the lists sort by (by
// value when every key is a whole number, else by text): the mean over the lists.
double floor_sort_ms(const QList<QStringList> &column_keys);

// What narrowing a list to the rows that hold a text takes at least: for each text
// a filter field holds while `text` is typed into it and taken back, a search of it,
// in any case, in each row's cells (`column_texts`, one list per column) up to the
// first that holds it; the mean over those texts.
double floor_filter_ms(const QList<QStringList> &column_texts, const QString &text);
