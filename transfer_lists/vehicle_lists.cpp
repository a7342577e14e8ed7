#include "vehicle_lists.h"

#include "project_layout.h"
#include "sorting.h"
#include "thumbnails.h"
#include "vehicle_columns.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

namespace {

constexpr int visible_rows = 20;
constexpr QSize icon_size{32, 32};
constexpr int row_height = icon_size.height() + 4;
const QString id_text_indent = QStringLiteral("   ");

// The list that shows a vehicle of this code in the current view mode, if any.
QTreeWidget *target_tree(const VehicleLists &lists, const QString &standort) {
    const QString layout_code =
        QString::number(lists.view_mode == 0 ? standort::loco_layout : standort::wagon_layout);
    const QString vitrine_code =
        QString::number(lists.view_mode == 0 ? standort::loco_vitrine : standort::wagon_vitrine);
    if (standort == layout_code)
        return lists.left_tree;
    if (standort == vitrine_code)
        return lists.right_tree;
    return nullptr;
}

QPixmap make_thumbnail(const VehicleLists &lists, const VehicleRecord &row) {
    const QString path = picture_path(lists.lokbilder_dir, row.cols.value(19));
    QImage image;
    if (QFileInfo::exists(path))
        image = read_thumbnail(path);
    if (image.isNull())
        image = placeholder_image(thumbnail_box);
    return QPixmap::fromImage(image);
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
    lists.data_dir = new_data_dir;
    lists.lokbilder_dir = picture_dir(lists.data_dir);
    lists.all_rows.clear();
    lists.left_tree->clear();
    lists.right_tree->clear();
    lists.image_cache.clear();
    lists.all_rows = read_vehicle_files(lists.data_dir);
    for (const VehicleRecord &row : std::as_const(lists.all_rows))
        insert_row(lists, row, row.cols.value(2));
    update_counts(lists);
}

void insert_row(VehicleLists &lists, const VehicleRecord &row, const QString &standort) {
    QTreeWidget *tree = target_tree(lists, standort);
    if (!tree)
        return;
    const RowKey key{row.file, row.cols.value(0)};
    const QString id = row_id(key);
    // Two lines with one ID in one file share an identifier; the first one shown
    // stands for both, as a move rewrites every line with that ID anyway.
    if (lists.image_cache.contains(id))
        return;
    const QPixmap thumbnail = make_thumbnail(lists, row);
    lists.image_cache.insert(id, thumbnail);

    auto *item = new QTreeWidgetItem;
    item->setData(0, row_id_role, id);
    item->setData(0, row_file_role, key.file);
    item->setData(0, row_vehicle_id_role, key.id);
    item->setText(0, id_text_indent + key.id);
    item->setIcon(0, QIcon(thumbnail));
    item->setSizeHint(0, QSize(id_column_width, row_height));
    for (int i = 0; i < int(columns.size()); ++i)
        item->setText(i + 1, row.cols.value(columns[i].field));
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
