// vitrine-bench: times the program's real window on a large project, beside the
// floors each figure can approach, all measured in one run on the same files.

#include "bench_options.h"
#include "bench_project.h"
#include "floors.h"
#include "moving.h"
#include "peak_memory.h"
#include "project_layout.h"
#include "refresh_figures.h"
#include "report.h"
#include "samples.h"
#include "startup_figures.h"
#include "window_figures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr int moved_rows = 100;
constexpr int selected_rows = 100;

void print_error(const QString &message) {
    std::fputs(qPrintable(QStringLiteral("vitrine-bench: ") % message % u'\n'), stderr);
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

QStringList load_names(const QString &figure) {
    return {figure + QStringLiteral("_rows_ms"), figure + QStringLiteral("_ms"),
            figure + QStringLiteral("_stall_ms")};
}

QList<double> load_values(const LoadTimes &times) {
    return {times.rows_ms, times.thumbnails_ms, times.stall_ms};
}

// A settings folder that remembers `project`, as after the user chose it.
bool remember_project(const QString &settings, const QString &project) {
    QFile file(settings + QStringLiteral("/Tavrik/last_dir.txt"));
    return QDir().mkpath(settings + QStringLiteral("/Tavrik")) && file.open(QIODevice::WriteOnly) &&
           file.write(project.toUtf8()) > 0;
}

// Start-up of the program without a project and with this one remembered, and of
// an empty window, in turn, so that all three meet the machine in the same state.
QList<Figure> startup_figures(int runs, const QString &work, const QString &project) {
    const QString none = work + QStringLiteral("/settings-none");
    const QString remembered = work + QStringLiteral("/settings-project");
    if (!QDir().mkpath(none) || !remember_project(remembered, project))
        throw std::runtime_error("could not write the settings folders");
    return measure_all(
        {QStringLiteral("startup_ms"), QStringLiteral("startup_empty_ms"),
         QStringLiteral("startup_project_ms"), QStringLiteral("startup_project_rows_ms"),
         QStringLiteral("startup_project_thumbnails_ms"),
         QStringLiteral("startup_project_stall_ms")},
        runs, [&] {
            const double app = time_startup(QStringLiteral("app"), none).shown_ms;
            const double empty = time_startup(QStringLiteral("empty"), none).shown_ms;
            const StartupTimes loaded = time_startup(QStringLiteral("app"), remembered);
            return QList<double>{
                app, empty, loaded.shown_ms, loaded.rows_ms, loaded.thumbnails_ms, loaded.stall_ms};
        });
}

int run_bench(const BenchOptions &options) {
    QTemporaryDir work;
    if (!work.isValid()) {
        print_error(QStringLiteral("could not make a temporary folder"));
        return 1;
    }
    const QString project = work.filePath(QStringLiteral("project"));
    const QString problem = prepare_project(options, project);
    if (!problem.isEmpty()) {
        print_error(problem);
        return 1;
    }
    const QString data_dir = vehicles_dir(project);
    const int runs = options.runs;
    QList<Figure> figures;

    // Before the window of this process exists, so that the probes run alone.
    figures.append(startup_figures(runs, work.path(), project));

    BenchWindow window;
    App &app = window.app;
    const std::optional<double> before_load_mb = rss_mb();
    // A load with every file parsed and every picture decoded, as the first load of
    // a run: none kept from before.
    const auto first_load = [&] {
        app.lists.loading.kept_thumbnails.clear();
        app.lists.file_contents.clear();
        return time_load(app, data_dir);
    };
    // The memory first, untimed, before the decode floor's copies of the picture
    // files could count: first loads, then view-mode clicks, each click back to a
    // view the click before last showed. The lists then hold the thumbnails of both
    // views, the most they keep.
    for (int run = 0; run <= runs; ++run)
        first_load();
    const QStringList pictures = shown_picture_files(app.lists);
    const int left_rows = app.lists.left_tree->model()->rowCount();
    const int right_rows = app.lists.right_tree->model()->rowCount();
    if (left_rows + right_rows == 0) {
        print_error(QStringLiteral("the project showed no rows: nothing to report"));
        return 1;
    }
    for (int run = 0; run <= runs; ++run)
        time_view_click(app);
    const double thumbnails = thumbnail_mb(app.lists);
    time_load(app, data_dir);
    const double records = records_mb(app.lists);
    const QStringList vehicle_files = vehicle_file_paths(data_dir);
    // The large move of a load that left more rows on the layout than moves may
    // bring back: every row beyond MAX_LEFT moved right in one click, beside as many
    // replacements. Each run puts the files back and loads them again, untimed, so
    // that each moves the same rows; the last leaves room for the moves below.
    const int surplus = app.lists.left_tree->model()->rowCount() - MAX_LEFT;
    if (surplus > 0) {
        const QList<QByteArray> loaded_files = read_files(vehicle_files);
        figures.append(measure_all(
            {QStringLiteral("floor_replace_many_ms"), QStringLiteral("move_many_ms")}, runs, [&] {
                if (!restore_files(vehicle_files, loaded_files))
                    throw std::runtime_error("could not put the vehicle files back");
                time_load(app, data_dir);
                const double floor = floor_replace_ms(vehicle_files, surplus);
                return QList<double>{floor, make_room_on_layout(app)};
            }));
    }
    const int moves = std::min(moved_rows, app.lists.left_tree->model()->rowCount());
    if (moves == 0) {
        print_error(QStringLiteral("the layout list has no rows to move: nothing to report"));
        return 1;
    }
    // The replacements the moves can approach, each run just before its moves, so
    // that both meet the disk in the same state.
    figures.append(
        measure_all({QStringLiteral("floor_replace_ms"), QStringLiteral("move_ms")}, runs, [&] {
            const double floor = floor_replace_ms(vehicle_files, moves);
            return QList<double>{floor, time_moves(app, moves)};
        }));

    // What the program held at most, before the floors below: the decode floor's
    // copies of the picture files would count otherwise, and the list of every
    // vehicle after them holds thumbnails no view holds.
    const std::optional<double> peak = peak_rss_mb();

    // Each run: the read and decode floors, then a first load, the click to the
    // other view and the click back to the first, whose thumbnails and records are
    // kept; each floor just before the figures it bounds, so that both meet the
    // machine in the same state. The moves left the same rows shown, in other
    // lists, so the same pictures.
    const int threads = app.lists.loading.threads.decoding.maxThreadCount();
    const QList<Picture> bytes = read_pictures(pictures);
    QStringList names = load_names(QStringLiteral("load")) + load_names(QStringLiteral("reload"));
    names.append(QStringLiteral("floor_read_ms"));
    if (!bytes.isEmpty())
        names += {QStringLiteral("floor_decode_ms"), QStringLiteral("floor_read_decode_ms")};
    figures.append(measure_all(names, runs, [&] {
        QList<double> floors{floor_read_ms(vehicle_files)};
        if (!bytes.isEmpty())
            floors += {floor_decode_ms(bytes, threads), floor_read_decode_ms(pictures, threads)};
        const LoadTimes load = first_load();
        time_view_click(app);
        return load_values(load) + load_values(time_view_click(app)) + floors;
    }));

    figures.append({QStringLiteral("thumbnails_mb"), {thumbnails}});
    figures.append({QStringLiteral("records_mb"), {records}});
    if (peak && before_load_mb) {
        figures.append({QStringLiteral("peak_rss_mb"), {*peak}});
        figures.append({QStringLiteral("needed_mb"), {*before_load_mb + thumbnails + records}});
    }

    figures.append(refresh_figures(app, data_dir, runs));

    // The sort of the longest list a project can give: every vehicle in the display
    // case, all shown in one list. Last, since it rewrites the files.
    if (!show_all_in_display_case(data_dir)) {
        print_error(QStringLiteral("could not put every vehicle in the display case"));
        return 1;
    }
    time_load(app, data_dir);
    QTreeView *sorted = app.lists.right_tree;
    const int sorted_rows = sorted->model()->rowCount();
    // The first rows, as a user selects them to move them; the first sort scatters them.
    select_rows(sorted, 0, std::min(selected_rows, sorted_rows));
    figures.append(
        measure(QStringLiteral("sort_ms"), runs, [&] { return time_heading_clicks(sorted); }));
    const QList<QStringList> keys = column_sort_keys(sorted);
    figures.append(
        measure(QStringLiteral("floor_sort_ms"), runs, [&] { return floor_sort_ms(keys); }));

    const QJsonObject context{
        {QStringLiteral("threads"), threads},
        {QStringLiteral("vehicle_lines"), int(app.lists.all_rows.size())},
        {QStringLiteral("left_rows"), left_rows},
        {QStringLiteral("right_rows"), right_rows},
        {QStringLiteral("sorted_rows"), sorted_rows},
        {QStringLiteral("selected_rows"), std::min(selected_rows, sorted_rows)},
        {QStringLiteral("moved_rows"), moves},
        {QStringLiteral("moved_many_rows"), std::max(surplus, 0)},
        {QStringLiteral("runs"), runs},
    };
    const bool all_met = print_report(heading(options, project), figures, context);
    return options.check && !all_met ? 1 : 0;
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
