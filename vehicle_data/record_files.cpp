#include "record_files.h"

#include <QSemaphore>
#include <QThreadPool>

std::vector<qsizetype> file_starts(const QList<VehicleRecord> &records) {
    std::vector<qsizetype> starts;
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (i == 0 || records[i].file != records[i - 1].file)
            starts.push_back(i);
    }
    starts.push_back(records.size());
    return starts;
}

void on_each_file(
    QThreadPool &pool, const std::vector<qsizetype> &starts,
    const std::function<void(std::size_t file, qsizetype begin, qsizetype end)> &step) {
    QSemaphore done;
    for (std::size_t file = 0; file + 1 < starts.size(); ++file) {
        pool.start([&, file] {
            step(file, starts[file], starts[file + 1]);
            done.release();
        });
    }
    done.acquire(int(starts.size() - 1));
}
