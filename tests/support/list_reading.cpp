#include "list_reading.h"

#include "app_state.h"
#include "vehicle_lists.h"

#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QTreeWidgetItem *find_row(const QTreeWidget *tree, const QString &id) {
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        if (item->data(0, row_vehicle_id_role).toString() == id)
            return item;
    }
    return nullptr;
}

void click_item(QTreeWidget *tree, QTreeWidgetItem *item, Qt::KeyboardModifiers modifiers) {
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, modifiers,
                      tree->visualItemRect(item).center());
}

} // namespace

QStringList row_ids(const QTreeWidget *tree) {
    QStringList ids;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        ids.append(tree->topLevelItem(i)->data(0, row_vehicle_id_role).toString());
    return ids;
}

QStringList selected_ids(const QTreeWidget *tree) {
    QStringList ids;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = tree->topLevelItem(i);
        if (item->isSelected())
            ids.append(item->data(0, row_vehicle_id_role).toString());
    }
    return ids;
}

QStringList column_texts(const QTreeWidget *tree, int column) {
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts.append(tree->topLevelItem(i)->text(column));
    return texts;
}

QStringList id_texts(const QTreeWidget *tree) {
    return column_texts(tree, 0);
}

QStringList indented(const QStringList &ids) {
    QStringList texts;
    for (const QString &id : ids)
        texts.append(u"   "_s + id);
    return texts;
}

QStringList sorted(QStringList texts, Qt::SortOrder order) {
    std::sort(texts.begin(), texts.end());
    if (order == Qt::DescendingOrder)
        std::reverse(texts.begin(), texts.end());
    return texts;
}

QStringList headings(const QTreeWidget *tree) {
    QStringList texts;
    for (int i = 0; i < tree->columnCount(); ++i)
        texts.append(tree->headerItem()->text(i));
    return texts;
}

int shown_count(const QLabel *label) {
    return label->text().section(u' ', 0, 0).toInt();
}

void click_row(QTreeWidget *tree, int row, Qt::KeyboardModifiers modifiers) {
    click_item(tree, tree->topLevelItem(row), modifiers);
}

void ctrl_click_rows(QTreeWidget *tree, const QStringList &ids) {
    for (const QString &id : ids) {
        if (QTreeWidgetItem *item = find_row(tree, id))
            click_item(tree, item, Qt::ControlModifier);
    }
}

void double_click_row(QTreeWidget *tree, const QString &id, Qt::KeyboardModifiers modifiers,
                      Qt::MouseButton button) {
    QTreeWidgetItem *item = find_row(tree, id);
    if (!item)
        return;
    tree->scrollToItem(item);
    const QPoint centre = tree->visualItemRect(item).center();
    QWidget *viewport = tree->viewport();
    QTest::mouseClick(viewport, button, modifiers, centre);
    QTest::mousePress(viewport, button, modifiers, centre);
    QTest::mouseDClick(viewport, button, modifiers, centre);
    QTest::mouseRelease(viewport, button, modifiers, centre);
}

void click_heading(QTreeWidget *tree, int column) {
    QHeaderView *header = tree->header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, 5));
}

RowLook row_look(const QTreeWidget *tree, const QString &id) {
    const QTreeWidgetItem *item = find_row(tree, id);
    if (!item)
        return {};
    RowLook look;
    look.row_id = item->data(0, row_id_role).toString();
    for (int column = 0; column < tree->columnCount(); ++column)
        look.texts.append(item->text(column));
    const QIcon icon = item->icon(0);
    if (!icon.availableSizes().isEmpty())
        look.icon = icon.pixmap(icon.availableSizes().constFirst())
                        .toImage()
                        .convertToFormat(QImage::Format_ARGB32);
    look.selected = item->isSelected();
    return look;
}

QImage cached_thumbnail(const App &app, const QString &row_id) {
    return app.lists.image_cache.value(row_id).toImage().convertToFormat(QImage::Format_ARGB32);
}
