#pragma once

#include <QPixmap>
#include <QString>

struct App;

inline constexpr QSize flag_box{32, 20};

// The flag picture of a language, flag_<code>.png in `flag_dir`, shrunk to fit
// 32 × 20. A missing file gives a gray placeholder lettered with the code, any
// other unusable file a plain gray one.
QPixmap create_flag_image(const QString &lang_code, const QString &flag_dir);

// Switches the interface to the language and sets every text again.
void set_language(App &app, const QString &lang_code);
