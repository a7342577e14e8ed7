#include "record_files.h"

#include <QSemaphore>
#include <QThreadPool>
#include <algorithm>

namespace {

// The records of one file share the text of its path: where it lies tells them
// apart from the others' without comparing the paths' characters.
bool same_file(const QString &a, const QString &b) {
    return (a.size() == b.size() && a.constData() == b.constData()) || a == b;
}

} // namespace

std::vector<qsizetype> file_starts(const QList<VehicleRecord> &records) {
    std::vector<qsizetype> starts;
    const qsizetype size = records.size();
    // Each file's run ends where a record of another file is found by steps that
    // double and then halve: a few looks at its records rather than one at each,
    // which lie far apart in memory.
    for (qsizetype start = 0; start < size;) {
        starts.push_back(start);
        const QString &file = records[start].file;
        qsizetype same = start; // a record of the file
        qsizetype step = 1;
        while (same + step < size && same_file(records[same + step].file, file)) {
            same += step;
            step *= 2;
        }
        qsizetype other = std::min(same + step, size); // of another file, or the end
        while (other - same > 1) {
            const qsizetype middle = same + (other - same) / 2;
            if (same_file(records[middle].file, file))
                same = middle;
            else
                other = middle;
        }
        start = other;
    }
    starts.push_back(size);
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
