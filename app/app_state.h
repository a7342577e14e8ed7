#pragma once

#include "last_dir.h"
#include "vehicle_lists.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QButtonGroup;
class QLabel;
class QProgressDialog;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// Everything the one window holds, from start-up until it closes.
struct App {
    SettingsLocation settings;
    QString current_lang = QStringLiteral("da");
    std::optional<QString> current_project_dir; // as the folder dialog gave it

    std::unique_ptr<QWidget> root;
    QWidget *lang_frame = nullptr;
    QLabel *lang_label = nullptr;
    QPushButton *da_button = nullptr;
    QPushButton *en_button = nullptr;
    QPushButton *de_button = nullptr;
    QLabel *title_label = nullptr;
    QWidget *mode_frame = nullptr;
    QButtonGroup *view_mode_buttons = nullptr;
    QRadioButton *radio_loco = nullptr;
    QRadioButton *radio_car = nullptr;
    QLabel *left_label = nullptr;
    QLabel *right_label = nullptr;
    QLineEdit *filter_field = nullptr; // between the captions, above both lists
    QWidget *btn_frame = nullptr;
    QPushButton *btn_right = nullptr;
    QPushButton *btn_left = nullptr;
    QPushButton *undo_button = nullptr;
    QWidget *bottom_frame = nullptr;
    QPushButton *choose_button = nullptr;
    QLabel *dir_label = nullptr;
    QLabel *credit_label = nullptr;

    VehicleLists lists; // the two lists, their count labels and the loaded project
    QProgressDialog *move_progress = nullptr; // of the move under way, if any

    // Receives the signals of the screen the window is on; replaced when it moves.
    std::unique_ptr<QObject> screen_signals;

    QHash<QString, QPixmap> flag_images;
    QPixmap img_right;
    QPixmap img_left;
    QPixmap undo_image;

    // Asks the user for a folder; gives an empty text when cancelled. Tests answer
    // it in advance instead of showing the modal dialog.
    std::function<QString(QWidget *parent, const QString &title)> ask_folder;

    // Tells the user of a failure they must act on, as a warning message box.
    // Tests read the notice here instead.
    std::function<void(QWidget *parent, const QString &title, const QString &text)> show_notice;
};
