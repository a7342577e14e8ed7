#pragma once

#include "app_state.h"

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// The program's real window, with a settings folder and a project folder of its
// own, shown off screen. The folder dialog is answered with the project folder.
struct ListWindow {
    QTemporaryDir appdata;
    QTemporaryDir project;
    App app;

    // Builds and shows the window; false when that failed.
    bool start();
    // Chooses the project folder through the choose button, loading it again
    // when it is already loaded.
    void choose_project();
};

// The vehicle IDs of the list's rows, top to bottom.
QStringList row_ids(const QTreeWidget *tree);

// The vehicle IDs of the selected rows, top to bottom.
QStringList selected_ids(const QTreeWidget *tree);

// The texts of one column, top to bottom.
QStringList column_texts(const QTreeWidget *tree, int column);

// Ctrl-clicks the rows of these vehicle IDs, each scrolled into view first.
void ctrl_click_rows(QTreeWidget *tree, const QStringList &ids);

// Clicks the heading of the column.
void click_heading(QTreeWidget *tree, int column);

// The number a count label starts with.
int shown_count(const QLabel *label);

// What the user sees of a row, and the identifier it carries.
struct RowLook {
    QString row_id;
    QStringList texts; // every column
    QImage icon;       // as ARGB32
    bool selected = false;
};

// The look of the row of the vehicle ID; an empty look when the list has none.
RowLook row_look(const QTreeWidget *tree, const QString &id);

// The thumbnail the lists keep for the row identifier, as ARGB32.
QImage cached_thumbnail(const App &app, const QString &row_id);
