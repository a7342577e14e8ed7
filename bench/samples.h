#pragma once

#include <QList>
#include <QString>
#include <functional>

// The repeated measurements of one figure, in milliseconds (or megabytes).
struct Figure {
    QString name;
    QList<double> samples;
};

double median(QList<double> samples);
double smallest(const QList<double> &samples);
double largest(const QList<double> &samples);

// Runs `once` one time to warm up and then `runs` times, keeping what each run
// gives back: the milliseconds of the part it timed.
Figure measure(const QString &name, int runs, const std::function<double()> &once);
