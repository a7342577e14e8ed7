#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// Vehicle files written by hand, so that a test knows every cell and every byte.

struct HandVehicle {
    QString id;          // field 0
    QString code;        // field 2, the location code
    QString description; // field 1
    QString litra;       // field 3
    QString address;     // field 5
    QString brand;       // field 8
    QString picture;     // field 19, a file name in Lokbilder
};

// A vehicle file in code page 1252: a header line, then the vehicles' lines of 24
// fields with an empty line after the first, every line ended by `line_end`.
QByteArray hand_file_content(const QList<HandVehicle> &vehicles,
                             QByteArrayView line_end = QByteArrayView("\r\n"));

// The vehicles with the location code of those in `ids` set to `code`.
QList<HandVehicle> with_code(QList<HandVehicle> vehicles, const QStringList &ids,
                             const QString &code);

// <project>/Vehicles/WDVehicles_Stat_<number>.dat
QString hand_file_path(const QString &project_dir, int number);

// Writes the vehicle file, creating the Vehicles and Lokbilder folders as needed.
bool write_hand_file(const QString &project_dir, int number, const QByteArray &content);

// Saves the picture as <project>/Lokbilder/<name>.
bool write_picture(const QString &project_dir, const QString &name, const QImage &image);

// The file's bytes; empty when it cannot be read.
QByteArray file_bytes(const QString &path);

// Gives the file a modification time of the past, so that any later write shows.
bool set_modified(const QString &path, const QDateTime &time);
