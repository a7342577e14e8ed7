#pragma once

// What a generated demo project holds, told by the generator rather than read
// from its files.

#include "demo_project.h"

#include <QString>
#include <QStringList>

// The IDs of the vehicles a demo project with `options` gives location code `code`.
QStringList demo_ids_with_code(const DemoOptions &options, const QString &code);
