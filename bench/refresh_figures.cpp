#include "refresh_figures.h"

#include "app_state.h"
#include "bench_project.h"
#include "cp1252.h"
#include "follow_vehicle_files.h"
#include "list_refresh.h"
#include "safe_replace.h"
#include "samples.h"
#include "vehicle_lines.h"
#include "window_figures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <stdexcept>

namespace {

// A refresh that has not shown its change after this long has gone wrong.
constexpr qint64 longest_wait_ms = 20000;

// The vehicle the saves move, and its file as it is saved with the vehicle in
// each list.
struct MovedVehicle {
    RowKey key;
    QByteArray content[2]; // by Side
};

// The first row on the layout.
MovedVehicle moved_vehicle(const App &app) {
    const VehicleListModel &layout = list_rows(app.lists.left_tree);
    if (layout.size() > 0) {
        const RowKey &key = layout.row(0).key;
        MovedVehicle moved{key, {read_file(key.file), {}}};
        const std::optional<QByteArray> id = encode_cp1252(key.id);
        expect(id.has_value(), "the vehicle's ID has no bytes in code page 1252");
        const LocationRewrite in_vitrine = rewrite_location_codes(
            moved.content[int(Side::layout)], {*id}, location_code(ViewMode::locos, Side::vitrine));
        expect(in_vitrine.found.value(0), "the vehicle's line could not be rewritten");
        moved.content[int(Side::vitrine)] = in_vitrine.content;
        return moved;
    }
    throw std::runtime_error("the layout list shows no row");
}

// Whether the list of `side` ends with the vehicle's row, as a refresh appends it.
bool ends_with(const App &app, Side side, const RowKey &key) {
    const VehicleListModel &rows = list_rows(tree_of(app.lists, side));
    if (rows.size() == 0)
        return false;
    const RowKey &last = rows.row(rows.size() - 1).key;
    return last.file == key.file && last.id == key.id;
}

int position_of(const VehicleListModel &rows, const RowKey &key) {
    for (int row = 0; row < rows.size(); ++row) {
        if (rows.row(row).key.file == key.file && rows.row(row).key.id == key.id)
            return row;
    }
    throw std::runtime_error("the vehicle's row is in neither list");
}

struct Followed {
    double ms = 0;
    double stall_ms = 0;
};

// Runs the window's event loop until `shown`, with the repaint that shows it,
// timed from `since`, then until `done`, and the longest gap between the beats of
// a 1 ms timer all along.
Followed follow(App &app, const QElapsedTimer &since, const std::function<bool()> &shown,
                const std::function<bool()> &done) {
    qint64 last_beat = since.nsecsElapsed();
    qint64 longest_gap = 0;
    const auto beat = [&] {
        const qint64 now = since.nsecsElapsed();
        longest_gap = std::max(longest_gap, now - last_beat);
        last_beat = now;
    };
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    heartbeat.setInterval(1);
    QObject::connect(&heartbeat, &QTimer::timeout, beat);
    heartbeat.start();
    const auto run_until = [&](const std::function<bool()> &condition) {
        while (!condition()) {
            expect(since.elapsed() < longest_wait_ms, "a refresh did not show the save");
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    };
    run_until(shown);
    app.root->repaint();
    Followed followed;
    followed.ms = elapsed_ms(since);
    run_until(done);
    beat();
    followed.stall_ms = double(longest_gap) / 1e6;
    settle();
    return followed;
}

// The row moved from the list of `from` to the end of the other one through the
// lists' models, with the counts and the window laid out and repainted; then
// back, untimed.
double floor_rows_ms(App &app, const RowKey &key, Side from) {
    const VehicleListModel &source = list_rows(tree_of(app.lists, from));
    std::vector<bool> row(std::size_t(source.size()), false);
    row[std::size_t(position_of(source, key))] = true;
    return rows_through_models_ms(app, from, row);
}

} // namespace

QList<Figure> refresh_figures(App &app, const QString &data_dir, int runs) {
    time_load(app, data_dir);
    const MovedVehicle moved = moved_vehicle(app);
    Side stands = Side::layout; // in the file and the lists
    const auto save = [&](Side side) {
        expect(replace_file(moved.key.file, moved.content[int(side)]).ok(),
               "could not save the vehicle file");
    };

    const auto done = [&app] { return refresh_finished(app.lists); };
    QList<Figure> figures = measure_all(
        {QStringLiteral("refresh_ms"), QStringLiteral("refresh_stall_ms"),
         QStringLiteral("floor_refresh_read_ms"), QStringLiteral("floor_refresh_parse_ms"),
         QStringLiteral("floor_refresh_rows_ms")},
        runs, [&] {
            const Side to = other_side(stands);
            save(to);
            QElapsedTimer timer;
            timer.start();
            const QByteArray bytes = read_file(moved.key.file);
            const double read = elapsed_ms(timer);
            timer.restart();
            const QList<VehicleRecord> records = parse_vehicle_lines(bytes, moved.key.file);
            const double parse = elapsed_ms(timer);
            expect(!records.isEmpty(), "the vehicle file holds no vehicle");
            const double rows = floor_rows_ms(app, moved.key, stands);

            QElapsedTimer since;
            since.start();
            refresh_files(app.lists, {moved.key.file});
            const Followed refreshed = follow(
                app, since, [&] { return ends_with(app, to, moved.key); }, done);
            stands = to;
            return QList<double>{refreshed.ms, refreshed.stall_ms, read, parse, rows};
        });
    const auto fastest = [&](qsizetype figure) { return smallest(figures[figure].samples); };
    figures.append(
        {QStringLiteral("refresh_goal_ms"), {2 * (fastest(2) + fastest(3)) + fastest(4)}});

    follow_vehicle_files(app, data_dir);
    figures.append(measure(QStringLiteral("refresh_shown_ms"), runs, [&] {
        const Side to = other_side(stands);
        save(to);
        QElapsedTimer since;
        since.start();
        const Followed shown = follow(
            app, since, [&] { return ends_with(app, to, moved.key); }, done);
        stands = to;
        return shown.ms;
    }));
    follow_vehicle_files(app, QString());

    if (stands != Side::layout)
        save(Side::layout);
    time_load(app, data_dir);
    return figures;
}
