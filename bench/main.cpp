// vitrine-bench: times the program's real window on a large project, beside the
// floors each figure can approach, all measured in one run on the same files.

#include "bench_options.h"
#include "bench_project.h"
#include "floors.h"
#include "peak_memory.h"
#include "project_layout.h"
#include "report.h"
#include "samples.h"
#include "startup_figures.h"
#include "window_figures.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr int moved_rows = 100;
constexpr int selected_rows = 100;

void print_error(const QString &message) {
    std::fputs(qPrintable(QStringLiteral("vitrine-bench: ") % message % u'\n'), stderr);
}

// The first rows, as a user selects them to move them; the first sort scatters them.
void select_first_rows(QTreeWidget *tree, int count) {
    tree->clearSelection();
    for (int row = 0; row < std::min(count, tree->topLevelItemCount()); ++row)
        tree->topLevelItem(row)->setSelected(true);
}

QString heading(const BenchOptions &options, const QString &project) {
    const QString source =
        options.project_dir.isEmpty()
            ? QStringLiteral("demo project of %1 vehicles in %2 files, %3 pictures")
                  .arg(options.demo.vehicles)
                  .arg(options.demo.files)
                  .arg(options.demo.pictures)
            : QStringLiteral("copy of ") + QDir::toNativeSeparators(options.project_dir);
    return QStringLiteral("vitrine-bench: %1 (in %2)\n%3 threads; %4 timed runs after one "
                          "warm-up")
        .arg(source, QDir::toNativeSeparators(project))
        .arg(QThread::idealThreadCount())
        .arg(options.runs);
}

int run_bench(const BenchOptions &options) {
    QTemporaryDir work;
    if (!work.isValid()) {
        print_error(QStringLiteral("could not make a temporary folder"));
        return 1;
    }
    const QString project = work.filePath(QStringLiteral("project"));
    const QString settings = work.filePath(QStringLiteral("settings"));
    const QString problem = prepare_project(options, project);
    if (!problem.isEmpty()) {
        print_error(problem);
        return 1;
    }
    QDir().mkpath(settings);
    const QString data_dir = vehicles_dir(project);
    const int runs = options.runs;
    QList<Figure> figures;

    // Before the window of this process exists, so that the probes run alone.
    Figure startup{QStringLiteral("startup_ms"), {}};
    Figure startup_empty{QStringLiteral("startup_empty_ms"), {}};
    for (int run = 0; run <= runs; ++run) {
        const double app_ms = time_startup(QStringLiteral("app"), settings);
        const double empty_ms = time_startup(QStringLiteral("empty"), settings);
        if (run > 0) {
            startup.samples.append(app_ms);
            startup_empty.samples.append(empty_ms);
        }
    }

    BenchWindow window;
    App &app = window.app;
    figures.append(
        measure(QStringLiteral("load_ms"), runs, [&] { return time_load(app, data_dir); }));
    const QStringList pictures = shown_picture_files(app.lists);
    const double thumbnails = thumbnail_mb(app.lists);
    const int left_rows = app.lists.left_tree->topLevelItemCount();
    const int right_rows = app.lists.right_tree->topLevelItemCount();
    figures.append(
        measure(QStringLiteral("reload_ms"), runs, [&] { return time_view_click(app); }));

    time_load(app, data_dir);
    QTreeWidget *sorted = fuller_list(app);
    const int sorted_rows = sorted->topLevelItemCount();
    select_first_rows(sorted, selected_rows);
    figures.append(
        measure(QStringLiteral("sort_ms"), runs, [&] { return time_heading_clicks(sorted); }));
    const QList<QStringList> keys = column_sort_keys(sorted);

    make_room_on_layout(app);
    const int moves = std::min(moved_rows, app.lists.left_tree->topLevelItemCount());
    figures.append(
        measure(QStringLiteral("move_ms"), runs, [&] { return time_moves(app, moves); }));
    figures.append(startup);
    figures.append(startup_empty);

    const QStringList vehicle_files = vehicle_file_paths(data_dir);
    figures.append(measure(QStringLiteral("floor_read_ms"), runs,
                           [&] { return floor_read_ms(vehicle_files); }));
    if (!pictures.isEmpty())
        figures.append(measure(QStringLiteral("floor_decode_ms"), runs,
                               [&] { return floor_decode_ms(pictures); }));
    figures.append(measure(QStringLiteral("floor_replace_ms"), runs,
                           [&] { return floor_replace_ms(vehicle_files, moves); }));
    figures.append(
        measure(QStringLiteral("floor_sort_ms"), runs, [&] { return floor_sort_ms(keys); }));

    figures.append({QStringLiteral("thumbnails_mb"), {thumbnails}});
    if (const std::optional<double> peak = peak_rss_mb())
        figures.append({QStringLiteral("peak_rss_mb"), {*peak}});

    const QJsonObject context{
        {QStringLiteral("threads"), QThread::idealThreadCount()},
        {QStringLiteral("vehicle_lines"), int(app.lists.all_rows.size())},
        {QStringLiteral("left_rows"), left_rows},
        {QStringLiteral("right_rows"), right_rows},
        {QStringLiteral("sorted_rows"), sorted_rows},
        {QStringLiteral("selected_rows"), std::min(selected_rows, sorted_rows)},
        {QStringLiteral("moved_rows"), moves},
        {QStringLiteral("runs"), runs},
    };
    print_report(heading(options, project), figures, context);
    return 0;
}

} // namespace

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const std::optional<BenchOptions> options = parse_bench_options(application);
    if (!options)
        return 2;
    if (!options->startup_probe.isEmpty())
        return run_startup_probe(options->startup_probe);
    try {
        return run_bench(*options);
    } catch (const std::runtime_error &error) {
        print_error(QString::fromUtf8(error.what()));
        return 1;
    }
}
