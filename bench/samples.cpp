#include "samples.h"

#include <algorithm>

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
    Figure figure{name, {}};
    once();
    for (int run = 0; run < runs; ++run)
        figure.samples.append(once());
    return figure;
}
