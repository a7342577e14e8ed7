/*
 * Runs timed steps repeatedly and sums up their samples. Without samples the median and both
 * extremes are 0, which looks the same as a measured zero.
 */
#include "samples.h"

#include <algorithm>

double elapsed_ms(const QElapsedTimer &timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

// Sorts its own copy, so the caller's samples keep the order of the runs. For 4, 1, 3, 2 it gives
// (2 + 3) / 2 = 2.5.
double median(QList<double> samples) {
    if (samples.isEmpty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const qsizetype middle = samples.size() / 2;
    return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

double smallest(const QList<double> &samples) {
    return samples.isEmpty() ? 0 : *std::min_element(samples.begin(), samples.end());
}

double largest(const QList<double> &samples) {
    return samples.isEmpty() ? 0 : *std::max_element(samples.begin(), samples.end());
}

Figure measure(const QString &name, int runs, const std::function<double()> &once) {
    return measure_all({name}, runs, [&] { return QList<double>{once()}; }).constFirst();
}

QList<Figure> measure_all(const QStringList &names, int runs,
                          const std::function<QList<double>()> &once) {
    QList<Figure> figures;
    for (const QString &name : names)
        figures.append({name, {}});
    // Its values are dropped but its effects stay: a step that flips a state flips it runs + 1
    // times.
    once();
    for (int run = 0; run < runs; ++run) {
        const QList<double> values = once();
        for (qsizetype i = 0; i < figures.size() && i < values.size(); ++i)
            figures[i].samples.append(values[i]);
    }
    return figures;
}
