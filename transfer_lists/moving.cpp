#include "moving.h"

#include "vehicle_lists.h"

#include <QPainter>
#include <QPolygonF>
#include <QTreeWidget>
#include <optional>

namespace {

QList<QTreeWidgetItem *> selected_top_to_bottom(const QTreeWidget *tree) {
    QList<QTreeWidgetItem *> selected;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        if (item->isSelected())
            selected.append(item);
    }
    return selected;
}

// Moves the selected rows of `from` to the end of `to`, each only after its file
// says where it now stands, so the lists never run ahead of the files.
void move_selected(VehicleLists &lists, QTreeWidget *from, QTreeWidget *to, int code,
                   int target_limit) {
    const QList<QTreeWidgetItem *> selected = selected_top_to_bottom(from);
    int moved = 0;
    std::optional<MoveFailure> failure;
    for (QTreeWidgetItem *item : selected) {
        if (to->topLevelItemCount() >= target_limit)
            break;
        FileOutcome outcome = update_row_file(row_key(item), code);
        if (!outcome.ok()) {
            failure = MoveFailure{row_key(item).id, item->text(1), std::move(outcome), moved,
                                  int(selected.size()) - moved};
            break;
        }
        from->takeTopLevelItem(from->indexOfTopLevelItem(item));
        to->addTopLevelItem(item);
        ++moved;
    }
    update_counts(lists);
    if (failure && lists.move_failed)
        lists.move_failed(*failure);
}

} // namespace

void move_right(VehicleLists &lists) {
    const int code = lists.view_mode == 0 ? standort::loco_vitrine : standort::wagon_vitrine;
    move_selected(lists, lists.left_tree, lists.right_tree, code, std::numeric_limits<int>::max());
}

void move_left(VehicleLists &lists) {
    if (lists.left_tree->topLevelItemCount() >= MAX_LEFT)
        return;
    const int code = lists.view_mode == 0 ? standort::loco_layout : standort::wagon_layout;
    move_selected(lists, lists.right_tree, lists.left_tree, code, MAX_LEFT);
}

QPixmap create_arrow_image(int size, const QString &direction) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const bool right = direction == QLatin1String("right");
    if (right || direction == QLatin1String("left")) {
        // Drawn pointing right; the left arrow is its mirror image.
        const auto x = [&](double fraction) { return (right ? fraction : 1.0 - fraction) * size; };
        const auto y = [&](double fraction) { return fraction * size; };
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, std::max(2, size / 12), Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(x(0.2), y(0.5)), QPointF(x(0.8), y(0.5)));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawPolygon(
            QPolygonF{QPointF(x(0.7), y(0.35)), QPointF(x(0.7), y(0.65)), QPointF(x(0.9), y(0.5))});
    }
    return QPixmap::fromImage(image);
}
