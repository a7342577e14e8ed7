#pragma once

#include <QHash>
#include <QString>

// Language code ("da", "en", "de") to text key to interface text. Every
// language has the same keys, so a lookup never misses.
using Translations = QHash<QString, QHash<QString, QString>>;
const Translations &translations();

// The codes of `translations` in the order of the flag buttons.
inline const char *const language_codes[] = {"da", "en", "de"};
