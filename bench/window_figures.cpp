#include "window_figures.h"

#include "list_geometry.h"
#include "list_load.h"
#include "moving.h"
#include "project_layout.h"
#include "safe_replace_seam.h"
#include "samples.h"
#include "sort_keys.h"
#include "stall_watch.h"
#include "start_up.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QItemSelection>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <stdexcept>
#include <vector>

void expect(bool condition, const char *what) {
    if (!condition)
        throw std::runtime_error(what);
}

// Lets the window paint and clean up after a timed step, as it would before the
// user's next click, so that no step pays for the one before: until no event is
// left (the rows of the load before are deleted in turns after a load), or for
// at most a second.
void settle() {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1000);
    // processEvents does not carry out a deleteLater made at this loop level, so those deletions
    // are sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

// A move that has not brought its rows after this long is taken as one that never will.
constexpr int move_timeout_ms = 10 * 60 * 1000;

int row_count(const QTreeView *tree) {
    return tree->model()->rowCount();
}

qsizetype selected_count(const QTreeView *tree) {
    return tree->selectionModel()->selectedRows().size();
}

// The rows the list shows now, top to bottom.
std::vector<const VehicleRow *> rows_on_screen(const QTreeView *tree) {
    std::vector<const VehicleRow *> rows;
    const QModelIndex top = tree->indexAt(QPoint(0, 0));
    if (!top.isValid())
        return rows;
    const QModelIndex bottom = tree->indexAt(QPoint(0, tree->viewport()->height() - 1));
    const int last = bottom.isValid() ? bottom.row() : row_count(tree) - 1;
    for (int row = top.row(); row <= last; ++row)
        rows.push_back(&list_rows(tree).row(row));
    return rows;
}

// The icon each row of the lists came with, for the rows that may be on screen
// once they are in: the first rows of each list, as a load shows a list from its
// top. Taken as the rows go into the lists, before their thumbnails may arrive:
// once the rows are in, those waiting come in the same turn.
class FirstIcons {
public:
    explicit FirstIcons(const VehicleLists &lists) {
        for (const QTreeView *tree : {lists.left_tree, lists.right_tree}) {
            const VehicleListModel *rows = &list_rows(tree);
            connections_.push_back(QObject::connect(
                rows, &QAbstractItemModel::rowsInserted,
                [this, rows](const QModelIndex &, int first, int last) {
                    for (int row = first; row <= std::min(last, first + max_visible_rows); ++row)
                        icons_.insert(&rows->row(row), rows->row(row).thumbnail.cacheKey());
                }));
        }
    }
    ~FirstIcons() {
        for (const QMetaObject::Connection &connection : connections_)
            QObject::disconnect(connection);
    }
    FirstIcons(const FirstIcons &) = delete;
    FirstIcons &operator=(const FirstIcons &) = delete;

    // Whether every row the lists show on screen shows another icon than it came
    // with; a row not seen coming counts as showing the one it came with.
    bool changed_on_screen(const VehicleLists &lists) const {
        for (const QTreeView *tree : {lists.left_tree, lists.right_tree}) {
            for (const VehicleRow *row : rows_on_screen(tree)) {
                const qint64 icon = row->thumbnail.cacheKey();
                if (icons_.value(row, icon) == icon)
                    return false;
            }
        }
        return true;
    }

private:
    QHash<const VehicleRow *, qint64> icons_;
    std::vector<QMetaObject::Connection> connections_;
};

// Clicks `button` to move the `rows` rows selected in `from` into `to`, and runs
// the event loop until they have arrived there (or have left `from` and its
// selection), whether the move ends within the click or later; then repaints the
// window. The milliseconds from the click.
double move_and_wait(App &app, QPushButton *button, QTreeView *from, QTreeView *to, int rows) {
    // The user saw the rows selected before the click: the selection is painted
    // first, or the button's repaint as it is pressed would paint it in the move.
    settle();
    const int from_rows = row_count(from);
    const int to_rows = row_count(to);
    const qsizetype selected = selected_count(from);
    const auto arrived = [&] {
        return row_count(to) == to_rows + rows ||
               (row_count(from) == from_rows - rows && selected_count(from) == selected - rows);
    };
    // Wakes the loop now and then, so that a move that never ends is seen to.
    QTimer wake;
    wake.start(100);
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(button, Qt::LeftButton);
    while (!arrived()) {
        expect(timer.elapsed() < move_timeout_ms, "a move did not bring its rows");
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    app.root->repaint();
    const double ms = elapsed_ms(timer);
    settle();
    expect(row_count(to) == to_rows + rows, "the rows did not arrive in the other list");
    return ms;
}

// The moves of time_moves, right and then back: per direction.
double time_moves_there_and_back(App &app, int rows) {
    QTreeView *left = app.lists.left_tree;
    QTreeView *right = app.lists.right_tree;
    const int right_rows = row_count(right);
    select_rows(left, 0, rows);
    const double to_right = move_and_wait(app, app.btn_right, left, right, rows);
    select_rows(right, right_rows, rows);
    const double to_left = move_and_wait(app, app.btn_left, right, left, rows);
    return (to_right + to_left) / 2;
}

} // namespace

void select_rows(QTreeView *tree, int first, int count) {
    const QAbstractItemModel *model = tree->model();
    // Both corners belong to the range, hence the - 1: first 3 and count 4 select rows 3 to 6.
    tree->selectionModel()->select(
        QItemSelection(model->index(first, 0), model->index(first + count - 1, 0)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

BenchWindow::BenchWindow() {
    // Has to precede start_up, or the window would be built from the user's own settings. The
    // variable stays set for the rest of the process.
    qputenv("APPDATA", QFile::encodeName(settings_dir_.path()));
    app.ask_folder = [](QWidget *, const QString &) { return QString(); };
    start_up(app);
    app.root->show();
    expect(QTest::qWaitForWindowExposed(app.root.get()), "the window was not shown");
}

LoadTimes follow_load(App &app, const QElapsedTimer &since) {
    LoadTimes times;
    StallWatch watch(since);
    const FirstIcons first_icons(app.lists);
    bool rows = false;
    bool screen = false;
    const auto look = [&] {
        if (!rows && !app.lists.loading.rows_pending) {
            app.root->repaint();
            times.rows_ms = elapsed_ms(since);
            rows = true;
        }
        if (rows && !screen && first_icons.changed_on_screen(app.lists)) {
            app.root->repaint();
            times.screen_ms = elapsed_ms(since);
            screen = true;
        }
    };
    while (!load_finished(app.lists.loading)) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        look();
    }
    look();
    app.root->repaint();
    times.thumbnails_ms = elapsed_ms(since);
    if (!screen)
        times.screen_ms = times.thumbnails_ms;
    times.stall_ms = watch.longest_ms();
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

SortTimes time_heading_clicks(QTreeView *tree) {
    const qsizetype selected = selected_count(tree);
    QHeaderView *header = tree->header();
    const int columns = tree->model()->columnCount();
    SortTimes times;
    for (int column = 0; column < columns; ++column) {
        StallWatch watch;
        QElapsedTimer timer;
        timer.start();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, 5));
        tree->viewport()->repaint();
        times.ms += elapsed_ms(timer);
        QCoreApplication::processEvents();
        times.stall_ms = std::max(times.stall_ms, watch.longest_ms());
        settle();
    }
    expect(selected_count(tree) == selected, "a sort lost the selection");
    times.ms /= columns;
    return times;
}

QStringList files_of_rows(const QTreeView *tree, int first, int count) {
    QStringList files;
    for (int row = first; row < first + count; ++row) {
        const QString &file = list_rows(tree).row(row).key.file;
        if (!files.contains(file))
            files.append(file);
    }
    return files;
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
    const int left_rows = row_count(app.lists.left_tree);
    const double ms = time_moves_there_and_back(app, rows);
    expect(row_count(app.lists.left_tree) == left_rows, "rows did not move back");
    return ms;
}

double move_stall_ms(App &app, int rows, int added_ms) {
    set_before_unchanged_check([added_ms](const QString &) { QThread::msleep(added_ms); });
    StallWatch watch;
    try {
        time_moves_there_and_back(app, rows);
    } catch (...) {
        set_before_unchanged_check({});
        throw;
    }
    set_before_unchanged_check({});
    return watch.longest_ms();
}

double make_room_on_layout(App &app) {
    QTreeView *left = app.lists.left_tree;
    const int surplus = row_count(left) - MAX_LEFT;
    if (surplus <= 0)
        return 0;
    select_rows(left, MAX_LEFT, surplus);
    return move_and_wait(app, app.btn_right, left, app.lists.right_tree, surplus);
}

double rows_through_models_ms(App &app, Side from, const std::vector<bool> &marked) {
    VehicleListModel &source = list_rows(tree_of(app.lists, from));
    VehicleListModel &target = list_rows(tree_of(app.lists, other_side(from)));
    const auto rows = std::count(marked.begin(), marked.end(), true);
    settle();
    QElapsedTimer timer;
    timer.start();
    target.append(source.take(marked));
    update_counts(app.lists);
    QCoreApplication::sendPostedEvents();
    app.root->repaint();
    const double ms = elapsed_ms(timer);
    std::vector<bool> back(std::size_t(target.size()), false);
    std::fill(back.end() - rows, back.end(), true);
    source.append(target.take(back));
    update_counts(app.lists);
    settle();
    return ms;
}

double window_part_of_making_room(App &app) {
    const int rows = list_rows(app.lists.left_tree).size();
    if (rows <= MAX_LEFT)
        return 0;
    std::vector<bool> surplus(std::size_t(rows), false);
    std::fill(surplus.begin() + MAX_LEFT, surplus.end(), true);
    return rows_through_models_ms(app, Side::layout, surplus);
}

QList<QStringList> column_sort_keys(const QTreeView *tree) {
    const QAbstractItemModel *model = tree->model();
    QList<QStringList> keys(model->columnCount());
    for (int row = 0; row < model->rowCount(); ++row) {
        // Column 0 alone goes through trimmed_key; the other columns give their text as the model
        // holds it.
        keys[0].append(trimmed_key(model->index(row, 0).data().toString()).toString());
        for (int column = 1; column < model->columnCount(); ++column)
            keys[column].append(model->index(row, column).data().toString());
    }
    return keys;
}

namespace {

// The picture files of `rows`, those that exist. The first line of an identifier
// stands for its row, as in the lists.
QStringList picture_files(const VehicleLists &lists, const std::vector<const VehicleRow *> &rows) {
    QHash<QString, QString> picture_of_row;
    for (const VehicleRecord &record : lists.all_rows) {
        const QString id = row_id({record.file, record.id});
        if (!picture_of_row.contains(id))
            picture_of_row.insert(id, picture_path(lists.lokbilder_dir, record.picture));
    }
    QStringList paths;
    for (const VehicleRow *row : rows) {
        const QString path = picture_of_row.value(row_id(row->key));
        if (QFileInfo::exists(path))
            paths.append(path);
    }
    return paths;
}

} // namespace

QStringList shown_picture_files(const VehicleLists &lists) {
    std::vector<const VehicleRow *> rows;
    for (const QTreeView *tree : {lists.left_tree, lists.right_tree}) {
        for (int row = 0; row < row_count(tree); ++row)
            rows.push_back(&list_rows(tree).row(row));
    }
    return picture_files(lists, rows);
}

QStringList picture_files_on_screen(const VehicleLists &lists) {
    std::vector<const VehicleRow *> rows = rows_on_screen(lists.left_tree);
    const std::vector<const VehicleRow *> right = rows_on_screen(lists.right_tree);
    rows.insert(rows.end(), right.begin(), right.end());
    return picture_files(lists, rows);
}
