/*
 * Builds vehicle files and pictures for tests in a project folder. Content and writing are
 * separate steps: a test makes a list of vehicles, turns it into bytes and writes them, and can
 * later build the expected bytes from the same list with a few codes changed. Two kinds of line
 * exist, one whose fields name their own position and one that resembles real data. Writers create
 * the folders they need and report failure through their result.
 */
#include "vehicle_fixtures.h"

#include "cp1252.h"
#include "file_bytes.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {

QString vehicles_file(const QString &project, const QString &name) {
    return project + u"/Vehicles/"_s + name;
}

// Writes <project>/Vehicles/<name>, creating the Vehicles folder as needed.
bool write_into_vehicles(const QString &project, const QString &name, const QByteArray &content) {
    // The folder must exist before the file can be written; mkpath() also succeeds when it is
    // already there.
    return QDir(project).mkpath(u"Vehicles"_s) &&
           write_bytes(vehicles_file(project, name), content);
}

QString hand_file_name(int number) {
    return u"WDVehicles_Stat_%1.dat"_s.arg(number);
}

} // namespace

// For the ID "7" and the code "0" the line begins "7", "f1-7", "0", "f3-7". The loop fills fields
// 0 to 20 first, then three of them are overwritten.
QByteArray vehicle_line(const QString &id, const QString &code, const QString &picture) {
    QStringList fields;
    for (int i = 0; i <= 20; ++i)
        fields.append(u"f%1-%2"_s.arg(i).arg(id));
    fields[0] = id;
    fields[2] = code;
    fields[19] = picture;
    return fields.join(u'\t').toLatin1();
}

bool write_vehicle_file(const QString &project, const QString &name,
                        const QList<QByteArray> &lines) {
    QByteArray content = QByteArrayLiteral("Fahrzeuge\tTest\r\n");
    for (const QByteArray &line : lines)
        content += line + QByteArrayLiteral("\r\n");
    return write_into_vehicles(project, name, content);
}

QString vehicle_file_path(const QString &project, const QString &name) {
    // Rows are compared by this string, so the separators must be the platform's own, not the
    // forward slashes used for writing.
    return QDir::toNativeSeparators(vehicles_file(project, name));
}

QByteArray hand_file_content(const QList<HandVehicle> &vehicles, QByteArrayView line_end) {
    QByteArray content = QByteArrayLiteral("Hand-made vehicles\tfor the tests");
    content += line_end;
    for (qsizetype i = 0; i < vehicles.size(); ++i) {
        // The empty line goes in just before the second vehicle, so a file with no vehicle or a
        // single one has none.
        if (i == 1)
            content += line_end;
        const HandVehicle &v = vehicles[i];
        // One arg() call fills the seven places in a single pass, so a "%1" inside a description
        // would not be taken for a placeholder. The empty stretches between tabs are fields too
        // and keep the picture at field 19.
        const QString line =
            u"%1\t%2\t%3\t%4\tDSB\t%5\t28\t120\t%6\t12345\tIV\t200"
            u"\t0\t\t1\t1999\t99,50\t\t0\t%7\t\t0\t\t0"_s.arg(v.id, v.description, v.code, v.litra,
                                                              v.address, v.brand, v.picture);
        // In code page 1252 the "ä" of "Märklin" is a single byte, where UTF-8 would need two.
        content += encode_cp1252(line).value();
        content += line_end;
    }
    return content;
}

HandVehicle plain_vehicle(const QString &id, const QString &code) {
    // The values follow the order of the struct's members, where the code comes second, not the
    // order of the fields in the file.
    return {id, code, u"Lok "_s + id, u"E"_s, u"12"_s, u"Märklin"_s, {}};
}

// The end is exclusive: first 5 and count 3 give "5", "6" and "7", and a count of 0 gives an empty
// list. numbered_ids() uses the same bounds, so the two agree.
QList<HandVehicle> numbered_vehicles(int first, int count, const QString &code) {
    QList<HandVehicle> vehicles;
    for (int id = first; id < first + count; ++id)
        vehicles.append(plain_vehicle(QString::number(id), code));
    return vehicles;
}

QStringList numbered_ids(int first, int count) {
    QStringList ids;
    for (int id = first; id < first + count; ++id)
        ids.append(QString::number(id));
    return ids;
}

// Works on its own copy, so the original list still describes the file before the change. IDs that
// match no vehicle have no effect.
QList<HandVehicle> with_code(QList<HandVehicle> vehicles, const QStringList &ids,
                             const QString &code) {
    for (HandVehicle &vehicle : vehicles) {
        if (ids.contains(vehicle.id))
            vehicle.code = code;
    }
    return vehicles;
}

QString hand_file_path(const QString &project_dir, int number) {
    return vehicles_file(project_dir, hand_file_name(number));
}

bool write_hand_file(const QString &project_dir, int number, const QByteArray &content) {
    return QDir(project_dir).mkpath(u"Lokbilder"_s) &&
           write_into_vehicles(project_dir, hand_file_name(number), content);
}

bool write_picture(const QString &project_dir, const QString &name, const QImage &image) {
    const QDir project(project_dir);
    // The image format is chosen from the suffix of `name`, so the name needs one that Qt can
    // write.
    return project.mkpath(u"Lokbilder"_s) && image.save(project.filePath(u"Lokbilder/"_s + name));
}
