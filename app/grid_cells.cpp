/*
 * Builds spacing from nested layouts: each widget gets a layout of its own, whose margins are the
 * space around it.
 */
#include "grid_cells.h"

#include <QBoxLayout>
#include <QWidget>

QLayout *padded(QWidget *widget, Pad space, Qt::Alignment alignment) {
    auto *cell = new QVBoxLayout;
    cell->setContentsMargins(space.left, space.top, space.right, space.bottom);
    cell->setSpacing(0);
    cell->addWidget(widget, 0, alignment);
    return cell;
}

QWidget *make_frame(QWidget *parent, Qt::Orientation orientation, const char *name) {
    auto *frame = new QWidget(parent);
    frame->setObjectName(QLatin1String(name));
    auto *line = new QBoxLayout(
        orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, frame);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    // Ties the frame to its size hint, so it follows its texts.
    line->setSizeConstraint(QLayout::SetFixedSize);
    return frame;
}

void add_to_frame(QWidget *frame, QWidget *child, Pad space) {
    // The cast holds only for frames from make_frame, whose layout is a QBoxLayout.
    static_cast<QBoxLayout *>(frame->layout())->addLayout(padded(child, space));
}
