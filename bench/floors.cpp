#include "floors.h"

#include "picture_thumbnail.h"
#include "project_layout.h"
#include "safe_replace.h"
#include "sort_keys.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <numeric>
#include <vector>

namespace {

double elapsed_ms(const QElapsedTimer &timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

QByteArray read_bytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The milliseconds `threads` threads of a new pool take to call `step(i)` for
// each i below `count`, each taking the next.
template <typename Step> double on_threads(int threads, qsizetype count, const Step &step) {
    QThreadPool pool;
    pool.setMaxThreadCount(threads);
    std::atomic<qsizetype> next{0};
    QElapsedTimer timer;
    timer.start();
    for (int thread = 0; thread < threads; ++thread) {
        pool.start([&] {
            for (qsizetype i = next++; i < count; i = next++)
                step(i);
        });
    }
    pool.waitForDone();
    return elapsed_ms(timer);
}

} // namespace

QStringList vehicle_file_paths(const QString &data_dir) {
    QStringList paths;
    for (const QString &name : QDir(data_dir).entryList(QDir::Files, QDir::Name)) {
        if (is_vehicle_file_name(name))
            paths.append(join_path(data_dir, name));
    }
    return paths;
}

double floor_read_ms(const QStringList &vehicle_files) {
    QElapsedTimer timer;
    timer.start();
    for (const QString &path : vehicle_files)
        read_bytes(path);
    return elapsed_ms(timer);
}

QList<Picture> read_pictures(const QStringList &picture_paths) {
    QList<Picture> pictures;
    for (const QString &path : picture_paths)
        pictures.append({read_bytes(path), picture_format(path)});
    return pictures;
}

double floor_decode_ms(const QList<Picture> &pictures, int threads) {
    return on_threads(threads, pictures.size(), [&](qsizetype i) {
        decode_thumbnail(pictures[i].bytes, pictures[i].format);
    });
}

double floor_read_decode_ms(const QStringList &picture_paths, int threads) {
    QList<QByteArray> formats;
    for (const QString &path : picture_paths)
        formats.append(picture_format(path));
    return on_threads(threads, picture_paths.size(), [&](qsizetype i) {
        decode_thumbnail(read_bytes(picture_paths[i]), formats[i]);
    });
}

double floor_replace_ms(const QStringList &vehicle_files, int count) {
    QList<QByteArray> contents;
    for (const QString &path : vehicle_files)
        contents.append(read_bytes(path));
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count && !vehicle_files.isEmpty(); ++i) {
        const qsizetype file = i % vehicle_files.size();
        replace_file(vehicle_files[file], contents[file]);
    }
    return elapsed_ms(timer);
}

double floor_filter_ms(const QList<QStringList> &column_texts, const QString &text) {
    QStringList texts;
    for (qsizetype length = 1; length <= text.size(); ++length)
        texts.append(text.left(length));
    for (qsizetype length = text.size() - 1; length >= 0; --length)
        texts.append(text.left(length));
    const qsizetype rows = column_texts.isEmpty() ? 0 : column_texts.first().size();
    QElapsedTimer timer;
    timer.start();
    for (const QString &searched : texts) {
        for (qsizetype row = 0; row < rows; ++row) {
            for (const QStringList &cells : column_texts) {
                if (cells[row].contains(searched, Qt::CaseInsensitive))
                    break;
            }
        }
    }
    return texts.isEmpty() ? 0 : elapsed_ms(timer) / double(texts.size());
}

double floor_sort_ms(const QList<QStringList> &column_keys) {
    double total = 0;
    for (const QStringList &keys : column_keys) {
        std::vector<std::optional<WholeNumber>> numbers;
        for (const QString &key : keys)
            numbers.push_back(parse_whole_number(key));
        const bool numeric = std::all_of(numbers.begin(), numbers.end(),
                                         [](const auto &number) { return number.has_value(); });
        std::vector<int> order(keys.size());
        std::iota(order.begin(), order.end(), 0);
        QElapsedTimer timer;
        timer.start();
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return numeric ? compare_whole_numbers(*numbers[a], *numbers[b]) < 0
                           : QString::compare(keys[a], keys[b], Qt::CaseSensitive) < 0;
        });
        total += elapsed_ms(timer);
    }
    return column_keys.isEmpty() ? 0 : total / double(column_keys.size());
}
