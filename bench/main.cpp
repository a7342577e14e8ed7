// vitrine-bench: times the program's real window on a large project, beside the
// floors each figure can approach, all measured in one run on the same files.

#include "bench_options.h"
#include "bench_project.h"
#include "floors.h"
#include "memory_figures.h"
#include "moving.h"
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

// Typed into the filter and taken back: its first letters are in most rows, its whole
// in the descriptions of some of the demo's locomotives.
const QString filtered_text = QStringLiteral("litra m");

constexpr int selected_rows = 100;
// What the moves of the stall figure add to every replacement of a vehicle file.
constexpr int replacement_delay_ms = 20;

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
// an empty window, in turn, so that all three meet the machine in the same state;
// then the read and decode floor of the pictures the rows on screen showed, on as
// many threads as the program's pool has.
QList<Figure> startup_figures(int runs, const QString &work, const QString &project) {
    const QString none = work + QStringLiteral("/settings-none");
    const QString remembered = work + QStringLiteral("/settings-project");
    if (!QDir().mkpath(none) || !remember_project(remembered, project))
        throw std::runtime_error("could not write the settings folders");
    return measure_all(
        {QStringLiteral("startup_ms"), QStringLiteral("startup_empty_ms"),
         QStringLiteral("startup_project_ms"), QStringLiteral("startup_project_rows_ms"),
         QStringLiteral("startup_project_screen_ms"),
         QStringLiteral("startup_project_thumbnails_ms"),
         QStringLiteral("startup_project_stall_ms"), QStringLiteral("floor_screen_read_decode_ms")},
        runs, [&] {
            const double app = time_startup(QStringLiteral("app"), none).shown_ms;
            const double empty = time_startup(QStringLiteral("empty"), none).shown_ms;
            const StartupTimes loaded = time_startup(QStringLiteral("app"), remembered);
            const double floor =
                floor_read_decode_ms(loaded.screen_pictures, QThread::idealThreadCount());
            return QList<double>{app,
                                 empty,
                                 loaded.shown_ms,
                                 loaded.rows_ms,
                                 loaded.screen_ms,
                                 loaded.thumbnails_ms,
                                 loaded.stall_ms,
                                 floor};
        });
}

// The memory of the project, and of its vehicle files without its pictures.
QList<Figure> memory_figures(int runs, const QString &work, const QString &project) {
    const QString without = work + QStringLiteral("/project-without-pictures");
    const QString problem = copy_without_pictures(project, without);
    if (!problem.isEmpty())
        throw std::runtime_error(problem.toStdString());
    QList<Figure> figures;
    const std::optional<MemoryFigures> with_pictures = measure_memory(project, runs);
    const std::optional<MemoryFigures> no_pictures = measure_memory(without, runs);
    if (with_pictures) {
        figures.append({QStringLiteral("peak_rss_mb"), {with_pictures->peak_mb}});
        figures.append({QStringLiteral("needed_mb"), {with_pictures->needed_mb()}});
        figures.append({QStringLiteral("window_mb"), {with_pictures->window_mb}});
        figures.append({QStringLiteral("thumbnails_mb"), {with_pictures->thumbnails_mb}});
        figures.append({QStringLiteral("records_mb"), {with_pictures->records_mb}});
        figures.append({QStringLiteral("rows_mb"), {with_pictures->rows_mb}});
    }
    if (no_pictures) {
        figures.append({QStringLiteral("peak_rss_no_pictures_mb"), {no_pictures->peak_mb}});
        figures.append({QStringLiteral("needed_no_pictures_mb"), {no_pictures->needed_mb()}});
    }
    return figures;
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
    figures.append(memory_figures(runs, work.path(), project));

    BenchWindow window;
    App &app = window.app;
    // A load with every file parsed and every picture decoded, as the first load of
    // a run: none kept from before.
    const auto first_load = [&] {
        app.lists.loading.kept_thumbnails.clear();
        app.lists.file_contents.clear();
        return time_load(app, data_dir);
    };
    first_load();
    const QStringList pictures = shown_picture_files(app.lists);
    QTreeView *left = app.lists.left_tree;
    const int left_rows = left->model()->rowCount();
    const int right_rows = app.lists.right_tree->model()->rowCount();
    if (left_rows + right_rows == 0) {
        print_error(QStringLiteral("the project showed no rows: nothing to report"));
        return 1;
    }
    const QStringList vehicle_files = vehicle_file_paths(data_dir);
    // The large move of a load that left more rows on the layout than moves may
    // bring back: every row beyond MAX_LEFT moved right in one click, beside the
    // replacement of each file those rows are in. Each run puts the files back and
    // loads them again, untimed, so that each moves the same rows; the last leaves
    // room for the moves below.
    const int surplus = left_rows - MAX_LEFT;
    const qsizetype moved_many_files =
        surplus > 0 ? files_of_rows(left, MAX_LEFT, surplus).size() : 0;
    if (surplus > 0) {
        const QList<QByteArray> loaded_files = read_files(vehicle_files);
        figures.append(measure_all(
            {QStringLiteral("floor_replace_many_ms"), QStringLiteral("move_many_window_ms"),
             QStringLiteral("move_many_ms")},
            runs, [&] {
                if (!restore_files(vehicle_files, loaded_files))
                    throw std::runtime_error("could not put the vehicle files back");
                time_load(app, data_dir);
                settle_disk(vehicle_files.first());
                const double floor = floor_replace_ms(files_of_rows(left, MAX_LEFT, surplus));
                const double window = window_part_of_making_room(app);
                settle_disk(vehicle_files.first());
                return QList<double>{floor, window, make_room_on_layout(app)};
            }));
    }
    const int moves = std::min(moved_rows, left->model()->rowCount());
    if (moves == 0) {
        print_error(QStringLiteral("the layout list has no rows to move: nothing to report"));
        return 1;
    }
    const qsizetype moved_files = files_of_rows(left, 0, moves).size();
    // The replacements the moves can approach, each run just before its moves, so
    // that both meet the disk in the same state.
    figures.append(
        measure_all({QStringLiteral("floor_replace_ms"), QStringLiteral("move_ms")}, runs, [&] {
            settle_disk(vehicle_files.first());
            const double floor = floor_replace_ms(files_of_rows(left, 0, moves));
            settle_disk(vehicle_files.first());
            return QList<double>{floor, time_moves(app, moves)};
        }));
    figures.append(measure(QStringLiteral("move_stall_ms"), runs,
                           [&] { return move_stall_ms(app, moves, replacement_delay_ms); }));

    // Each run: the read, parse and decode floors, then a first load, the click to
    // the other view and the click back to the first, whose thumbnails and records
    // are kept; each floor just before the figures it bounds, so that both meet the
    // machine in the same state. The moves left the same rows shown, in other
    // lists, so the same pictures.
    const int threads = app.lists.loading.threads.decoding.maxThreadCount();
    QStringList names = load_names(QStringLiteral("load")) + load_names(QStringLiteral("reload"));
    names += {QStringLiteral("floor_read_ms"), QStringLiteral("floor_parse_ms")};
    if (!pictures.isEmpty())
        names.append(QStringLiteral("floor_read_decode_ms"));
    figures.append(measure_all(names, runs, [&] {
        QList<double> floors{floor_read_ms(vehicle_files), floor_parse_ms(vehicle_files)};
        if (!pictures.isEmpty())
            floors.append(floor_read_decode_ms(pictures, threads));
        const LoadTimes load = first_load();
        time_view_click(app);
        return load_values(load) + load_values(time_view_click(app)) + floors;
    }));
    figures.append(refresh_figures(app, data_dir, runs));

    // The sort of the longest list a project can give: every vehicle in the display
    // case, all shown in one list. Last, since it rewrites the files. Each run: the
    // sort and repaint floors, then the sorts.
    if (!show_all_in_display_case(data_dir)) {
        print_error(QStringLiteral("could not put every vehicle in the display case"));
        return 1;
    }
    time_load(app, data_dir);
    QTreeView *sorted = app.lists.right_tree;
    const int sorted_rows = sorted->model()->rowCount();
    // The first rows, as a user selects them to move them; the first sort scatters them.
    select_rows(sorted, 0, std::min(selected_rows, sorted_rows));
    const QList<QStringList> keys = column_sort_keys(sorted);
    figures.append(
        measure_all({QStringLiteral("floor_sort_ms"), QStringLiteral("floor_repaint_ms"),
                     QStringLiteral("sort_ms"), QStringLiteral("sort_stall_ms")},
                    runs, [&] {
                        const double sort_floor = floor_sort_ms(keys);
                        const double repaint_floor = floor_repaint_ms(sorted);
                        const SortTimes sort = time_heading_clicks(sorted);
                        return QList<double>{sort_floor, repaint_floor, sort.ms, sort.stall_ms};
                    }));
    // Keys typed into the filter over the same list: each narrows it, or widens it again.
    figures.append(
        measure_all({QStringLiteral("floor_filter_ms"), QStringLiteral("filter_ms")}, runs, [&] {
            const double filter_floor = floor_filter_ms(keys, filtered_text);
            return QList<double>{filter_floor, time_filter_keys(app, filtered_text)};
        }));

    const QJsonObject context{
        {QStringLiteral("pictures"),
         options.project_dir.isEmpty() ? options.demo.pictures : QStringLiteral("project")},
        {QStringLiteral("threads"), threads},
        {QStringLiteral("vehicle_lines"), int(app.lists.all_rows.size())},
        {QStringLiteral("left_rows"), left_rows},
        {QStringLiteral("right_rows"), right_rows},
        {QStringLiteral("sorted_rows"), sorted_rows},
        {QStringLiteral("selected_rows"), std::min(selected_rows, sorted_rows)},
        {QStringLiteral("moved_rows"), moves},
        {QStringLiteral("moved_files"), moved_files},
        {QStringLiteral("moved_many_rows"), std::max(surplus, 0)},
        {QStringLiteral("moved_many_files"), moved_many_files},
        {QStringLiteral("replacement_delay_ms"), replacement_delay_ms},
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
    try {
        if (!options->startup_probe.isEmpty())
            return run_startup_probe(options->startup_probe);
        if (!options->memory_probe.isEmpty())
            return run_memory_probe(options->memory_probe, options->runs);
        return run_bench(*options);
    } catch (const std::runtime_error &error) {
        print_error(QString::fromUtf8(error.what()));
        return 1;
    }
}
