#include "find_by_typing.h"

#include "vehicle_lists.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTreeView>
#include <algorithm>

namespace {

QModelIndex first_row_starting_with(const QTreeView *tree, const QString &text) {
    const VehicleListModel &rows = list_rows(tree);
    for (int i = 0; i < rows.size(); ++i) {
        if (!tree->isRowHidden(i, {}) && rows.row(i).key.id.startsWith(text, Qt::CaseInsensitive))
            return rows.index(i, 0);
    }
    return {};
}

bool is_typed_text(const QKeyEvent *event) {
    const QString text = event->text();
    // The test for empty text is needed because all_of is true for it; Shift is allowed.
    return !text.isEmpty() &&
           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
           std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isPrint(); });
}

class FindByTyping : public QObject {
public:
    explicit FindByTyping(QTreeView *tree) : QObject(tree), tree(tree) {}

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched != tree || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Backspace) {
            typed.clear();
            return false;
        }
        if (!last_key.isValid() || last_key.elapsed() > QApplication::keyboardInputInterval())
            typed.clear();
        const bool control = key->modifiers() & Qt::ControlModifier;
        if (key->key() == Qt::Key_Space &&
            !(key->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) &&
            (typed.isEmpty() || control)) {
            select_current(control);
            return true;
        }
        if (!is_typed_text(key))
            return false;
        typed += key->text();
        last_key.start();
        const QModelIndex found = first_row_starting_with(tree, typed);
        if (found.isValid()) {
            select_alone(found);
            tree->scrollTo(found);
        }
        return true;
    }

private:
    // Makes `row` the current row, the only one selected, and the row a selection
    // with Shift starts from, as a click on it does. The list takes that start only
    // from its own setCurrentIndex, which selects as the keys held say (Shift, held
    // for a capital letter, would extend the selection); in single selection it
    // selects the row alone whatever is held.
    void select_alone(const QModelIndex &row) {
        const QAbstractItemView::SelectionMode mode = tree->selectionMode();
        tree->setSelectionMode(QAbstractItemView::SingleSelection);
        tree->setCurrentIndex(row);
        tree->setSelectionMode(mode);
    }

    void select_current(bool toggle) {
        tree->selectionModel()->select(
            tree->currentIndex(),
            (toggle ? QItemSelectionModel::Toggle : QItemSelectionModel::Select) |
                QItemSelectionModel::Rows);
    }

    QTreeView *tree;
    QString typed;
    QElapsedTimer last_key; // since the last key that added to `typed`
};

} // namespace

void connect_find_by_typing(QTreeView *tree) {
    tree->installEventFilter(new FindByTyping(tree));
}
