#pragma once

// Reading what the two lists show, and clicking their rows and headings as the
// user does.

#include <QImage>
#include <QString>
#include <QStringList>
#include <Qt>

struct App;
class QLabel;
class QTreeView;

// The vehicle IDs of the list's rows, top to bottom.
QStringList row_ids(const QTreeView *tree);

// The vehicle IDs of the selected rows, top to bottom.
QStringList selected_ids(const QTreeView *tree);

// The vehicle IDs of the rows the list shows, top to bottom: without those the
// filter hides.
QStringList shown_ids(const QTreeView *tree);

// The texts of one column, top to bottom.
QStringList column_texts(const QTreeView *tree, int column);

// The ID column's text of every row, top to bottom.
QStringList id_texts(const QTreeView *tree);

// The ID column's texts of rows showing these IDs: each ID after three spaces.
QStringList indented(const QStringList &ids);

// The texts in code point order, for rows whose order a test leaves open or sets by sorting.
QStringList sorted(QStringList texts, Qt::SortOrder order = Qt::AscendingOrder);

// The headings of every column, left to right.
QStringList headings(const QTreeView *tree);

// The number a count label starts with.
int shown_count(const QLabel *label);

// Clicks the row at `row`, scrolled into view first.
void click_row(QTreeView *tree, int row, Qt::KeyboardModifiers modifiers = {});

// Ctrl-clicks the rows of these vehicle IDs, each scrolled into view first.
void ctrl_click_rows(QTreeView *tree, const QStringList &ids);

// Double-clicks the row of the vehicle ID, scrolled into view first, with the
// events a platform sends: press, release, press, double-click, release.
void double_click_row(QTreeView *tree, const QString &id, Qt::KeyboardModifiers modifiers = {},
                      Qt::MouseButton button = Qt::LeftButton);

// Clicks the heading of the column.
void click_heading(QTreeView *tree, int column);

// What the user sees of a row, and the identifier it carries.
struct RowLook {
    QString row_id;
    QStringList texts; // every column
    QImage icon;       // as ARGB32
    bool selected = false;
};

// The look of the row of the vehicle ID; an empty look when the list has none.
RowLook row_look(const QTreeView *tree, const QString &id);

// The thumbnail the lists keep for the row identifier, as ARGB32.
QImage cached_thumbnail(const App &app, const QString &row_id);
