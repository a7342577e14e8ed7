/*
 * Reads the lists through their views' models and drives them with simulated mouse events. The
 * readers walk the top-level rows in model order, so rows hidden in the view count too, except in
 * shown_ids. Clicks on a row scroll it into view before asking the view for its position, so the
 * window must be laid out by then. A vehicle ID the list lacks leads to no click or an empty look,
 * not to an error.
 */
#include "list_reading.h"

#include "app_state.h"
#include "vehicle_lists.h"

#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <QTreeView>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The ID cell of the row of the vehicle ID; invalid when the list has none.
QModelIndex find_row(const QTreeView *tree, const QString &id) {
    const QAbstractItemModel *model = tree->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex cell = model->index(row, 0);
        // Compares the ID held under the role, not the cell's text, which may be indented; if two
        // rows share an ID, the topmost is returned.
        if (cell.data(row_vehicle_id_role).toString() == id)
            return cell;
    }
    return {};
}

// The rectangle is in viewport coordinates, so it is taken after scrolling and the click goes to
// the viewport, not the tree. A hidden row has an empty rectangle, so only rows that are shown can
// be hit.
void click_index(QTreeView *tree, const QModelIndex &cell, Qt::KeyboardModifiers modifiers) {
    tree->scrollTo(cell);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, modifiers, tree->visualRect(cell).center());
}

QStringList column_data(const QTreeView *tree, int column, int role) {
    QStringList values;
    const QAbstractItemModel *model = tree->model();
    for (int row = 0; row < model->rowCount(); ++row)
        values.append(model->index(row, column).data(role).toString());
    return values;
}

} // namespace

QStringList row_ids(const QTreeView *tree) {
    return column_data(tree, 0, row_vehicle_id_role);
}

QStringList selected_ids(const QTreeView *tree) {
    QStringList ids;
    const QAbstractItemModel *model = tree->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex cell = model->index(row, 0);
        // The ID cell stands for its whole row. The result follows model order, not the order of
        // the clicks, and includes selected rows that are hidden.
        if (tree->selectionModel()->isSelected(cell))
            ids.append(cell.data(row_vehicle_id_role).toString());
    }
    return ids;
}

QStringList shown_ids(const QTreeView *tree) {
    QStringList ids;
    const QAbstractItemModel *model = tree->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        // The empty parent index means the top level. Hiding is a property of the view, so the
        // model still holds these rows and row_ids still returns them.
        if (!tree->isRowHidden(row, {}))
            ids.append(model->index(row, 0).data(row_vehicle_id_role).toString());
    }
    return ids;
}

QStringList column_texts(const QTreeView *tree, int column) {
    return column_data(tree, column, Qt::DisplayRole);
}

QStringList id_texts(const QTreeView *tree) {
    return column_texts(tree, 0);
}

QStringList indented(const QStringList &ids) {
    QStringList texts;
    for (const QString &id : ids)
        texts.append(u"   "_s + id);
    return texts;
}

QStringList sorted(QStringList texts, Qt::SortOrder order) {
    // Compares character codes without a locale: "10" comes before "9", and capitals before small
    // letters.
    std::sort(texts.begin(), texts.end());
    if (order == Qt::DescendingOrder)
        std::reverse(texts.begin(), texts.end());
    return texts;
}

QStringList headings(const QTreeView *tree) {
    QStringList texts;
    for (int i = 0; i < tree->model()->columnCount(); ++i)
        texts.append(tree->model()->headerData(i, Qt::Horizontal).toString());
    return texts;
}

int shown_count(const QLabel *label) {
    // Takes the text before the first space: "12 rækker – Maksimalt 250 stk." gives 12, not 250. A
    // label that does not start with a number gives 0.
    return label->text().section(u' ', 0, 0).toInt();
}

void click_row(QTreeView *tree, int row, Qt::KeyboardModifiers modifiers) {
    click_index(tree, tree->model()->index(row, 0), modifiers);
}

void ctrl_click_rows(QTreeView *tree, const QStringList &ids) {
    // Under extended selection a Ctrl-click toggles, so a row that is already selected, or an ID
    // listed twice, ends up deselected.
    for (const QString &id : ids) {
        const QModelIndex cell = find_row(tree, id);
        if (cell.isValid())
            click_index(tree, cell, Qt::ControlModifier);
    }
}

void double_click_row(QTreeView *tree, const QString &id, Qt::KeyboardModifiers modifiers,
                      Qt::MouseButton button) {
    const QModelIndex cell = find_row(tree, id);
    if (!cell.isValid())
        return;
    tree->scrollTo(cell);
    // Taken once, before the first click, so that all the events land on the same point even if
    // that click changes the list.
    const QPoint centre = tree->visualRect(cell).center();
    QWidget *viewport = tree->viewport();
    QTest::mouseClick(viewport, button, modifiers, centre);
    QTest::mousePress(viewport, button, modifiers, centre);
    QTest::mouseDClick(viewport, button, modifiers, centre);
    QTest::mouseRelease(viewport, button, modifiers, centre);
}

void click_heading(QTreeView *tree, int column) {
    QHeaderView *header = tree->header();
    // Five pixels in from the section's left edge, because a press on the edge itself can grab the
    // resize handle. The header is not scrolled, so the column must already be in view.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, 5));
}

RowLook row_look(const QTreeView *tree, const QString &id) {
    const QModelIndex cell = find_row(tree, id);
    if (!cell.isValid())
        return {};
    RowLook look;
    look.row_id = cell.data(row_id_role).toString();
    for (int column = 0; column < tree->model()->columnCount(); ++column)
        look.texts.append(cell.siblingAtColumn(column).data().toString());
    const QIcon icon = cell.data(Qt::DecorationRole).value<QIcon>();
    // A row without a picture keeps a null image. Otherwise the first size the icon holds is
    // taken, and converted because QImage's == treats images of different formats as unequal.
    if (!icon.availableSizes().isEmpty())
        look.icon = icon.pixmap(icon.availableSizes().constFirst())
                        .toImage()
                        .convertToFormat(QImage::Format_ARGB32);
    look.selected = tree->selectionModel()->isSelected(cell);
    return look;
}

QImage cached_thumbnail(const App &app, const QString &row_id) {
    // The same format as row_look gives its icon, so the two can be compared directly.
    return app.lists.loading.image_cache.value(row_id).toImage().convertToFormat(
        QImage::Format_ARGB32);
}
