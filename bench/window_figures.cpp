#include "window_figures.h"

#include "list_load.h"
#include "moving.h"
#include "project_layout.h"
#include "sort_keys.h"
#include "start_up.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelection>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <stdexcept>

namespace {

double elapsed_ms(const QElapsedTimer &timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

// Lets the window paint and clean up after a timed step, as it would before the
// user's next click, so that no step pays for the one before: until no event is
// left (the rows of the load before are deleted in turns after a load), or for
// at most a second.
void settle() {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A click and the repaint of `painted` that shows what it did.
double time_click(QWidget *widget, QWidget *painted, QPoint position = {}) {
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(widget, Qt::LeftButton, {}, position);
    painted->repaint();
    const double ms = elapsed_ms(timer);
    settle();
    return ms;
}

void expect(bool condition, const char *what) {
    if (!condition)
        throw std::runtime_error(what);
}

// A click on an arrow, until the move it starts has moved its rows and the window
// has painted them.
double time_move_click(App &app, QPushButton *arrow) {
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(arrow, Qt::LeftButton);
    expect(QTest::qWaitFor([&app] { return !move_running(app.lists); }, 600000),
           "a move never ended");
    app.root->repaint();
    const double ms = elapsed_ms(timer);
    settle();
    return ms;
}

} // namespace

void select_rows(QTreeView *tree, int first, int count) {
    const QAbstractItemModel *model = tree->model();
    tree->selectionModel()->select(
        QItemSelection(model->index(first, 0), model->index(first + count - 1, 0)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

BenchWindow::BenchWindow() {
    qputenv("APPDATA", QFile::encodeName(settings_dir_.path()));
    app.ask_folder = [](QWidget *, const QString &) { return QString(); };
    start_up(app);
    app.root->show();
    expect(QTest::qWaitForWindowExposed(app.root.get()), "the window was not shown");
}

LoadTimes follow_load(App &app, const QElapsedTimer &since) {
    LoadTimes times;
    qint64 last_beat = since.nsecsElapsed();
    qint64 longest_gap = 0;
    const auto beat = [&] {
        const qint64 now = since.nsecsElapsed();
        longest_gap = std::max(longest_gap, now - last_beat);
        last_beat = now;
    };
    // Not a zero timer: firing at every turn of the loop, it would keep this thread
    // busy and take a core from the pool that makes the thumbnails.
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    heartbeat.setInterval(1);
    QObject::connect(&heartbeat, &QTimer::timeout, beat);
    heartbeat.start();
    bool rows = false;
    const auto rows_in = [&] {
        if (rows || app.lists.loading.rows_pending)
            return;
        app.root->repaint();
        times.rows_ms = elapsed_ms(since);
        rows = true;
    };
    while (!load_finished(app.lists.loading)) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        rows_in();
    }
    rows_in();
    app.root->repaint();
    times.thumbnails_ms = elapsed_ms(since);
    beat();
    times.stall_ms = double(longest_gap) / 1e6;
    settle();
    return times;
}

LoadTimes time_load(App &app, const QString &data_dir) {
    if (app.lists.view_mode != ViewMode::locos) {
        QElapsedTimer untimed;
        untimed.start();
        QTest::mouseClick(app.radio_loco, Qt::LeftButton);
        follow_load(app, untimed);
    }
    QElapsedTimer timer;
    timer.start();
    load_data(app.lists, data_dir);
    return follow_load(app, timer);
}

LoadTimes time_view_click(App &app) {
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(app.lists.view_mode == ViewMode::locos ? app.radio_car : app.radio_loco,
                      Qt::LeftButton);
    return follow_load(app, timer);
}

double time_heading_clicks(QTreeView *tree) {
    const qsizetype selected = tree->selectionModel()->selectedRows().size();
    QHeaderView *header = tree->header();
    const int columns = tree->model()->columnCount();
    double total = 0;
    for (int column = 0; column < columns; ++column)
        total += time_click(header->viewport(), tree->viewport(),
                            QPoint(header->sectionViewportPosition(column) + 5, 5));
    expect(tree->selectionModel()->selectedRows().size() == selected, "a sort lost the selection");
    return total / columns;
}

double time_filter_keys(App &app, const QString &text) {
    QLineEdit *field = app.filter_field;
    double total = 0;
    const auto time_key = [&](Qt::Key key, const QString &typed) {
        QElapsedTimer timer;
        timer.start();
        QTest::sendKeyEvent(QTest::Click, field, key, typed, Qt::NoModifier);
        app.root->repaint();
        total += elapsed_ms(timer);
        settle();
    };
    for (const QChar c : text)
        time_key(Qt::Key_unknown, QString(c));
    expect(field->text() == text, "the filter field did not take the keys");
    for (qsizetype i = 0; i < text.size(); ++i)
        time_key(Qt::Key_Backspace, QString());
    expect(field->text().isEmpty(), "the filter field was not emptied");
    return text.isEmpty() ? 0 : total / double(2 * text.size());
}

double time_moves(App &app, int rows) {
    QTreeView *left = app.lists.left_tree;
    QTreeView *right = app.lists.right_tree;
    const int left_rows = left->model()->rowCount();
    const int right_rows = right->model()->rowCount();
    rows = std::min(rows, left_rows);

    select_rows(left, 0, rows);
    const double to_right = time_move_click(app, app.btn_right);
    expect(right->model()->rowCount() == right_rows + rows, "rows did not move right");
    select_rows(right, right_rows, rows);
    const double to_left = time_move_click(app, app.btn_left);
    expect(left->model()->rowCount() == left_rows, "rows did not move back");
    return (to_right + to_left) / 2;
}

double make_room_on_layout(App &app) {
    QTreeView *left = app.lists.left_tree;
    const int surplus = left->model()->rowCount() - MAX_LEFT;
    if (surplus <= 0)
        return 0;
    select_rows(left, MAX_LEFT, surplus);
    const double ms = time_move_click(app, app.btn_right);
    expect(left->model()->rowCount() == MAX_LEFT, "rows did not move right");
    return ms;
}

QList<QStringList> column_sort_keys(const QTreeView *tree) {
    const QAbstractItemModel *model = tree->model();
    QList<QStringList> keys(model->columnCount());
    for (int row = 0; row < model->rowCount(); ++row) {
        keys[0].append(trimmed_key(model->index(row, 0).data().toString()).toString());
        for (int column = 1; column < model->columnCount(); ++column)
            keys[column].append(model->index(row, column).data().toString());
    }
    return keys;
}

QStringList shown_picture_files(const VehicleLists &lists) {
    // The first line of an identifier stands for its row, as in the lists.
    QHash<QString, QString> picture_of_row;
    for (const VehicleRecord &record : lists.all_rows) {
        const QString id = row_id({record.file, record.id});
        if (!picture_of_row.contains(id))
            picture_of_row.insert(id, picture_path(lists.lokbilder_dir, record.picture));
    }
    QStringList paths;
    for (const QTreeView *tree : {lists.left_tree, lists.right_tree}) {
        for (int row = 0; row < tree->model()->rowCount(); ++row) {
            const QString path = picture_of_row.value(row_id(list_rows(tree).row(row).key));
            if (QFileInfo::exists(path))
                paths.append(path);
        }
    }
    return paths;
}

double thumbnail_mb(const VehicleLists &lists) {
    QSet<qint64> counted;
    double bytes = 0;
    const auto count = [&](const QPixmap &thumbnail) {
        if (thumbnail.isNull() || counted.contains(thumbnail.cacheKey()))
            return;
        counted.insert(thumbnail.cacheKey());
        bytes += double(thumbnail.width()) * thumbnail.height() * thumbnail.depth() / 8;
    };
    for (const QPixmap &thumbnail : lists.loading.image_cache)
        count(thumbnail);
    for (const KeptThumbnail &kept : lists.loading.kept_thumbnails)
        count(kept.thumbnail);
    return bytes / (1024 * 1024);
}

double records_mb(const VehicleLists &lists) {
    // Each text: its UTF-16 characters, the header before them, and the allocator's
    // 16 bytes; each record: its eight texts' handles in the list.
    double bytes = double(lists.all_rows.size()) * sizeof(VehicleRecord);
    for (const VehicleRecord &record : lists.all_rows) {
        for (const QString *text :
             {&record.file, &record.id, &record.description, &record.standort, &record.litra,
              &record.address, &record.brand, &record.picture}) {
            if (!text->isNull())
                bytes += double(text->capacity()) * 2 + 16 + 16;
        }
    }
    return bytes / (1024 * 1024);
}
