#include "find_by_typing.h"

#include "vehicle_lists.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTreeWidget>
#include <algorithm>

namespace {

QTreeWidgetItem *first_row_starting_with(const QTreeWidget *tree, const QString &text) {
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        if (row_key(item).id.startsWith(text, Qt::CaseInsensitive))
            return item;
    }
    return nullptr;
}

bool is_typed_text(const QKeyEvent *event) {
    const QString text = event->text();
    return !text.isEmpty() &&
           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
           std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isPrint(); });
}

class FindByTyping : public QObject {
public:
    explicit FindByTyping(QTreeWidget *tree) : QObject(tree), tree(tree) {}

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
        if (QTreeWidgetItem *found = first_row_starting_with(tree, typed)) {
            tree->setCurrentItem(found, 0,
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            tree->scrollToItem(found);
        }
        return true;
    }

private:
    void select_current(bool toggle) {
        tree->selectionModel()->select(
            tree->currentIndex(),
            (toggle ? QItemSelectionModel::Toggle : QItemSelectionModel::Select) |
                QItemSelectionModel::Rows);
    }

    QTreeWidget *tree;
    QString typed;
    QElapsedTimer last_key; // since the last key that added to `typed`
};

} // namespace

void connect_find_by_typing(QTreeWidget *tree) {
    tree->installEventFilter(new FindByTyping(tree));
}
