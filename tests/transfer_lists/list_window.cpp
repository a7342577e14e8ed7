/*
 * Starts the real window on temporary folders and reads or clicks its two tree widgets. ListWindow
 * has to be started before anything else, since that sets APPDATA, answers the folder dialog and
 * shows the window. The free functions then work on either list: readers go through the top-level
 * items from first to last, and clickers turn an item into a viewport point. Vehicles are matched
 * by the ID kept under a role in column 0, not by the visible text.
 */
#include "list_window.h"

#include "start_up.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Returns the first match, or null when there is none. The item still belongs to the tree, so it
// must not be deleted or kept across a reload.
QTreeWidgetItem *find_row(const QTreeWidget *tree, const QString &id) {
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        if (item->data(0, row_vehicle_id_role).toString() == id)
            return item;
    }
    return nullptr;
}

} // namespace

bool ListWindow::start() {
    if (!appdata.isValid() || !project.isValid())
        return false;
    // The settings folder and the dialog's answer must both be set before start_up(), which may
    // already use them.
    qputenv("APPDATA", QFile::encodeName(appdata.path()));
    app.ask_folder = [this](QWidget *, const QString &) { return project.path(); };
    start_up(app);
    app.root->show();
    // Clicks need rows and headings with real positions, which they have once the window is
    // exposed.
    return QTest::qWaitForWindowExposed(app.root.get());
}

void ListWindow::choose_project() {
    QTest::mouseClick(app.choose_button, Qt::LeftButton);
}

QStringList row_ids(const QTreeWidget *tree) {
    QStringList ids;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        ids.append(tree->topLevelItem(i)->data(0, row_vehicle_id_role).toString());
    return ids;
}

// Goes by the order of the rows, whatever order they were selected in.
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

void ctrl_click_rows(QTreeWidget *tree, const QStringList &ids) {
    for (const QString &id : ids) {
        QTreeWidgetItem *item = find_row(tree, id);
        if (!item)
            continue;
        // The item's rectangle depends on the scroll position, so the scrolling has to come first.
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          tree->visualItemRect(item).center());
    }
}

void click_heading(QTreeWidget *tree, int column) {
    QHeaderView *header = tree->header();
    // Aims five pixels to the right of the section's left edge, so a heading that starts at 80 is
    // clicked at x = 85.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, 5));
}

int shown_count(const QLabel *label) {
    // "7 vehicles" gives 7; text without a leading number gives 0.
    return label->text().section(QLatin1Char(' '), 0, 0).toInt();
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
    // An icon without sizes leaves the image null. Otherwise its first real size is taken, so no
    // scaling changes the pixels.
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
