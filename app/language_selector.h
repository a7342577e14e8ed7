#pragma once

#include <QPixmap>
#include <QString>

struct App;

// The size of a flag on its button, in logical pixels.
inline constexpr QSize flag_box{32, 20};

// The flag picture of a language for a screen of the device pixel ratio `ratio`:
// `flag_box` large in logical pixels, and at that ratio in device pixels. It is
// read from `flag_dir`: flag_<code>_<width>x<height>.png where a picture is drawn
// for those device pixels (flag_de_48x30.png at 1.5), else flag_<code>.png,
// shrunk to fit them. A picture smaller than `flag_box` keeps its size in logical
// pixels. A missing file gives a gray placeholder lettered with the code, any
// other unusable file a plain gray one, both drawn at `ratio`.
QPixmap create_flag_image(const QString &lang_code, const QString &flag_dir, qreal ratio = 1);

// Puts on the flag buttons the flags for the device pixel ratio of the window's
// screen, from the program's folder, where they show flags made for another
// ratio. Called whenever the window's screen or that screen's scale changes.
void show_flags_for_screen(App &app);

// Switches the interface to the language and sets every text again.
void set_language(App &app, const QString &lang_code);
