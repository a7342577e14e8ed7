#pragma once

// What the programs that draw the project's pictures share: they paint without
// a screen and write into the one folder their command line names.

#include <QDir>
#include <QString>
#include <optional>

// Lets the program paint on build machines without a display; call before the
// QGuiApplication is made.
void paint_off_screen();

// Prints "<program>: <message>" on standard error.
void print_error(const char *program, const QString &message);

// The output folder that the only argument names, created if missing; nothing,
// after saying why, when there is no such argument or the folder cannot be made.
std::optional<QDir> output_folder(const char *program);
