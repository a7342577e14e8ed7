/*
 * Passes the new records through a promise, so records() can return while the thread is still
 * freeing the old ones.
 */
#include "background_read.h"

#include <utility>

BackgroundRead::BackgroundRead(const QString &data_dir, QList<VehicleRecord> old_records)
    : future_(promise_.get_future()),
      thread_([this, data_dir, old_records = std::move(old_records)]() mutable {
          promise_.set_value(read_vehicle_files(data_dir));
          old_records.clear();
      }) {}

BackgroundRead::~BackgroundRead() {
    thread_.join();
}

QList<VehicleRecord> BackgroundRead::records() {
    return future_.get();
}
