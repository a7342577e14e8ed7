/*
 * Builds the filter field, whose every change of text goes to set_filter, together with its two
 * shortcuts. The window's root owns the field, and the width is worked out once, from the
 * placeholders of all languages.
 */
#include "filter_field.h"

#include "app_state.h"
#include "row_filter.h"
#include "translations.h"

#include <QLineEdit>
#include <QShortcut>
#include <algorithm>

namespace {

// Wide enough for the longest placeholder of the languages: QLineEdit's size hint
// makes room for seventeen "x" beside its frame, margins and clear button.
int width_for_placeholders(const QLineEdit *field) {
    const QFontMetrics metrics = field->fontMetrics();
    int widest = 0;
    for (const char *code : language_codes) {
        const QString placeholder =
            translations().value(QLatin1String(code)).value(QStringLiteral("filter_placeholder"));
        widest = std::max(widest, metrics.horizontalAdvance(placeholder));
    }
    // Swaps the room for seventeen "x" for that of the widest placeholder: a hint of 130, an "x"
    // of 6 and a placeholder of 140 give 130 - 102 + 140 = 168 pixels.
    return field->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x')) + widest;
}

} // namespace

QLineEdit *make_filter_field(App &app) {
    auto *field = new QLineEdit(app.root.get());
    field->setObjectName(QStringLiteral("filter_field"));
    field->setFont(QFont(QStringLiteral("Arial"), 10));
    field->setClearButtonEnabled(true);
    // Comes after the font and the clear button, as the width is measured with both.
    field->setFixedWidth(width_for_placeholders(field));
    // textChanged is also sent when the text is cleared by code, so Escape lifts the filter
    // through this same connection.
    QObject::connect(field, &QLineEdit::textChanged,
                     [&app](const QString &text) { set_filter(app.lists, text); });

    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), field);
    // Limits Escape to the time the field itself has the focus, leaving the key to other widgets
    // otherwise.
    escape->setContext(Qt::WidgetShortcut);
    QObject::connect(escape, &QShortcut::activated, field, &QLineEdit::clear);
    auto *find = new QShortcut(QKeySequence::Find, app.root.get());
    QObject::connect(find, &QShortcut::activated, field, [field] {
        field->setFocus(Qt::ShortcutFocusReason);
        // With the old text selected, the next key typed replaces it.
        field->selectAll();
    });
    return field;
}
