#include "vehicle_lists.h"

#include "load_thumbnails.h"
#include "project_layout.h"
#include "sorting.h"
#include "thumbnails.h"
#include "vehicle_columns.h"

#include <QHeaderView>
#include <QLabel>
#include <QSet>
#include <QTreeWidget>
#include <vector>

namespace {

constexpr int visible_rows = 20;
constexpr QSize icon_size{32, 32};
constexpr int row_height = icon_size.height() + 4;
const QString id_text_indent = QStringLiteral("   ");

// Whether the location code is exactly `code` (0 to 3) written out. Compared
// without making a text of `code`, as a load asks this for every vehicle line.
bool is_code(const QString &standort, int code) {
    return standort.size() == 1 && standort.front() == QLatin1Char(char('0' + code));
}

// The list that shows a vehicle of this code in the current view mode, if any.
QTreeWidget *target_tree(const VehicleLists &lists, const QString &standort) {
    if (is_code(standort, lists.view_mode == 0 ? standort::loco_layout : standort::wagon_layout))
        return lists.left_tree;
    if (is_code(standort, lists.view_mode == 0 ? standort::loco_vitrine : standort::wagon_vitrine))
        return lists.right_tree;
    return nullptr;
}

// The most of a field a cell shows: no column is wide enough for more, and laying
// out a field of megabytes (a damaged file) would stall the window for minutes.
constexpr qsizetype max_cell_text = 1000;

QString cell_text(const QString &field) {
    return field.left(max_cell_text);
}

// A row of the load: the list it goes to and the record it shows.
struct ShownRow {
    QTreeWidget *tree;
    const VehicleRecord *record;
    RowKey key;
    QString id;
};

// The item of a row without its thumbnail: identifier, texts and row data.
QTreeWidgetItem *make_item(const RowKey &key, const QString &id, const VehicleRecord &row) {
    auto *item = new QTreeWidgetItem;
    item->setData(0, row_id_role, id);
    item->setData(0, row_file_role, key.file);
    item->setData(0, row_vehicle_id_role, key.id);
    item->setText(0, id_text_indent + cell_text(key.id));
    for (int i = 0; i < int(columns.size()); ++i)
        item->setText(i + 1, cell_text(row.*columns[i].field));
    return item;
}

void set_thumbnail(VehicleLists &lists, QTreeWidgetItem *item, const QString &id,
                   const QPixmap &thumbnail, const QIcon &icon) {
    lists.image_cache.insert(id, thumbnail);
    lists.row_items.insert(id, item);
    item->setIcon(0, icon);
    item->setSizeHint(0, QSize(id_column_width, row_height));
}

QPixmap placeholder_thumbnail() {
    return QPixmap::fromImage(placeholder_image(thumbnail_box));
}

// The rows the records give, in record order: those whose code one of the lists
// shows in the current view mode. Two lines with one ID in one file share an
// identifier; the first one shown stands for both, as a move rewrites every line
// with that ID anyway.
std::vector<ShownRow> shown_rows(const VehicleLists &lists) {
    std::vector<ShownRow> rows;
    QSet<QString> shown_ids;
    for (const VehicleRecord &record : lists.all_rows) {
        QTreeWidget *tree = target_tree(lists, record.standort);
        if (!tree)
            continue;
        RowKey key{record.file, record.id};
        QString id = row_id(key);
        if (shown_ids.contains(id))
            continue;
        shown_ids.insert(id);
        rows.push_back({tree, &record, std::move(key), std::move(id)});
    }
    return rows;
}

// Appends the rows to their lists in order, each with the placeholder, and starts
// making their thumbnails: each list's rows in order, the two lists taking turns,
// so the rows on screen come first.
void append_rows(VehicleLists &lists, const std::vector<ShownRow> &rows) {
    // One placeholder for all rows: pixmaps and icons share their pixels.
    const QPixmap placeholder = placeholder_thumbnail();
    const QIcon placeholder_icon(placeholder);
    QList<QTreeWidgetItem *> items[2];
    std::vector<ThumbnailJob> jobs[2];
    for (const ShownRow &row : rows) {
        const int list = row.tree == lists.left_tree ? 0 : 1;
        QTreeWidgetItem *item = make_item(row.key, row.id, *row.record);
        set_thumbnail(lists, item, row.id, placeholder, placeholder_icon);
        items[list].append(item);
        jobs[list].push_back({row.id, picture_path(lists.lokbilder_dir, row.record->picture)});
    }
    lists.left_tree->addTopLevelItems(items[0]);
    lists.right_tree->addTopLevelItems(items[1]);

    std::vector<ThumbnailJob> in_turn;
    in_turn.reserve(rows.size());
    for (std::size_t i = 0; i < std::max(jobs[0].size(), jobs[1].size()); ++i) {
        for (std::vector<ThumbnailJob> &list_jobs : jobs) {
            if (i < list_jobs.size())
                in_turn.push_back(std::move(list_jobs[i]));
        }
    }
    start_thumbnails(lists, std::move(in_turn));
}

// The second half of a load, on the window's thread once the files are read.
void show_read_rows(VehicleLists &lists, VehicleFilesRead read) {
    lists.reading = false;
    lists.all_rows = std::move(read.records);
    append_rows(lists, shown_rows(lists));
    update_counts(lists);
    if (!read.failures.isEmpty() && lists.load_failed)
        lists.load_failed(read.failures);
}

} // namespace

QString row_id(const RowKey &key) {
    return key.file + QStringLiteral("::") + key.id;
}

RowKey row_key(const QTreeWidgetItem *item) {
    return {item->data(0, row_file_role).toString(), item->data(0, row_vehicle_id_role).toString()};
}

void setup_tree(VehicleLists &lists, QTreeWidget *tree) {
    tree->setColumnCount(int(columns.size()) + 1);
    QTreeWidgetItem *header = tree->headerItem();
    header->setText(0, QStringLiteral("ID"));
    header->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    tree->setColumnWidth(0, id_column_width);
    int width = id_column_width;
    for (int i = 0; i < int(columns.size()); ++i) {
        header->setText(i + 1, lists.text(columns[i].text_key));
        header->setTextAlignment(i + 1, Qt::AlignLeft | Qt::AlignVCenter);
        tree->setColumnWidth(i + 1, columns[i].width);
        width += columns[i].width;
    }
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionsMovable(false);
    tree->header()->setSectionsClickable(true);
    tree->setRootIsDecorated(false);
    tree->setUniformRowHeights(true);
    tree->setIconSize(icon_size);
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect_sort_headings(tree);
    const int frame = 2 * tree->frameWidth();
    tree->setFixedSize(width + frame,
                       tree->header()->sizeHint().height() + visible_rows * row_height + frame);
}

void load_data(VehicleLists &lists, const QString &new_data_dir) {
    const int load = ++lists.load_generation;
    lists.threads.cancel_thumbnails();
    lists.data_dir = new_data_dir;
    lists.lokbilder_dir = picture_dir(lists.data_dir);
    lists.reading = true;
    // The reading thread frees the old records first: they lie in its heap, and
    // freed here they took 13 ms at 5,000 vehicles, this thread and the reading
    // one waiting for that heap's lock in turn. A read whose load was overtaken
    // is freed there too.
    lists.threads.reading.start(
        [&lists, load, old_rows = std::move(lists.all_rows), data_dir = lists.data_dir]() mutable {
            old_rows.clear();
            auto read = std::make_shared<VehicleFilesRead>(read_vehicle_files(data_dir));
            QMetaObject::invokeMethod(
                &lists.threads.receiver,
                [&lists, load, read] {
                    if (load == lists.load_generation)
                        show_read_rows(lists, std::move(*read));
                    else
                        lists.threads.reading.start([read] { read->records.clear(); });
                },
                Qt::QueuedConnection);
        });
    lists.all_rows.clear();
    lists.row_items.clear();
    lists.left_tree->clear();
    lists.right_tree->clear();
    lists.image_cache.clear();
}

bool load_finished(const VehicleLists &lists) {
    return !lists.reading && !lists.threads.thumbnails;
}

void insert_row(VehicleLists &lists, const VehicleRecord &row, const QString &standort) {
    QTreeWidget *tree = target_tree(lists, standort);
    if (!tree)
        return;
    const RowKey key{row.file, row.id};
    const QString id = row_id(key);
    // Two lines with one ID in one file share an identifier: as in a load, the
    // first one shown stands for both.
    if (lists.image_cache.contains(id))
        return;
    const QImage image = vehicle_thumbnail(lists.lokbilder_dir, row.picture);
    QTreeWidgetItem *item = make_item(key, id, row);
    const QPixmap thumbnail = image.isNull() ? placeholder_thumbnail() : QPixmap::fromImage(image);
    set_thumbnail(lists, item, id, thumbnail, QIcon(thumbnail));
    tree->addTopLevelItem(item);
}

void update_counts(VehicleLists &lists) {
    lists.left_count_label->setText(QString::number(lists.left_tree->topLevelItemCount()) +
                                    QLatin1Char(' ') + lists.text("rows_left"));
    lists.right_count_label->setText(QString::number(lists.right_tree->topLevelItemCount()) +
                                     QLatin1Char(' ') + lists.text("rows_right"));
}

void reload_view(VehicleLists &lists) {
    if (!lists.data_dir.isEmpty())
        load_data(lists, lists.data_dir);
}
