#pragma once

// Vehicle files written by hand, so that a test knows every cell and every byte.

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// A vehicle line of 21 fields: field i is "f<i>-<id>", except the ID (0), the
// location code (2) and the picture name (19), so every column shows which field it took.
QByteArray vehicle_line(const QString &id, const QString &code, const QString &picture = {});

// Writes <project>/Vehicles/<name>: a header line, then `lines`, each ended by CR LF.
bool write_vehicle_file(const QString &project, const QString &name,
                        const QList<QByteArray> &lines);

// The path a row's file is known by: <project>\Vehicles\<name> in native form.
QString vehicle_file_path(const QString &project, const QString &name);

// A vehicle with the fields the lists show; the other fields are those of a real one.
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

// The locomotive `id`, "Lok <id>", with the location code and fixed other fields.
HandVehicle plain_vehicle(const QString &id, const QString &code);

// The vehicles "<first>" to "<first + count - 1>", all with one location code.
QList<HandVehicle> numbered_vehicles(int first, int count, const QString &code);

// Their IDs.
QStringList numbered_ids(int first, int count);

// The vehicles with the location code of those in `ids` set to `code`.
QList<HandVehicle> with_code(QList<HandVehicle> vehicles, const QStringList &ids,
                             const QString &code);

// <project>/Vehicles/WDVehicles_Stat_<number>.dat
QString hand_file_path(const QString &project_dir, int number);

// Writes the vehicle file, creating the Vehicles and Lokbilder folders as needed.
bool write_hand_file(const QString &project_dir, int number, const QByteArray &content);

// Saves the picture as <project>/Lokbilder/<name>.
bool write_picture(const QString &project_dir, const QString &name, const QImage &image);
