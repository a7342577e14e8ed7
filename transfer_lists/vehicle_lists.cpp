#include "vehicle_lists.h"

#include "load_thumbnails.h"
#include "project_layout.h"
#include "record_files.h"
#include "sorting.h"
#include "thumbnails.h"
#include "vehicle_columns.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QSet>
#include <QThreadPool>
#include <QTreeView>
#include <algorithm>
#include <array>
#include <vector>

namespace {

// The four data columns' own widths together.
constexpr int data_columns_width = [] {
    int width = 0;
    for (const DataColumn &column : columns)
        width += column.width;
    return width;
}();
const QString id_text_indent = QStringLiteral("   ");

// Whether the location code is exactly `code` (0 to 3) written out. Compared
// without making a text of `code`, as a load asks this for every vehicle line.
bool is_code(const QString &standort, int code) {
    return standort.size() == 1 && standort.front() == QLatin1Char(char('0' + code));
}

// The list that shows a vehicle of this code in the view mode, if any: 0 the
// layout list, 1 the display-case list.
int target_list(int view_mode, const QString &standort) {
    if (is_code(standort, view_mode == 0 ? standort::loco_layout : standort::wagon_layout))
        return 0;
    if (is_code(standort, view_mode == 0 ? standort::loco_vitrine : standort::wagon_vitrine))
        return 1;
    return -1;
}

QTreeView *target_tree(const VehicleLists &lists, const QString &standort) {
    const int list = target_list(lists.view_mode, standort);
    return list < 0 ? nullptr : list == 0 ? lists.left_tree : lists.right_tree;
}

// The most of a field a cell shows: no column is wide enough for more, and laying
// out a field of megabytes (a damaged file) would stall the window for minutes.
constexpr qsizetype max_cell_text = 1000;

QString cell_text(const QString &field) {
    return field.left(max_cell_text);
}

// The least width a data column narrows to while its list has room for it: its
// heading's, so that the heading is whole, within half and all of its own width.
int least_column_width(const QTreeView *tree, std::size_t column) {
    const int width = columns[column].width;
    return std::clamp(tree->header()->sectionSizeHint(int(column) + 1), width / 2, width);
}

// A row of the load and the list it goes to, made off the window's thread but
// for its thumbnail.
struct ShownRow {
    int list;        // 0 the layout list, 1 the display-case list
    QString id;      // row identifier
    QString picture; // the picture's path
    // The thumbnail kept of the picture, in LoadRead::kept: the row shows it until
    // its job has found whether the file is still the same.
    const KeptThumbnail *kept = nullptr;
    std::size_t job = 0; // its thumbnail's job
    RowPointer row;
};

// What the reading thread gives a load: the records, the rows they give and
// the rows' thumbnails to make.
struct LoadRead {
    // `kept_thumbnails` as the load began: the rows find their kept thumbnails in
    // it off the window's thread, which may change its own table meanwhile.
    KeptThumbnails kept;
    VehicleFilesRead read;
    std::vector<ShownRow> rows;
    std::vector<ThumbnailJob> jobs;
};

// The record's row, showing `thumbnail`. Without one it may be made on any thread,
// and is given its thumbnail on the window's thread.
RowPointer make_row(const RowKey &key, const VehicleRecord &row, const QIcon &thumbnail = {}) {
    auto made = std::make_unique<VehicleRow>();
    made->texts[0] = id_text_indent + cell_text(key.id);
    for (std::size_t i = 0; i < columns.size(); ++i)
        made->texts[i + 1] = cell_text(row.*columns[i].field);
    made->key = key;
    made->thumbnail = thumbnail;
    return made;
}

// The height of the list with its headings, frame and `rows` rows.
int list_height(const QTreeView *tree, int rows) {
    return tree->header()->sizeHint().height() + rows * row_height + 2 * tree->frameWidth();
}

const KeptThumbnail *kept_thumbnail(const KeptThumbnails &kept, const QString &path) {
    const auto found = kept.constFind(path);
    return found != kept.cend() ? &*found : nullptr;
}

// The rows that the records from `begin` to `end`, all of one file, give in record
// order: those whose code one of the lists shows in the view mode. Two lines with
// one ID in one file share an identifier; the first one shown stands for both, as
// a move rewrites every line with that ID anyway.
std::vector<ShownRow> shown_rows_of_file(const QList<VehicleRecord> &records, qsizetype begin,
                                         qsizetype end, int view_mode, const QString &lokbilder_dir,
                                         const KeptThumbnails &kept) {
    std::vector<ShownRow> rows;
    rows.reserve(std::size_t(end - begin));
    const QDir pictures(lokbilder_dir);
    // The file's own: the records' IDs alone tell their rows apart.
    QSet<QString> shown_ids;
    shown_ids.reserve(end - begin);
    for (qsizetype i = begin; i < end; ++i) {
        const VehicleRecord &record = records[i];
        const int list = target_list(view_mode, record.standort);
        if (list < 0 || shown_ids.contains(record.id))
            continue;
        shown_ids.insert(record.id);
        const RowKey key{record.file, record.id};
        QString id = row_id(key);
        QString picture = picture_path(pictures, record.picture);
        const KeptThumbnail *kept_one = kept_thumbnail(kept, picture);
        rows.push_back(
            {list, std::move(id), std::move(picture), kept_one, 0, make_row(key, record)});
    }
    return rows;
}

// The rows all records give, in record order, each with the thumbnail kept of its
// picture if there is one, picked and made file by file on `pool` at once: on one
// thread, picking the 10,000 rows of 20,000 vehicles took 7 to 21 ms, making them
// took the window's thread 8 to 14 ms, and finding their kept thumbnails took it
// 3 to 7.5 ms. Touches nothing of the lists, so that the reading thread can pick them.
std::vector<ShownRow> shown_rows(const QList<VehicleRecord> &records, int view_mode,
                                 const QString &lokbilder_dir, const KeptThumbnails &kept,
                                 QThreadPool &pool) {
    const std::vector<qsizetype> starts = file_starts(records);
    std::vector<std::vector<ShownRow>> of_file(starts.size() - 1);
    on_each_file(pool, starts, [&](std::size_t file, qsizetype begin, qsizetype end) {
        of_file[file] = shown_rows_of_file(records, begin, end, view_mode, lokbilder_dir, kept);
    });
    std::size_t count = 0;
    for (const std::vector<ShownRow> &rows : of_file)
        count += rows.size();
    std::vector<ShownRow> rows;
    rows.reserve(count);
    for (std::vector<ShownRow> &file_rows : of_file)
        rows.insert(rows.end(), std::make_move_iterator(file_rows.begin()),
                    std::make_move_iterator(file_rows.end()));
    return rows;
}

// A batch of the load's work on the window's thread leaves the window to its
// other events after this long: a load of 20,000 vehicles may give its 10,000
// rows their thumbnails in several turns.
constexpr qint64 turn_ms = 8;

// The rows of a load being given their thumbnails, a kept one or the placeholder,
// before they go into the lists all at once.
struct RowMaking {
    int load;
    std::shared_ptr<LoadRead> read;
    std::size_t next = 0;
    std::vector<RowPointer> rows[2];
    // One placeholder for all rows: pixmaps and icons share their pixels.
    QPixmap placeholder;
    QIcon placeholder_icon;
};

// The rows' thumbnails, each list's rows in order and the two lists taking turns,
// so that the rows on screen when the lists fill come first. Each row is given
// its job.
std::vector<ThumbnailJob> thumbnail_jobs(std::vector<ShownRow> &rows) {
    std::vector<ShownRow *> of_list[2];
    for (ShownRow &row : rows)
        of_list[row.list].push_back(&row);
    std::vector<ThumbnailJob> jobs;
    jobs.reserve(rows.size());
    for (std::size_t i = 0; i < std::max(of_list[0].size(), of_list[1].size()); ++i) {
        for (const std::vector<ShownRow *> &list_rows : of_list) {
            if (i < list_rows.size()) {
                ShownRow &row = *list_rows[i];
                row.job = jobs.size();
                jobs.push_back({row.id, row.picture,
                                row.kept ? std::optional(row.kept->stamp) : std::nullopt});
            }
        }
    }
    return jobs;
}

// Runs `step` at a later turn of the event loop if the load is still the last one.
template <typename Step> void next_turn(VehicleLists &lists, int load, Step step) {
    QMetaObject::invokeMethod(
        &lists.threads.receiver,
        [&lists, load, step = std::move(step)] {
            if (load == lists.load_generation)
                step();
        },
        Qt::QueuedConnection);
}

// Puts the rows into the lists; at the next turn, once they are on screen, the
// thumbnails that waited for them come.
void append_rows(VehicleLists &lists, const std::shared_ptr<RowMaking> &making) {
    list_rows(lists.left_tree).append(std::move(making->rows[0]));
    list_rows(lists.right_tree).append(std::move(making->rows[1]));
    update_counts(lists);
    next_turn(lists, making->load, [&lists, making] {
        lists.rows_pending = false;
        if (lists.threads.thumbnails)
            take_waiting_thumbnails(lists);
        else
            delete_old_rows(lists);
        const QList<FileOutcome> &failures = making->read->read.failures;
        if (!failures.isEmpty() && lists.load_failed)
            lists.load_failed(failures);
    });
}

// Gives each row the thumbnail kept of its picture, marking that as asked for by
// this load, or the placeholder. Nothing changes `kept_thumbnails` meanwhile, as
// the thumbnails that arrive wait for the rows; the rows' kept thumbnails are in
// the load's copy of it, which is then taken back, marks and all.
void give_rows_thumbnails(VehicleLists &lists, const std::shared_ptr<RowMaking> &making) {
    QElapsedTimer turn;
    turn.start();
    std::vector<ShownRow> &rows = making->read->rows;
    while (making->next < rows.size() && turn.elapsed() < turn_ms) {
        const std::size_t end = std::min(rows.size(), making->next + 256);
        for (; making->next < end; ++making->next) {
            ShownRow &row = rows[making->next];
            const bool kept = row.kept && !row.kept->thumbnail.isNull();
            lists.image_cache.insert(row.id, kept ? row.kept->thumbnail : making->placeholder);
            row.row->thumbnail = kept ? row.kept->icon : making->placeholder_icon;
            if (row.kept)
                row.kept->load = lists.load_generation;
            row.row->thumbnail_job = row.job;
            lists.row_of_job[row.job] = row.row.get();
            making->rows[row.list].push_back(std::move(row.row));
        }
    }
    if (making->next < rows.size()) {
        next_turn(lists, making->load, [&lists, making] { give_rows_thumbnails(lists, making); });
    } else {
        take_back_kept_thumbnails(lists, std::move(making->read->kept));
        next_turn(lists, making->load, [&lists, making] { append_rows(lists, making); });
    }
}

// The second half of a load, on the window's thread once the files are read.
void show_read_rows(VehicleLists &lists, int load, std::shared_ptr<LoadRead> read) {
    lists.all_rows = std::move(read->read.records);
    lists.file_contents = std::move(read->read.contents);
    auto making = std::make_shared<RowMaking>();
    making->load = load;
    making->read = std::move(read);
    making->placeholder = placeholder_thumbnail();
    making->placeholder_icon = QIcon(making->placeholder);
    for (std::vector<RowPointer> &rows : making->rows)
        rows.reserve(making->read->rows.size());
    lists.image_cache.reserve(qsizetype(making->read->rows.size()));
    lists.row_of_job.assign(making->read->jobs.size(), nullptr);
    start_thumbnails(lists, std::move(making->read->jobs));
    give_rows_thumbnails(lists, making);
}

void delete_old_rows_now(VehicleLists &lists) {
    QElapsedTimer turn;
    turn.start();
    std::vector<RowPointer> &rows = lists.old_rows;
    while (!rows.empty() && load_finished(lists) && turn.elapsed() < turn_ms) {
        for (int i = 0; i < 256 && !rows.empty(); ++i)
            rows.pop_back();
    }
    if (rows.empty() && load_finished(lists))
        lists.old_thumbnails.clear();
    if (!rows.empty() && load_finished(lists))
        delete_old_rows(lists);
}

} // namespace

void setup_tree(VehicleLists &lists, QTreeView *tree) {
    auto *model = new VehicleListModel(tree);
    model->setHeaderData(0, Qt::Horizontal, QStringLiteral("ID"));
    for (int i = 0; i < int(columns.size()); ++i)
        model->setHeaderData(i + 1, Qt::Horizontal, lists.text(columns[i].text_key));
    tree->setModel(model);
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionsMovable(false);
    tree->header()->setSectionsClickable(true);
    tree->setRootIsDecorated(false);
    tree->setUniformRowHeights(true);
    tree->setIconSize(row_icon_size);
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect_sort_headings(tree);
    set_list_width(tree, natural_list_width(tree));
    set_visible_rows(tree, max_visible_rows);
}

int natural_list_width(const QTreeView *tree) {
    return id_column_width + data_columns_width + 2 * tree->frameWidth();
}

void set_list_width(QTreeView *tree, int width) {
    const int frame = 2 * tree->frameWidth();
    const int room =
        std::clamp(width - frame - id_column_width, data_columns_width / 2, data_columns_width);
    std::array<int, columns.size()> least{};
    int least_total = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        least[i] = least_column_width(tree, i);
        least_total += least[i];
    }
    // Each column gives up of what it has beyond its least width, in proportion;
    // where even the least widths do not fit, they shrink alike.
    const auto narrowed = [&](std::size_t i) {
        if (room < least_total)
            return least[i] * room / least_total;
        const int spare = data_columns_width - least_total;
        return spare == 0 ? least[i]
                          : least[i] + (columns[i].width - least[i]) * (room - least_total) / spare;
    };
    tree->setColumnWidth(0, id_column_width);
    int used = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // The last column takes what rounding down left over.
        const int column_width = i + 1 < columns.size() ? narrowed(i) : room - used;
        tree->setColumnWidth(int(i) + 1, column_width);
        used += column_width;
    }
    tree->setFixedWidth(id_column_width + room + frame);
}

void set_visible_rows(QTreeView *tree, int rows) {
    tree->setFixedHeight(list_height(tree, rows));
}

int rows_within(const QTreeView *tree, int height) {
    const int rows = (height - list_height(tree, 0)) / row_height;
    return std::clamp(rows, min_visible_rows, max_visible_rows);
}

void load_data(VehicleLists &lists, const QString &new_data_dir) {
    const int load = ++lists.load_generation;
    lists.threads.cancel_thumbnails();
    lists.data_dir = new_data_dir;
    lists.lokbilder_dir = picture_dir(lists.data_dir);
    lists.rows_pending = true;
    // The reading thread takes over the old records of the files that did not
    // change and frees the rest before the new ones are parsed: freed here they took
    // 13 ms at 5,000 vehicles, this thread and the reading ones waiting for their
    // heap's lock in turn. A read whose load was overtaken is freed there too.
    lists.threads.reading.start(
        [&lists, load,
         earlier = VehicleFilesRead{std::move(lists.all_rows), {}, std::move(lists.file_contents)},
         kept = lists.kept_thumbnails, data_dir = lists.data_dir, view_mode = lists.view_mode,
         lokbilder_dir = lists.lokbilder_dir]() mutable {
            auto read = std::make_shared<LoadRead>();
            read->kept = std::move(kept);
            read->read = read_vehicle_files(data_dir, &lists.threads.parsing, std::move(earlier));
            read->rows = shown_rows(read->read.records, view_mode, lokbilder_dir, read->kept,
                                    lists.threads.parsing);
            read->jobs = thumbnail_jobs(read->rows);
            QMetaObject::invokeMethod(
                &lists.threads.receiver,
                [&lists, load, read] {
                    if (load == lists.load_generation) {
                        show_read_rows(lists, load, read);
                    } else {
                        // Let go of here, where its pixmaps belong.
                        read->kept.clear();
                        lists.threads.reading.start([read] { read->read = {}; });
                    }
                },
                Qt::QueuedConnection);
        });
    lists.all_rows.clear();
    lists.file_contents.clear();
    lists.row_of_job.clear();
    // Emptied at once, its thumbnails deleted with the old rows: deleting the
    // 10,000 of 20,000 vehicles took the click 2.5 to 4.5 ms, and the reading thread
    // freeing the old records meanwhile waited for the same locks of the heap.
    if (lists.old_thumbnails.isEmpty())
        lists.old_thumbnails.swap(lists.image_cache);
    else
        lists.image_cache.clear();
    // Taken out at once, deleted once this load is in: deleting the 10,000 rows
    // of 20,000 vehicles takes 6 to 19 ms, which the new rows need not wait for.
    for (QTreeView *tree : {lists.left_tree, lists.right_tree}) {
        std::vector<RowPointer> rows = list_rows(tree).take_all();
        lists.old_rows.insert(lists.old_rows.end(), std::make_move_iterator(rows.begin()),
                              std::make_move_iterator(rows.end()));
    }
}

void delete_old_rows(VehicleLists &lists) {
    QMetaObject::invokeMethod(
        &lists.threads.receiver, [&lists] { delete_old_rows_now(lists); }, Qt::QueuedConnection);
}

bool load_finished(const VehicleLists &lists) {
    return !lists.rows_pending && !lists.threads.thumbnails;
}

QPixmap placeholder_thumbnail() {
    return QPixmap::fromImage(placeholder_image(thumbnail_box));
}

void insert_row(VehicleLists &lists, const VehicleRecord &row, const QString &standort) {
    QTreeView *tree = target_tree(lists, standort);
    if (!tree)
        return;
    const RowKey key{row.file, row.id};
    const QString id = row_id(key);
    // Two lines with one ID in one file share an identifier: as in a load, the
    // first one shown stands for both.
    if (lists.image_cache.contains(id))
        return;
    const QImage image = vehicle_thumbnail(lists.lokbilder_dir, row.picture);
    const QPixmap thumbnail = image.isNull() ? placeholder_thumbnail() : QPixmap::fromImage(image);
    lists.image_cache.insert(id, thumbnail);
    list_rows(tree).append(make_row(key, row, QIcon(thumbnail)));
}

void update_counts(VehicleLists &lists) {
    lists.left_count_label->setText(QString::number(list_rows(lists.left_tree).size()) +
                                    QLatin1Char(' ') + lists.text("rows_left"));
    lists.right_count_label->setText(QString::number(list_rows(lists.right_tree).size()) +
                                     QLatin1Char(' ') + lists.text("rows_right"));
}

void reload_view(VehicleLists &lists) {
    if (!lists.data_dir.isEmpty())
        load_data(lists, lists.data_dir);
}
