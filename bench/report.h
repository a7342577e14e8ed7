#pragma once

#include "samples.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// Prints a heading, each figure's median and spread, each goal with the ratio
// measured and whether it is met, and last one line of JSON: `context` with every
// figure's median. Ratios take a figure's median and a floor's fastest run.
// Gives whether every goal that the figures allow to judge is met.
bool print_report(const QString &heading, const QList<Figure> &figures, QJsonObject context);
