/*
 * Times bare versions of the window's work: reading, parsing, decoding, replacing, sorting,
 * painting and filtering. What can be prepared, such as bytes to parse, picture formats, parsed
 * numbers and texts to search, is ready before the clock starts, so that only the bounded work
 * counts. Decoding alone is spread over threads, through on_threads. The functions that write,
 * settle_disk and floor_replace_ms, throw std::runtime_error on failure, while in the read, parse
 * and decode floors an unreadable file just counts as empty bytes.
 */
#include "floors.h"

#include "bench_project.h"
#include "picture_thumbnail.h"
#include "project_layout.h"
#include "samples.h"
#include "sort_keys.h"
#include "vehicle_lines.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <QThreadPool>
#include <QTreeView>
#include <algorithm>
#include <atomic>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace {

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
            // The atomic increment hands out each index once, so a slow step holds up only its own
            // thread. With 2 threads and a count of 3, the indexes 0, 1 and 2 are shared out, and
            // each thread stops at its first index of 3 or more.
            for (qsizetype i = next++; i < count; i = next++)
                step(i);
        });
    }
    // The jobs hold `next` and `step` by reference, so they must end before this function returns;
    // the clock also has to cover the last step.
    pool.waitForDone();
    return elapsed_ms(timer);
}

void decode_within_box(const QByteArray &bytes, const QByteArray &format) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    const QSize full = reader.size();
    // An unreadable picture has the invalid size -1 x -1, which passes no limit, so no scaling is
    // asked for. For a box of 200 x 100, a picture of 4000 x 1000 is decoded at 200 x 50, and one
    // of 10000 x 10 at 200 x 1, as expandedTo keeps the height from becoming 0.
    if (full.width() > thumbnail_box.width() || full.height() > thumbnail_box.height())
        reader.setScaledSize(full.scaled(thumbnail_box, Qt::KeepAspectRatio).expandedTo({1, 1}));
    reader.read();
}

// The sign, the number of digits and the digits order whole numbers by value.
bool number_before(const WholeNumber &a, const WholeNumber &b) {
    // The count of digits decides before the digits do, so this needs digits without leading
    // zeros. -12 comes before -5: both are negative, and the longer one is the smaller.
    if (a.negative != b.negative)
        return a.negative;
    const bool shorter = a.digits.size() < b.digits.size();
    if (a.digits.size() != b.digits.size())
        return a.negative ? !shorter : shorter;
    // With equally many digits, text order is value order, reversed for negatives: -7 comes before
    // -3. Equal numbers give false both ways, as std::stable_sort requires.
    const int order = QString::compare(a.digits, b.digits, Qt::CaseSensitive);
    return a.negative ? order > 0 : order < 0;
}

} // namespace

QStringList vehicle_file_paths(const QString &data_dir) {
    QStringList paths;
    // Sorted by name, so the list comes in the same order on each call for the same files.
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
        read_file(path);
    return elapsed_ms(timer);
}

double floor_parse_ms(const QStringList &vehicle_files) {
    QList<QByteArray> contents;
    for (const QString &path : vehicle_files)
        contents.append(read_file(path));
    // Kept until the clock has stopped, as a load keeps them.
    std::vector<QList<VehicleRecord>> records(std::size_t(vehicle_files.size()));
    QElapsedTimer timer;
    timer.start();
    for (qsizetype i = 0; i < vehicle_files.size(); ++i)
        records[std::size_t(i)] = parse_vehicle_lines(contents[i], vehicle_files[i]);
    return elapsed_ms(timer);
}

double floor_read_decode_ms(const QStringList &picture_paths, int threads) {
    QList<QByteArray> formats;
    for (const QString &path : picture_paths)
        formats.append(QFileInfo(path).suffix().toLower().toLatin1());
    // The lambda can refer to the locals here, since on_threads returns only when its last step is
    // done.
    return on_threads(threads, picture_paths.size(), [&](qsizetype i) {
        decode_within_box(read_file(picture_paths[i]), formats[i]);
    });
}

void settle_disk(const QString &file) {
    // In the folder of `file`, so that the flush reaches the same file system.
    const QString settling = file + QStringLiteral(".settling");
    QSaveFile saved(settling);
    if (!saved.open(QIODevice::WriteOnly) || saved.write("settling") != 8 || !saved.commit() ||
        !QFile::remove(settling))
        throw std::runtime_error("could not settle the disk of the vehicle files");
}

double floor_replace_ms(const QStringList &files) {
    QElapsedTimer timer;
    timer.start();
    for (const QString &path : files) {
        const QByteArray bytes = read_file(path);
        QSaveFile file(path);
        // Until commit renames the temporary file, `path` still holds the old bytes, so the second
        // read can compare them with the first. The flush before it empties Qt's own write buffer
        // into the temporary file. A throw before commit leaves the file as it was, as QSaveFile
        // then drops what it wrote.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
            !file.flush() || read_file(path) != bytes || !file.commit())
            throw std::runtime_error("the replacement floor could not replace a vehicle file");
    }
    return elapsed_ms(timer);
}

double floor_sort_ms(const QList<QStringList> &column_keys) {
    double total = 0;
    for (const QStringList &keys : column_keys) {
        std::vector<WholeNumber> numbers;
        for (const QString &key : keys) {
            if (std::optional<WholeNumber> number = parse_whole_number(key))
                numbers.push_back(std::move(*number));
        }
        // One key that is no whole number leaves `numbers` shorter than `keys`, and the whole list
        // is then sorted as text. Only when the sizes match does numbers[i] belong to keys[i].
        const bool numeric = numbers.size() == std::size_t(keys.size());
        std::vector<int> order(std::size_t(keys.size()));
        // Row indexes are sorted instead of the keys, which stay in place for the comparisons to
        // look up.
        std::iota(order.begin(), order.end(), 0);
        QElapsedTimer timer;
        timer.start();
        if (numeric)
            std::stable_sort(order.begin(), order.end(),
                             [&](int a, int b) { return number_before(numbers[a], numbers[b]); });
        else
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                return QString::compare(keys[a], keys[b], Qt::CaseSensitive) < 0;
            });
        total += elapsed_ms(timer);
    }
    return column_keys.isEmpty() ? 0 : total / double(column_keys.size());
}

double floor_repaint_ms(QTreeView *tree) {
    QElapsedTimer timer;
    timer.start();
    tree->doItemsLayout();
    // repaint paints before it returns, where update would only queue the painting and leave it
    // out of the time.
    tree->viewport()->repaint();
    return elapsed_ms(timer);
}

double floor_filter_ms(const QList<QStringList> &column_texts, const QString &text) {
    QStringList texts;
    // For "abc" the two loops give a, ab, abc, then ab, a and the empty text: two texts for each
    // character typed, the whole text searched once.
    for (qsizetype length = 1; length <= text.size(); ++length)
        texts.append(text.left(length));
    for (qsizetype length = text.size() - 1; length >= 0; --length)
        texts.append(text.left(length));
    // The first column sets the number of rows, so each column must have at least that many cells.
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
