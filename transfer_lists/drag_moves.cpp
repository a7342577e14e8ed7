#include "drag_moves.h"

#include "moving.h"
#include "vehicle_lists.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QFrame>
#include <QMimeData>
#include <QMouseEvent>
#include <QTreeView>
#include <utility>

namespace {

QByteArray drag_origin(const VehicleLists &lists, const QTreeView *source) {
    return QByteArray::number(QCoreApplication::applicationPid()) +
           (source == lists.left_tree ? QByteArrayLiteral(" left") : QByteArrayLiteral(" right"));
}

// The list a drag of this window's rows comes from; null for any other drag.
const QTreeView *dragged_from(const VehicleLists &lists, const QMimeData *data) {
    if (!data->hasFormat(row_drag_type))
        return nullptr;
    const QByteArray origin = data->data(row_drag_type);
    for (const QTreeView *tree : {lists.left_tree, lists.right_tree}) {
        if (origin == drag_origin(lists, tree))
            return tree;
    }
    return nullptr;
}

QFrame *make_drop_marker(QTreeView *tree) {
    auto *marker = new QFrame(tree);
    marker->setObjectName(QStringLiteral("drop_marker"));
    marker->setFrameStyle(QFrame::Box | QFrame::Plain);
    marker->setLineWidth(3);
    QPalette palette = marker->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Highlight));
    marker->setPalette(palette);
    // Drags and clicks go through it to the list below.
    marker->setAttribute(Qt::WA_TransparentForMouseEvents);
    marker->hide();
    return marker;
}

// Starts the drag; the drop, inside exec(), does the move.
void start_row_drag(const VehicleLists &lists, QTreeView *source, const VehicleRow &row) {
    auto *drag = new QDrag(source);
    drag->setMimeData(row_drag_data(lists, source));
    drag->setPixmap(row.thumbnail.pixmap(source->iconSize()));
    drag->exec(Qt::MoveAction);
}

// Watches both lists' viewports: starts a drag from a press on a selected row,
// takes drops, and moves a double-clicked row. The lists' own dragging stays off, as it would
// reorder a list or take rows out of it without rewriting their files.
class DragMoves : public QObject {
public:
    explicit DragMoves(VehicleLists &lists)
        : QObject(lists.left_tree), lists(lists), left_viewport(lists.left_tree->viewport()),
          left_marker(make_drop_marker(lists.left_tree)),
          right_marker(make_drop_marker(lists.right_tree)) {}

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (!is_watched(event->type()))
            return false;
        // Told apart by the viewport's address alone: the lists may be in the middle
        // of being destroyed when their viewports' last events arrive.
        QTreeView *tree = watched == left_viewport ? lists.left_tree : lists.right_tree;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            pressed(tree, static_cast<QMouseEvent *>(event));
            return false;
        case QEvent::MouseMove:
            return mouse_moved(tree, static_cast<QMouseEvent *>(event));
        case QEvent::MouseButtonRelease:
            return released();
        case QEvent::MouseButtonDblClick:
            return double_clicked(tree, static_cast<QMouseEvent *>(event));
        case QEvent::DragEnter:
        case QEvent::DragMove:
            hovered(tree, static_cast<QDragMoveEvent *>(event));
            return true;
        case QEvent::DragLeave:
            marker(tree)->hide();
            return true;
        case QEvent::Drop:
            dropped(tree, static_cast<QDropEvent *>(event));
            return true;
        default:
            return false;
        }
    }

private:
    static bool is_watched(QEvent::Type type) {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop:
            return true;
        default:
            return false;
        }
    }

    QFrame *marker(const QTreeView *tree) const {
        return tree == lists.left_tree ? left_marker : right_marker;
    }

    void pressed(QTreeView *tree, const QMouseEvent *event) {
        release_after_drag = false;
        press_tree = event->button() == Qt::LeftButton ? tree : nullptr;
        press_position = event->position().toPoint();
    }

    // Once a press on a selected row moves, the list does not extend its selection:
    // the move either starts a drag of the selected rows or stays too short for one.
    bool mouse_moved(QTreeView *tree, const QMouseEvent *event) {
        if (tree != press_tree || !(event->buttons() & Qt::LeftButton))
            return false;
        const QModelIndex row = tree->indexAt(press_position);
        if (!row.isValid() || !tree->selectionModel()->isSelected(row))
            return false;
        if ((event->position().toPoint() - press_position).manhattanLength() >=
            QApplication::startDragDistance()) {
            press_tree = nullptr;
            // Qt on Windows sends the release that ended the drag afterwards, to
            // the list under the cursor. The list the drag came from, having seen
            // only the press, would take the two for a click and, released outside
            // its rows, clear the selection of rows a refused or failed drop left
            // where they were.
            release_after_drag = true;
            start_row_drag(lists, tree, list_rows(tree).row(row.row()));
        }
        return true;
    }

    bool released() {
        press_tree = nullptr;
        return std::exchange(release_after_drag, false);
    }

    // Handled here rather than through the list's doubleClicked, which any
    // button's double-click sends.
    bool double_clicked(QTreeView *tree, const QMouseEvent *event) {
        const QModelIndex row = tree->indexAt(event->position().toPoint());
        if (event->button() != Qt::LeftButton || !row.isValid())
            return false;
        move_row(lists, tree, row.row());
        return true;
    }

    bool would_take(const QTreeView *tree, const QDropEvent *event) const {
        const QTreeView *source = dragged_from(lists, event->mimeData());
        return source && source != tree && would_move_rows(lists, source);
    }

    void hovered(const QTreeView *tree, QDragMoveEvent *event) {
        const bool takes = would_take(tree, event);
        if (takes) {
            event->setDropAction(Qt::MoveAction);
            event->accept();
            marker(tree)->setGeometry(tree->rect());
            marker(tree)->raise();
        } else {
            event->ignore();
        }
        marker(tree)->setVisible(takes);
    }

    void dropped(const QTreeView *tree, QDropEvent *event) {
        marker(tree)->hide();
        if (!would_take(tree, event)) {
            event->ignore();
            return;
        }
        event->setDropAction(Qt::MoveAction);
        event->accept();
        move_selected_rows(lists, dragged_from(lists, event->mimeData()));
    }

    VehicleLists &lists;
    const QObject *left_viewport;
    QFrame *left_marker;
    QFrame *right_marker;
    QTreeView *press_tree = nullptr; // the list a left press went to, until it ends
    QPoint press_position;
    bool release_after_drag = false;
};

} // namespace

void connect_drag_moves(VehicleLists &lists) {
    auto *drag_moves = new DragMoves(lists);
    for (QTreeView *tree : {lists.left_tree, lists.right_tree}) {
        tree->viewport()->setAcceptDrops(true);
        tree->viewport()->installEventFilter(drag_moves);
    }
}

QMimeData *row_drag_data(const VehicleLists &lists, const QTreeView *source) {
    auto *data = new QMimeData;
    data->setData(row_drag_type, drag_origin(lists, source));
    return data;
}
