#include "cell_tooltips.h"

#include <QEvent>
#include <QHelpEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QToolTip>
#include <QTreeView>

namespace {

// Whether the cell's text is wider than the room the style gives it beside the
// thumbnail, within the margins it keeps at the text's ends.
bool is_cut_short(const QTreeView *tree, const QModelIndex &cell, const QString &text) {
    QStyleOptionViewItem option;
    option.initFrom(tree);
    option.rect = tree->visualRect(cell);
    option.font = tree->font();
    option.fontMetrics = tree->fontMetrics();
    option.text = text;
    option.features = QStyleOptionViewItem::HasDisplay;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    const QIcon icon = cell.data(Qt::DecorationRole).value<QIcon>();
    if (!icon.isNull()) {
        option.features |= QStyleOptionViewItem::HasDecoration;
        option.icon = icon;
        option.decorationSize = icon.actualSize(tree->iconSize());
        option.decorationPosition = QStyleOptionViewItem::Left;
        option.decorationAlignment = Qt::AlignCenter;
    }
    const QStyle *style = tree->style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
    const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &option, tree);
    return option.fontMetrics.horizontalAdvance(text) > room.width() - 2 * margin;
}

// Answers the list's requests for a tooltip in place of its delegate, which shows
// a tooltip only for a text of its own.
class CellTooltips : public QObject {
public:
    explicit CellTooltips(QTreeView *tree) : QObject(tree), tree(tree) {}

    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() != QEvent::ToolTip)
            return false;
        const auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex cell = tree->indexAt(help->pos());
        const QString text = cell.data().toString();
        if (cell.isValid() && is_cut_short(tree, cell, text))
            QToolTip::showText(help->globalPos(), text, tree->viewport(), tree->visualRect(cell));
        else
            QToolTip::hideText();
        return true;
    }

private:
    QTreeView *tree;
};

} // namespace

void connect_cell_tooltips(QTreeView *tree) {
    tree->viewport()->installEventFilter(new CellTooltips(tree));
}
