#pragma once

#include "vehicle_files.h"

#include <QList>
#include <QString>
#include <future>
#include <thread>

// Reads the records of a Vehicles folder on a thread of its own while the caller
// goes on, and on that thread frees the records of the load before once the new
// ones are handed over. Not a pool thread: a thread that ends hands its heap on to
// the next, so the records of one load after another come from the same memory.
class BackgroundRead {
public:
    BackgroundRead(const QString &data_dir, QList<VehicleRecord> old_records);
    ~BackgroundRead(); // waits for the thread to end
    BackgroundRead(const BackgroundRead &) = delete;
    BackgroundRead &operator=(const BackgroundRead &) = delete;

    // What read_vehicle_files gives for the folder; waits for it. Once only.
    QList<VehicleRecord> records();

private:
    std::promise<QList<VehicleRecord>> promise_;
    std::future<QList<VehicleRecord>> future_;
    std::thread thread_;
};
