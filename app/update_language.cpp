/*
 * Writes the texts of the current language into the widgets that App points to, accessible names
 * and column headers included. It reads the language through text and creates nothing, so the
 * whole window must be built before the first call. Calling it again simply overwrites the texts,
 * which is how one function serves both start-up and a later change of language.
 */
#include "update_language.h"

#include "app_state.h"
#include "project_dir_label.h"
#include "translations.h"
#include "vehicle_columns.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

void update_language(App &app) {
    app.root->setWindowTitle(text(app, "title"));
    app.title_label->setText(text(app, "title"));
    app.lang_label->setText(text(app, "select_lang"));
    app.radio_loco->setText(text(app, "mode_loco"));
    app.radio_car->setText(text(app, "mode_car"));
    app.left_label->setText(text(app, "left_label"));
    app.right_label->setText(text(app, "right_label"));
    // A screen reader names each list by its caption; its description is its count.
    app.lists.left_tree->setAccessibleName(text(app, "left_label"));
    app.lists.right_tree->setAccessibleName(text(app, "right_label"));
    app.filter_field->setAccessibleName(text(app, "filter"));
    app.filter_field->setPlaceholderText(text(app, "filter_placeholder"));
    // The arrow buttons show only an image; their names say where they move to.
    app.btn_right->setAccessibleName(text(app, "right_label"));
    app.btn_right->setAccessibleDescription(text(app, "btn_right_description"));
    app.btn_left->setAccessibleName(text(app, "left_label"));
    app.undo_button->setAccessibleName(text(app, "undo"));
    app.undo_button->setToolTip(text(app, "undo"));
    app.btn_left->setAccessibleDescription(text(app, "btn_left_description"));
    app.choose_button->setText(text(app, "choose_project"));
    show_project_dir(app);
    app.credit_label->setText(text(app, "credit"));
    // Section 0 of the lists has no entry in columns, hence the shift by one: columns[0] names
    // section 1.
    for (int i = 0; i < int(columns.size()); ++i) {
        for (QTreeView *tree : {app.lists.left_tree, app.lists.right_tree})
            tree->model()->setHeaderData(i + 1, Qt::Horizontal, text(app, columns[i].text_key));
    }
    // The counts contain words as well, so they are written anew too.
    update_counts(app.lists);
}
