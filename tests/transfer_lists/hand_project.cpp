/*
 * Makes the vehicle files and pictures of a test project and reads files back as bytes.
 * hand_file_content() turns vehicles into the exact bytes of a file and write_hand_file() puts
 * them on disk. with_code() gives the list a file should match after a move, so the expected bytes
 * come from the same builder as the original ones.
 */
#include "hand_project.h"

#include "cp1252.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

QByteArray hand_file_content(const QList<HandVehicle> &vehicles, QByteArrayView line_end) {
    QByteArray content = QByteArrayLiteral("Hand-made vehicles\tfor the tests");
    content += line_end;
    for (qsizetype i = 0; i < vehicles.size(); ++i) {
        // Written before the second vehicle, so a file of fewer than two vehicles has no empty
        // line.
        if (i == 1)
            content += line_end;
        const HandVehicle &v = vehicles[i];
        const QString line =
            QStringLiteral("%1\t%2\t%3\t%4\tDSB\t%5\t28\t120\t%6\t12345\tIV\t200"
                           "\t0\t\t1\t1999\t99,50\t\t0\t%7\t\t0\t\t0")
                .arg(v.id, v.description, v.code, v.litra, v.address, v.brand, v.picture);
        // The text must go through the code page before it is added, since the content is counted
        // and compared in bytes.
        content += encode_cp1252(line).value();
        content += line_end;
    }
    return content;
}

QList<HandVehicle> with_code(QList<HandVehicle> vehicles, const QStringList &ids,
                             const QString &code) {
    for (HandVehicle &vehicle : vehicles) {
        if (ids.contains(vehicle.id))
            vehicle.code = code;
    }
    return vehicles;
}

QString hand_file_path(const QString &project_dir, int number) {
    return QDir(project_dir)
        .filePath(QStringLiteral("Vehicles/WDVehicles_Stat_%1.dat").arg(number));
}

bool write_hand_file(const QString &project_dir, int number, const QByteArray &content) {
    const QDir project(project_dir);
    if (!project.mkpath(QStringLiteral("Vehicles")) || !project.mkpath(QStringLiteral("Lokbilder")))
        return false;
    // The bytes go to a temporary file that replaces the target on commit(), so a failed write
    // leaves an earlier file as it was.
    QSaveFile file(hand_file_path(project_dir, number));
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() &&
           file.commit();
}

bool write_picture(const QString &project_dir, const QString &name, const QImage &image) {
    const QDir project(project_dir);
    return project.mkpath(QStringLiteral("Lokbilder")) &&
           image.save(project.filePath(QStringLiteral("Lokbilder/") + name));
}

QByteArray file_bytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool set_modified(const QString &path, const QDateTime &time) {
    QFile file(path);
    // A file time can be set only on an open file, and ReadWrite opens it without cutting off its
    // content.
    return file.open(QIODevice::ReadWrite) &&
           file.setFileTime(time, QFileDevice::FileModificationTime);
}
