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
#include <algorithm>

namespace {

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

// A picture with a photograph's detail takes milliseconds to draw, and thousands
// of vehicles are usual: the pictures are drawn on a pool of their own, a batch at
// a time, and written in turn on this thread (a process whose pool threads had
// written the JPEGs themselves hung at its exit now and then under Wine). Each
// one's detail is drawn from the seed and the vehicle's place, so the files do not
// depend on the order.
QImage draw_picture(const DemoVehicle &vehicle, quint32 seed, qsizetype index) {
    QImage image = draw_vehicle_picture(vehicle.locomotive, vehicle.colour, vehicle.picture.size);
    if (vehicle.picture.photographic) {
        const quint32 detail_seed[]{seed, quint32(index)};
        QRandomGenerator detail(detail_seed);
        add_photo_detail(image, detail);
    }
    return image;
}

bool write_pictures(const QDir &picture_dir, const QList<DemoVehicle> &vehicles, quint32 seed) {
    constexpr qsizetype batch = 64;
    QThreadPool pool;
    QList<QImage> images(batch);
    // Each thread writes its own element, found before any starts.
    QImage *drawn = images.data();
    for (qsizetype first = 0; first < vehicles.size(); first += batch) {
        const qsizetype end = std::min(vehicles.size(), first + batch);
        for (qsizetype i = first; i < end; ++i) {
            if (vehicles[i].picture.written)
                pool.start([&, i] { drawn[i - first] = draw_picture(vehicles[i], seed, i); });
        }
        pool.waitForDone();
        for (qsizetype i = first; i < end; ++i) {
            const DemoPicture &picture = vehicles[i].picture;
            QImage &image = drawn[i - first];
            if (picture.written &&
                !image.save(picture_dir.filePath(picture.file_name), picture.format))
                return false;
            image = QImage();
        }
    }
    return true;
}

} // namespace

QString demo_options_error(const DemoOptions &options) {
    if (options.vehicles < 0)
        return QStringLiteral("the number of vehicles must not be negative");
    if (options.files < 1)
        return QStringLiteral("there must be at least one vehicle file");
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
    if (!project.mkpath(vehicles_name) || !project.mkpath(pictures_name))
        return false;
    const QList<DemoVehicle> vehicles = make_demo_vehicles(options);
    return write_vehicle_files(QDir(project.filePath(vehicles_name)), vehicles, options.files) &&
           write_pictures(QDir(project.filePath(pictures_name)), vehicles, options.seed);
}
