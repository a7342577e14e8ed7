/*
 * Checks the options, creates the two folders and makes the list of vehicles once, then writes the
 * data files and the pictures from that same list, so both describe the same vehicles. Control
 * runs in one direction and stops at the first step that fails, leaving what was already written
 * in place. Only the drawing of pictures uses several threads; they read the shared list and
 * report failure through one atomic flag.
 */
#include "demo_project.h"

#include "demo_photo_detail.h"
#include "demo_pictures.h"
#include "demo_vehicle_file.h"
#include "demo_vehicles.h"

#include <QDir>
#include <QLatin1String>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QThreadPool>
#include <atomic>

namespace {

// QSaveFile writes to a temporary file and puts it at `path` only on commit, so a failed or short
// write leaves an earlier file there untouched.
bool write_file(const QString &path, const QByteArray &content) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() &&
           file.commit();
}

// Vehicles are dealt out to the files in turn: vehicle 0 to file 1, vehicle 1 to file 2, ...
bool write_vehicle_files(const QDir &vehicles_dir, const QList<DemoVehicle> &vehicles,
                         int file_count) {
    for (int file = 0; file < file_count; ++file) {
        QList<QStringList> lines;
        // The step needs `file_count` to be at least 1, which demo_options_error ensures. Five
        // vehicles in two files give 0, 2, 4 and 1, 3; with fewer vehicles than files, the last
        // files hold no vehicles but are still written.
        for (qsizetype i = file; i < vehicles.size(); i += file_count)
            lines.append(vehicles[i].fields);
        const QString header = QStringLiteral("Demo vehicles\tfile %1 of %2\t%3 vehicles")
                                   .arg(file + 1)
                                   .arg(file_count)
                                   .arg(lines.size());
        const QString name = QStringLiteral("WDVehicles_Stat_%1.dat").arg(file + 1);
        if (!write_file(vehicles_dir.filePath(name), vehicle_file_content(header, lines)))
            return false;
    }
    return true;
}

// Each picture on a thread of a pool of its own, as a photograph's detail takes
// milliseconds to draw and thousands of vehicles are usual; its detail is drawn
// from the seed and the vehicle's place, so the files do not depend on the order.
bool write_pictures(const QDir &picture_dir, const QList<DemoVehicle> &vehicles, quint32 seed) {
    QThreadPool pool;
    std::atomic<bool> written{true};
    for (qsizetype i = 0; i < vehicles.size(); ++i) {
        if (!vehicles[i].picture.written)
            continue;
        const QString path = picture_dir.filePath(vehicles[i].picture.file_name);
        // `i` and `path` are copied because they change or end with each turn of the loop. What is
        // captured by reference outlives the tasks, as the function waits for them below.
        pool.start([&, i, path] {
            const DemoVehicle &vehicle = vehicles[i];
            const DemoPicture &picture = vehicle.picture;
            QImage image = draw_vehicle_picture(vehicle.locomotive, vehicle.colour, picture.size);
            if (picture.photographic) {
                const quint32 detail_seed[]{seed, quint32(i)};
                QRandomGenerator detail(detail_seed);
                add_photo_detail(image, detail);
            }
            // A failed save does not stop the other pictures. Tasks only ever set the flag to
            // false, so their order does not matter.
            if (!image.save(path, picture.format))
                written = false;
        });
    }
    pool.waitForDone();
    return written;
}

} // namespace

QString demo_options_error(const DemoOptions &options) {
    if (options.vehicles < 0)
        return QStringLiteral("the number of vehicles must not be negative");
    if (options.files < 1)
        return QStringLiteral("there must be at least one vehicle file");
    // The comparison is case-sensitive: "png" passes, "PNG" is refused.
    const QStringList choices = {QStringLiteral("jpeg"),  QStringLiteral("png"),
                                 QStringLiteral("bmp"),   QStringLiteral("photo"),
                                 QStringLiteral("mixed"), QStringLiteral("none")};
    if (!choices.contains(options.pictures))
        return QStringLiteral("pictures must be one of: ") % choices.join(QStringLiteral(", "));
    return {};
}

bool write_demo_project(const QString &project_dir, const DemoOptions &options) {
    if (!demo_options_error(options).isEmpty())
        return false;
    const QDir project(project_dir);
    const QString vehicles_name = QStringLiteral("Vehicles");
    const QString pictures_name = QStringLiteral("Lokbilder");
    // mkpath also creates missing parents, the project folder among them, and succeeds when the
    // folder already exists.
    if (!project.mkpath(vehicles_name) || !project.mkpath(pictures_name))
        return false;
    const QList<DemoVehicle> vehicles = make_demo_vehicles(options);
    // No picture is drawn unless all vehicle files were written.
    return write_vehicle_files(QDir(project.filePath(vehicles_name)), vehicles, options.files) &&
           write_pictures(QDir(project.filePath(pictures_name)), vehicles, options.seed);
}
