#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The repeated measurements of one figure, in milliseconds (or megabytes).
struct Figure {
    QString name;
    QList<double> samples;
};

// The milliseconds since `timer` started.
double elapsed_ms(const QElapsedTimer &timer);

double median(QList<double> samples);
double smallest(const QList<double> &samples);
double largest(const QList<double> &samples);

// Runs `once` one time to warm up and then `runs` times, keeping what each run
// gives back: the milliseconds of the part it timed.
Figure measure(const QString &name, int runs, const std::function<double()> &once);

// The same for steps that time several figures at once: `once` gives one value
// for each of `names`, in that order.
QList<Figure> measure_all(const QStringList &names, int runs,
                          const std::function<QList<double>()> &once);
