/*
 * Builds the main window and wires its widgets to the code that acts on them. start_up fills in
 * App's defaults, creates the root widget and its grid, then lets one builder after another place
 * its part of the window and store the pointers in App. The builders use each other's widgets, so
 * their order counts: the lists come before the arrow buttons, and the focus marks after both. The
 * signal handlers hold App by reference, so it must stay at one address while the window lives.
 * The texts and the fit to the screen follow last, and the remembered project is left to the event
 * loop.
 */
#include "start_up.h"

#include "app_state.h"
#include "arrow_images.h"
#include "choose_dir.h"
#include "drag_moves.h"
#include "failure_notices.h"
#include "filter_field.h"
#include "find_by_typing.h"
#include "focus_frame.h"
#include "follow_vehicle_files.h"
#include "grid_cells.h"
#include "language_selector.h"
#include "list_load.h"
#include "move_progress.h"
#include "moving.h"
#include "project_dir_label.h"
#include "project_layout.h"
#include "row_filter.h"
#include "screen_fit.h"
#include "translations.h"
#include "update_language.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeView>
#include <memory>

namespace {

// The rows of the window's grid, top to bottom; extra height goes to the empty last.
enum GridRow {
    // The enumerators serve directly as grid row numbers, counted from 0, so one inserted here
    // moves the rows after it down. The last must hold no widget, because start_up gives it the
    // stretch.
    title_row,
    view_mode_row,
    captions_row,
    lists_row,
    counts_row,
    project_row,
    credit_row,
    empty_row,
};

QFont arial(int points, QFont::Weight weight = QFont::Normal, bool italic = false) {
    return QFont(QStringLiteral("Arial"), points, weight, italic);
}

// Creates a widget that its parent owns, under the given object name. A null font leaves the
// widget with the font it inherits; setFont takes a copy, so callers may pass the address of a
// local QFont.
template <typename W> W *make(QWidget *parent, const char *name, const QFont *font = nullptr) {
    auto *widget = new W(parent);
    widget->setObjectName(QLatin1String(name));
    if (font)
        widget->setFont(*font);
    return widget;
}

QPushButton *make_image_button(QWidget *parent, const char *name, const QPixmap &image) {
    auto *button = make<QPushButton>(parent, name);
    button->setFlat(true);
    button->setIcon(QIcon(image));
    // The size is in logical pixels: a picture of 96 by 96 device pixels with a ratio of 2 is
    // shown at 48 by 48. Without this line the style's default icon size would apply.
    button->setIconSize(image.deviceIndependentSize().toSize());
    return button;
}

// The default for App's ask_folder. It blocks until the dialog closes and gives a null string when
// the user cancels.
QString ask_folder_with_dialog(QWidget *parent, const QString &title) {
    return QFileDialog::getExistingDirectory(parent, title);
}

// The default for App's show_notice. The box is modal, so the caller goes on after the user has
// closed it.
void show_warning(QWidget *parent, const QString &title, const QString &text) {
    QMessageBox::warning(parent, title, text);
}

// Each language's own name, for screen readers: the flag buttons show no text.
const QString language_names[] = {QStringLiteral("Dansk"), QStringLiteral("English"),
                                  QStringLiteral("Deutsch")};

void build_language_selector(App &app, QGridLayout *grid) {
    app.lang_frame = make_frame(app.root.get(), Qt::Horizontal, "lang_frame");
    // This shares the cell in column 2 with the title, which spans columns 0 to 2; the alignment
    // holds the selector in the top right corner.
    grid->addLayout(padded(app.lang_frame, pad(10, 10), Qt::AlignTop | Qt::AlignRight), title_row,
                    2);
    const QFont label_font = arial(10);
    app.lang_label = make<QLabel>(app.lang_frame, "lang_label", &label_font);
    app.lang_label->setText(text(app, "select_lang"));
    add_to_frame(app.lang_frame, app.lang_label, {});

    // The program's own folder rather than the working directory, which depends on how the program
    // was started.
    const QString flag_dir = QCoreApplication::applicationDirPath();
    for (const char *code : language_codes)
        app.flag_images.insert(QLatin1String(code),
                               create_flag_image(QLatin1String(code), flag_dir));
    // Codes, buttons and language_names are matched by index alone, so a change of order or a new
    // language must reach all three: index 2 is "de", de_button and "Deutsch".
    QPushButton **buttons[] = {&app.da_button, &app.en_button, &app.de_button};
    for (int i = 0; i < 3; ++i) {
        const QString code = QLatin1String(language_codes[i]);
        const QByteArray name = code.toLatin1() + "_button";
        *buttons[i] = make_image_button(app.lang_frame, name.constData(), app.flag_images[code]);
        (*buttons[i])->setAccessibleName(language_names[i]);
        add_to_frame(app.lang_frame, *buttons[i], pad(2, 0));
        // The handler keeps its own copy of the code, as the loop's variable is gone by the time
        // of a click.
        QObject::connect(*buttons[i], &QPushButton::clicked,
                         [&app, code] { set_language(app, code); });
    }
}

void build_view_mode(App &app, QGridLayout *grid) {
    app.lists.view_mode = ViewMode::locos;
    app.mode_frame = make_frame(app.root.get(), Qt::Horizontal, "mode_frame");
    grid->addLayout(padded(app.mode_frame, pad(0, 5)), view_mode_row, 0, 1, 3);
    const QFont font = arial(12);
    app.radio_loco = make<QRadioButton>(app.mode_frame, "radio_loco", &font);
    app.radio_loco->setText(text(app, "mode_loco"));
    app.radio_car = make<QRadioButton>(app.mode_frame, "radio_car", &font);
    app.radio_car->setText(text(app, "mode_car"));
    add_to_frame(app.mode_frame, app.radio_loco, pad(20, 0));
    add_to_frame(app.mode_frame, app.radio_car, pad(20, 0));
    app.view_mode_buttons = new QButtonGroup(app.root.get());
    // The view mode itself is the button's id, so the group's signals deliver a number that
    // show_view can cast straight back. No mode may have the value -1, which makes QButtonGroup
    // assign an id of its own.
    app.view_mode_buttons->addButton(app.radio_loco, int(ViewMode::locos));
    app.view_mode_buttons->addButton(app.radio_car, int(ViewMode::wagons));
    // Checked before the signals are connected: otherwise this toggle would call show_view while
    // the lists are still to be built. That is why the view mode is also set by hand at the top.
    app.radio_loco->setChecked(true);

    // A button shows its view however it becomes checked: by a click, the
    // keyboard or assistive technology. A click on the button that was checked
    // already changes nothing, so it reloads by itself.
    const auto show_view = [&app](int mode) {
        // Stored first, since reload_view is given just the lists and no mode.
        app.lists.view_mode = ViewMode(mode);
        follow_vehicle_files(app, app.lists.data_dir);
        reload_view(app.lists);
    };
    // A change of view toggles two buttons, the one that is left and the one that is chosen.
    // Reacting to the checked one alone loads the view once.
    QObject::connect(app.view_mode_buttons, &QButtonGroup::idToggled,
                     [show_view](int mode, bool checked) {
                         if (checked)
                             show_view(mode);
                     });
    // Remembers, from press to click, whether the button was checked already. With the locos
    // shown, a click on radio_car stores false, the toggle loads the wagons, and idClicked does
    // nothing more. A second click stores true, no toggle comes, and idClicked reloads. The flag
    // is shared because both handlers outlive this function.
    auto checked_when_pressed = std::make_shared<bool>(false);
    QObject::connect(app.view_mode_buttons, &QButtonGroup::idPressed,
                     [&app, checked_when_pressed](int mode) {
                         *checked_when_pressed = app.view_mode_buttons->button(mode)->isChecked();
                     });
    QObject::connect(app.view_mode_buttons, &QButtonGroup::idClicked,
                     [show_view, checked_when_pressed](int mode) {
                         if (*checked_when_pressed)
                             show_view(mode);
                     });
}

void build_lists(App &app, QGridLayout *grid) {
    const QFont caption = arial(12, QFont::Bold);
    app.left_label = make<QLabel>(app.root.get(), "left_label", &caption);
    app.left_label->setText(text(app, "left_label"));
    grid->addLayout(padded(app.left_label, {0, 5, 0, 0}), captions_row, 0);
    app.right_label = make<QLabel>(app.root.get(), "right_label", &caption);
    app.right_label->setText(text(app, "right_label"));
    grid->addLayout(padded(app.right_label, {0, 5, 0, 0}), captions_row, 2);

    app.lists.left_tree = make<QTreeView>(app.root.get(), "left_tree");
    grid->addLayout(padded(app.lists.left_tree, pad(10, 10)), lists_row, 0);
    app.btn_frame = make_frame(app.root.get(), Qt::Vertical, "btn_frame");
    grid->addLayout(padded(app.btn_frame, pad(10, 0)), lists_row, 1);
    app.lists.right_tree = make<QTreeView>(app.root.get(), "right_tree");
    grid->addLayout(padded(app.lists.right_tree, pad(10, 10)), lists_row, 2);
    // The lists get their texts through this callback instead of through App. It looks the key up
    // at each call, so it follows a later change of language.
    app.lists.text = [&app](const char *key) { return text(app, key); };
    setup_tree(app.lists, app.lists.left_tree);
    setup_tree(app.lists, app.lists.right_tree);
    connect_failure_notices(app);
    connect_drag_moves(app.lists);
    for (QTreeView *tree : {app.lists.left_tree, app.lists.right_tree})
        connect_find_by_typing(tree);

    const QFont count_font = arial(10);
    app.lists.left_count_label = make<QLabel>(app.root.get(), "left_count_label", &count_font);
    grid->addLayout(padded(app.lists.left_count_label, {0, 0, 0, 10}), counts_row, 0);
    app.lists.right_count_label = make<QLabel>(app.root.get(), "right_count_label", &count_font);
    grid->addLayout(padded(app.lists.right_count_label, {0, 0, 0, 10}), counts_row, 2);
    // Both count labels have to be in place by now.
    update_counts(app.lists);
}

// Fills btn_frame, which build_lists has already placed between the lists, so it must run after
// that builder.
void build_arrow_buttons(App &app) {
    app.img_right = create_arrow_image(48, ArrowDirection::right);
    app.img_left = create_arrow_image(48, ArrowDirection::left);
    app.btn_right = make_image_button(app.btn_frame, "btn_right", app.img_right);
    add_to_frame(app.btn_frame, app.btn_right, pad(0, 5));
    QObject::connect(app.btn_right, &QPushButton::clicked, [&app] { move_right(app.lists); });
    app.btn_left = make_image_button(app.btn_frame, "btn_left", app.img_left);
    add_to_frame(app.btn_frame, app.btn_left, pad(0, 5));
    QObject::connect(app.btn_left, &QPushButton::clicked, [&app] { move_left(app.lists); });
    app.undo_image = create_undo_image(48);
    app.undo_button = make_image_button(app.btn_frame, "undo_button", app.undo_image);
    add_to_frame(app.btn_frame, app.undo_button, pad(0, 5));
    // There is no move to take back yet. From now on history_changed sets the state again from
    // can_take_back, so code that changes the history has to call it.
    app.undo_button->setEnabled(false);
    QObject::connect(app.undo_button, &QPushButton::clicked, [&app] { take_back_move(app.lists); });
    app.lists.history_changed = [&app] { app.undo_button->setEnabled(can_take_back(app.lists)); };
    // The keyboard reaches the arrows between the lists they move between.
    QWidget::setTabOrder(app.lists.left_tree, app.btn_right);
    // Each call puts its second widget directly after its first, so the pairs must be given in the
    // order of the chain: left list, right arrow, left arrow, undo, right list.
    QWidget::setTabOrder(app.btn_right, app.btn_left);
    QWidget::setTabOrder(app.btn_left, app.undo_button);
    QWidget::setTabOrder(app.undo_button, app.lists.right_tree);
}

void build_project_choice(App &app, QGridLayout *grid) {
    app.bottom_frame = make_frame(app.root.get(), Qt::Horizontal, "bottom_frame");
    grid->addLayout(padded(app.bottom_frame, pad(0, 10)), project_row, 0, 1, 3);
    const QFont button_font = arial(10, QFont::Bold);
    app.choose_button = make<QPushButton>(app.bottom_frame, "choose_button", &button_font);
    app.choose_button->setText(text(app, "choose_project"));
    add_to_frame(app.bottom_frame, app.choose_button, {0, 0, 10, 0});
    QObject::connect(app.choose_button, &QPushButton::clicked, [&app] { choose_dir(app); });
    const QFont label_font = arial(10, QFont::Normal, true);
    app.dir_label = make<QLabel>(app.bottom_frame, "dir_label", &label_font);
    app.dir_label->setText(text(app, "choose_text"));
    add_to_frame(app.bottom_frame, app.dir_label, {});
}

// The filter between the two captions, where it takes no height from the lists,
// reached by the keyboard just before them.
void build_filter(App &app, QGridLayout *grid) {
    app.filter_field = make_filter_field(app);
    grid->addLayout(padded(app.filter_field, {0, 5, 0, 0}), captions_row, 0, 1, 3);
    connect_row_filter(app.lists);
    QWidget::setTabOrder(app.radio_car, app.filter_field);
}

// On the buttons that show only an image: the flags and those between the lists.
void mark_keyboard_focus(App &app) {
    for (QAbstractButton *button : {app.da_button, app.en_button, app.de_button})
        show_keyboard_focus(button);
    // The search finds the buttons that exist at this moment, so a button added to btn_frame later
    // would get no focus mark.
    for (QAbstractButton *button : app.btn_frame->findChildren<QAbstractButton *>())
        show_keyboard_focus(button);
}

} // namespace

void start_up(App &app) {
    // Without a settings folder the program still works; it only remembers nothing.
    app.settings = settings_location();
    make_settings_dir(app.settings);
    // Each call of text looks up the current language, so one must be set before the window title
    // asks for the first text.
    app.current_lang = QStringLiteral("da");
    app.current_project_dir.reset();
    // A hook that the caller has set beforehand is kept, which lets a test answer without opening
    // a dialog.
    if (!app.ask_folder)
        app.ask_folder = ask_folder_with_dialog;
    if (!app.show_notice)
        app.show_notice = show_warning;

    // App owns the root, and the root owns the widgets below it through Qt's parents. The plain
    // widget pointers in App are therefore valid only as long as the root is.
    app.root = std::make_unique<QWidget>();
    app.root->setObjectName(QStringLiteral("root"));
    app.root->setWindowTitle(text(app, "title"));
    auto *grid = new QGridLayout(app.root.get());
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // Extra room goes to an empty last row and column: every widget keeps its natural size.
    grid->setRowStretch(empty_row, 1);
    grid->setColumnStretch(3, 1);

    build_language_selector(app, grid);
    const QFont title_font = arial(16, QFont::Bold);
    app.title_label = make<QLabel>(app.root.get(), "title_label", &title_font);
    app.title_label->setText(text(app, "title"));
    grid->addLayout(padded(app.title_label, pad(0, 10)), title_row, 0, 1, 3);

    build_view_mode(app, grid);
    // The tree views create their headers themselves, without make, so the font is set for the
    // class.
    QApplication::setFont(arial(10, QFont::Bold), "QHeaderView");
    build_lists(app, grid);
    build_arrow_buttons(app);
    build_project_choice(app, grid);
    connect_move_progress(app);
    build_filter(app, grid);
    mark_keyboard_focus(app);

    const QFont credit_font = arial(8, QFont::Normal, true);
    app.credit_label = make<QLabel>(app.root.get(), "credit_label", &credit_font);
    app.credit_label->setText(text(app, "credit"));
    grid->addLayout(padded(app.credit_label, pad(5, 5), Qt::AlignRight | Qt::AlignVCenter),
                    credit_row, 2);

    // The builders have set the visible labels already; this adds what they leave out, such as the
    // names of the arrow buttons and the undo tooltip. It reaches widgets from the language
    // selector to the credit line, so it must follow the last builder.
    update_language(app);
    // After the texts, because the window's natural size depends on them.
    keep_on_screen(app);
    // The remembered project is loaded once the event loop runs, after the window
    // has been shown: the user sees the window at once, however large the project.
    QTimer::singleShot(0, app.root.get(), [&app] { restore_last_dir(app); });
}
