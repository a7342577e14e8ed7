/*
 * Measures memory in a child process and hands the figures back as one line of text.
 * measure_memory starts this same program with --memory-probe, which leads to run_memory_probe;
 * that one drives a real window through loads, clicks and moves, then prints its line for the
 * parent to parse. The two must agree on the leading word, the number of values and their order.
 * The moves rewrite vehicle files, so the probe copies them to a temporary folder first and puts
 * them back before it reports.
 */
#include "memory_figures.h"

#include "floors.h"
#include "moving.h"
#include "needed_memory.h"
#include "peak_memory.h"
#include "project_layout.h"
#include "window_figures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr int probe_timeout_ms = 30 * 60 * 1000;
// The space at the end belongs to the marker, so the first figure starts right after it.
const QByteArray memory_word = QByteArrayLiteral("memory ");

// Copies `files`, all in `from`, into `to`, in place of those of the same names
// there: a copy on disk of the files a probe moves rows in, as one kept in
// memory would count in its peak.
bool copy_files(const QStringList &files, const QDir &from, const QDir &to) {
    for (const QString &file : files) {
        const QString name = QFileInfo(file).fileName();
        // QFile::copy does not overwrite, so an existing file has to go first. The result is
        // ignored, as in a new backup folder there is nothing to remove.
        QFile::remove(to.filePath(name));
        if (!QFile::copy(from.filePath(name), to.filePath(name)))
            return false;
    }
    return true;
}

} // namespace

int run_memory_probe(const QString &project_dir, int runs) {
    const QString data_dir = vehicles_dir(project_dir);
    const QStringList vehicle_files = vehicle_file_paths(data_dir);
    const QTemporaryDir backup;
    if (!backup.isValid() || !copy_files(vehicle_files, QDir(data_dir), QDir(backup.path())))
        throw std::runtime_error("could not keep a copy of the vehicle files");
    BenchWindow window;
    App &app = window.app;
    // Read before the first load, so that it holds the window without any project.
    const std::optional<double> window_mb = rss_mb();
    // Counting from 0 up to and including `runs` adds the warm-up: 5 runs make 6 loads.
    for (int run = 0; run <= runs; ++run) {
        app.lists.loading.kept_thumbnails.clear();
        app.lists.file_contents.clear();
        time_load(app, data_dir);
    }
    for (int run = 0; run <= runs; ++run)
        time_view_click(app);
    MemoryFigures figures;
    figures.thumbnails_mb = thumbnail_mb(app.lists);
    time_load(app, data_dir);
    // Taken before the moves below change which rows each list holds.
    const RowsMemory rows = records_and_rows_mb(app.lists);
    figures.records_mb = rows.records_mb;
    figures.rows_mb = rows.rows_mb;
    make_room_on_layout(app);
    if (const int moves = std::min(moved_rows, app.lists.left_tree->model()->rowCount()); moves > 0)
        time_moves(app, moves);
    // Read after the moves, so that the peak covers them too.
    const std::optional<double> peak = peak_rss_mb();
    if (!copy_files(vehicle_files, QDir(backup.path()), QDir(data_dir)))
        throw std::runtime_error("could not put the vehicle files back");
    // Without both readings nothing is printed and the exit code is still 0, which measure_memory
    // turns into an empty result instead of an error.
    if (peak && window_mb) {
        figures.peak_mb = *peak;
        figures.window_mb = *window_mb;
        const QByteArray line = memory_word + QByteArray::number(figures.peak_mb) + ' ' +
                                QByteArray::number(figures.window_mb) + ' ' +
                                QByteArray::number(figures.thumbnails_mb) + ' ' +
                                QByteArray::number(figures.records_mb) + ' ' +
                                QByteArray::number(figures.rows_mb);
        std::puts(line.constData());
        std::fflush(stdout);
    }
    return 0;
}

std::optional<MemoryFigures> measure_memory(const QString &project_dir, int runs) {
    QProcess probe;
    // Errors of the probe go straight to this process's stderr, which leaves its stdout for the
    // figures.
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    probe.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--memory-probe"), project_dir, QStringLiteral("--runs"),
                 QString::number(runs)});
    if (!probe.waitForFinished(probe_timeout_ms) || probe.exitStatus() != QProcess::NormalExit ||
        probe.exitCode() != 0)
        throw std::runtime_error("a memory probe failed");
    const QByteArray output = probe.readAllStandardOutput();
    // Searched for instead of expected at the start, so other output ahead of it does no harm.
    const qsizetype line = output.indexOf(memory_word);
    if (line < 0)
        return std::nullopt;
    // "memory 300 80 40 20 10" gives five values: a peak of 300 MB against a need of 80 + 40 + 20
    // + 10 = 150 MB.
    const QList<QByteArray> values =
        output.mid(line + memory_word.size()).split('\n').constFirst().trimmed().split(' ');
    if (values.size() != 5)
        throw std::runtime_error("a memory probe said what it should not");
    return MemoryFigures{values[0].toDouble(), values[1].toDouble(), values[2].toDouble(),
                         values[3].toDouble(), values[4].toDouble()};
}
