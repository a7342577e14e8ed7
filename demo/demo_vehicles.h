#pragma once

#include "demo_project.h"

#include <QColor>
#include <QList>
#include <QSize>
#include <QStringList>

struct DemoPicture {
    QString file_name;  // as named by the vehicle line
    const char *format; // QImageWriter format matching the file name's extension
    QSize size;
    bool written;      // false: the vehicle line names a file that does not exist
    bool photographic; // drawn with a photograph's detail (add_photo_detail)
};

struct DemoVehicle {
    QStringList fields; // the fields of its vehicle line, from field 0 on
    bool locomotive;
    QColor colour;
    DemoPicture picture;
};

// The vehicles of a demo project in line order, all drawn from options.seed.
QList<DemoVehicle> make_demo_vehicles(const DemoOptions &options);
