/*
 * Lays a child frame over a button and shows or hides it from an event filter on that button.
 * Filter and frame are both children of the button and are deleted with it, so callers have
 * nothing to keep or free.
 */
#include "focus_frame.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFrame>

namespace {

// Keeps the frame on the button's edges and shows it with the keyboard's focus.
class FocusFrame : public QObject {
public:
    explicit FocusFrame(QAbstractButton *button)
        : QObject(button), button(button), frame(new QFrame(button)) {
        frame->setObjectName(QStringLiteral("focus_frame"));
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        frame->setLineWidth(2);
        QPalette palette = frame->palette();
        // A plain QFrame draws its lines in the WindowText colour.
        palette.setColor(QPalette::WindowText, palette.color(QPalette::Highlight));
        frame->setPalette(palette);
        // The frame covers the whole button; without this it would take the clicks meant for it.
        frame->setAttribute(Qt::WA_TransparentForMouseEvents);
        frame->hide();
    }

    bool eventFilter(QObject *, QEvent *event) override {
        switch (event->type()) {
        case QEvent::FocusIn:
            frame->setGeometry(button->rect());
            // Qt sets this attribute on the window when the keyboard moves the focus, so a click
            // on the button shows no frame.
            frame->setVisible(button->window()->testAttribute(Qt::WA_KeyboardFocusChange));
            break;
        case QEvent::FocusOut:
            frame->hide();
            break;
        case QEvent::Resize:
            // The button already has its new size when this event arrives.
            frame->setGeometry(button->rect());
            break;
        default:
            break;
        }
        // Lets the button handle each event itself as well.
        return false;
    }

private:
    QAbstractButton *button;
    QFrame *frame;
};

} // namespace

void show_keyboard_focus(QAbstractButton *button) {
    button->installEventFilter(new FocusFrame(button));
}
