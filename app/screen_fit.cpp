#include "screen_fit.h"

#include "app_state.h"
#include "language_selector.h"
#include "list_geometry.h"
#include "project_dir_label.h"
#include "screen_fit_frame.h"
#include "screen_fit_seam.h"

#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QTreeView>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// States in which the window's size is the platform's, not its contents'.
constexpr Qt::WindowStates sized_by_platform =
    Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

std::function<QMargins(const QWidget &)> &frame_hook() {
    static std::function<QMargins(const QWidget &)> hook;
    return hook;
}

// The window's frame, title bar included. Qt's own idea of it, as in
// frameGeometry(), is too thin on Windows (screen_fit_frame_windows.cpp).
QMargins frame_of(const QWidget &window) {
    return frame_hook() ? frame_hook()(window) : system_frame(window);
}

// The window with its frame, where it lies on the screen.
QRect outer_frame(const QWidget &window) {
    return window.geometry().marginsAdded(frame_of(window));
}

// The work area of the screen as far as the window uses it. At a device pixel
// ratio other than 1, Qt rounds the area's size, and the window's size and place,
// to whole logical pixels, each by up to half a pixel: the window keeps one
// logical pixel off the area's right and bottom edges so that it never reaches a
// device pixel beyond them.
QRect usable_area(const QWidget &window, const QScreen &screen) {
    QRect area = screen.availableGeometry();
    if (window.devicePixelRatioF() != 1)
        area.adjust(0, 0, -1, -1);
    return area;
}

// Moves the window as little as it takes for its frame to lie inside `area`; a
// window larger than the area keeps its top left corner inside.
void move_inside(QWidget &window, const QRect &area) {
    const QRect frame = outer_frame(window);
    const QPoint inside(
        std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())),
        std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height())));
    // move() places the frame as Qt sees it: it takes the same step as the whole one.
    if (inside != frame.topLeft())
        window.move(window.pos() + (inside - frame.topLeft()));
}

// Brings the sizes of the frames, then of the window, up to date at once: the
// layouts of changed texts and list heights otherwise wait for requests posted
// for later, and the window's natural size would be measured before them.
void lay_out(App &app) {
    for (QWidget *frame : {app.lang_frame, app.mode_frame, app.btn_frame, app.bottom_frame})
        frame->layout()->activate();
    app.root->layout()->activate();
}

// The layout that holds the widget, among those of the window's grid.
QLayout *cell_of(const App &app, const QWidget *widget) {
    QLayout *grid = app.root->layout();
    for (int i = 0; i < grid->count(); ++i) {
        QLayout *cell = grid->itemAt(i)->layout();
        if (cell && cell->indexOf(widget) >= 0)
            return cell;
    }
    return nullptr;
}

// The least room the title keeps to the language selector and, moved left, to the
// window's edge.
constexpr int title_margin = 10;

// The title stays centred over the window where the language selector beside it
// leaves room, as on every screen wide enough for the lists; on a narrower one
// it moves to the left, clear of the selector.
void place_title(App &app) {
    QLayout *cell = cell_of(app, app.title_label);
    if (!cell)
        return;
    const int title_width = app.title_label->sizeHint().width();
    const int centred_right = app.root->width() / 2 + (title_width + 1) / 2;
    const int gap = app.root->layout()->spacing() + title_margin;
    const bool room = centred_right + gap <= app.lang_frame->x();
    cell->setAlignment(app.title_label, room ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    // Moved left, it keeps the lists' distance from the window's edge.
    QMargins margins = cell->contentsMargins();
    margins.setLeft(room ? 0 : title_margin);
    cell->setContentsMargins(margins);
    cell->activate();
}

void fit(App &app, bool move_inside_screen) {
    QWidget &window = *app.root;
    const QScreen *screen = window.screen();
    if (!screen)
        return;
    const bool keep_inside =
        window.isVisible() &&
        (move_inside_screen || screen->availableGeometry().contains(outer_frame(window)));

    QTreeView *const trees[] = {app.lists.left_tree, app.lists.right_tree};
    // What the window needs beside its lists stays the same at any width of theirs.
    lay_out(app);
    const int beside_lists = window.sizeHint().width() - trees[0]->width() - trees[1]->width();
    const int list_width =
        std::min(natural_list_width(trees[0]), (room_on_screen(window).width() - beside_lists) / 2);
    for (QTreeView *tree : trees)
        set_list_width(tree, list_width);

    show_project_dir(app);
    lay_out(app);
    const int without_lists = window.sizeHint().height() - trees[0]->minimumHeight();
    const int rows = rows_within(trees[0], room_on_screen(window).height() - without_lists);
    for (QTreeView *tree : trees)
        set_visible_rows(tree, rows);

    const bool sized_by_contents = !(window.windowState() & sized_by_platform);
    if (sized_by_contents) {
        lay_out(app);
        window.adjustSize();
    }
    lay_out(app);
    place_title(app);
    if (sized_by_contents && keep_inside)
        move_inside(window, usable_area(window, *screen));
}

// Fits the window again whenever the screen's work area or scale changes, with
// the flags for the new scale; the connections to the screen before are dropped.
void follow_screen(App &app, QScreen *screen) {
    app.screen_signals = std::make_unique<QObject>();
    if (!screen)
        return;
    const auto refit = [&app] {
        show_flags_for_screen(app);
        fit(app, true);
    };
    QObject::connect(screen, &QScreen::availableGeometryChanged, app.screen_signals.get(), refit);
    QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, app.screen_signals.get(), refit);
}

} // namespace

void set_window_frame(std::function<QMargins(const QWidget &window)> frame) {
    frame_hook() = std::move(frame);
}

QSize room_on_screen(const QWidget &window) {
    const QScreen *screen = window.screen();
    if (!screen)
        return {};
    return usable_area(window, *screen).size().shrunkBy(frame_of(window));
}

void fit_to_screen(App &app) {
    fit(app, false);
}

void keep_on_screen(App &app) {
    QWidget &window = *app.root;
    // The native window, made before it is shown, knows its screen and frame.
    window.winId();
    QWindow *handle = window.windowHandle();
    // The platform tells of a new screen in the midst of moving the window there;
    // a size set then would be undone as the move ends. By the time the fit runs,
    // the screen told of may be gone again.
    QObject::connect(
        handle, &QWindow::screenChanged, handle,
        [&app, handle] {
            follow_screen(app, handle->screen());
            show_flags_for_screen(app);
            fit(app, false);
        },
        Qt::QueuedConnection);
    // Where the platform first puts the window, and with which frame, shows only
    // once it is shown.
    QObject::connect(handle, &QWindow::visibleChanged, handle, [&app](bool visible) {
        if (visible)
            fit(app, true);
    });
    follow_screen(app, handle->screen());
    show_flags_for_screen(app);
    fit(app, false);
}
