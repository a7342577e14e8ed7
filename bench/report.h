#pragma once

#include "samples.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// Prints a heading, each figure's median and spread, the ratios the figures are
// judged by, and last one line of JSON: `context` with every figure's median.
void print_report(const QString &heading, const QList<Figure> &figures, QJsonObject context);
