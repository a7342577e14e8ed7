#pragma once

class QLineEdit;
struct App;

// The text field above the lists that narrows both to the rows holding its text
// (set_filter) as it is typed. Escape in it empties it, and the platform's Find
// key (Ctrl+F) takes the keyboard to it from anywhere in the window. It is wide
// enough for its placeholder in every language, so that the window keeps its
// width when the language changes.
QLineEdit *make_filter_field(App &app);
