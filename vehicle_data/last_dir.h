#pragma once

#include "file_outcome.h"

#include <QString>
#include <optional>

// Where the program remembers the last project folder the user chose.
struct SettingsLocation {
    QString APP_DIR;     // %APPDATA%\Tavrik, or <home>\Tavrik without APPDATA
    QString CONFIG_FILE; // last_dir.txt in APP_DIR
};

// The location for the current environment.
SettingsLocation settings_location();

// Creates the settings folder with any missing parents; false if that fails.
bool make_settings_dir(const SettingsLocation &settings);

// Makes `path` the whole content of the settings file, in UTF-8 without a
// byte-order mark or line end. On failure the file is as it was, and the
// outcome says why.
FileOutcome save_last_dir(const SettingsLocation &settings, const QString &path);

// The remembered folder, if the settings file names an existing folder. Blanks
// and line ends around the path are ignored; a byte-order mark is not, and a
// file that is not valid UTF-8 gives nothing.
std::optional<QString> load_last_dir(const SettingsLocation &settings);
