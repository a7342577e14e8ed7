#pragma once

#include <QHash>
#include <QString>

struct App;

// Language code ("da", "en", "de") to text key to interface text. Every
// language has the same keys, so a lookup never misses.
using Translations = QHash<QString, QHash<QString, QString>>;
const Translations &translations();

// The interface text of `key` in the app's current language.
QString text(const App &app, const char *key);

// The codes of `translations` in the order of the flag buttons.
inline const char *const language_codes[] = {"da", "en", "de"};
