#include "report.h"

#include <QJsonDocument>
#include <cstdio>
#include <optional>

namespace {

void print_line(const QString &line) {
    std::fputs(qPrintable(line + u'\n'), stdout);
}

QString number(double value) {
    return QString::number(value, 'f', value < 10 ? 2 : 1);
}

std::optional<double> median_of(const QList<Figure> &figures, const QString &name) {
    for (const Figure &figure : figures) {
        if (figure.name == name && !figure.samples.isEmpty())
            return median(figure.samples);
    }
    return std::nullopt;
}

// figure / (factor × base + offset), and the most it should be.
struct Ratio {
    const char *text;
    const char *figure;
    const char *base;
    double factor;
    double offset;
    const char *goal;
};

constexpr Ratio ratios[] = {
    {"load_ms / floor_decode_ms", "load_ms", "floor_decode_ms", 1, 0,
     "<= 0.65 on 2 cores, <= 0.25 on 8 or more, with pictures"},
    {"load_ms / (3 x floor_read_ms + 10 ms)", "load_ms", "floor_read_ms", 3, 10,
     "<= 1 without pictures"},
    {"move_ms / floor_replace_ms", "move_ms", "floor_replace_ms", 1, 0, "<= 1.3"},
    {"sort_ms / (2 x floor_sort_ms + 5 ms)", "sort_ms", "floor_sort_ms", 2, 5, "<= 1"},
    {"startup_ms / startup_empty_ms", "startup_ms", "startup_empty_ms", 1, 0, "<= 1.5"},
    {"peak_rss_mb / (2 x (thumbnails_mb + 60))", "peak_rss_mb", "thumbnails_mb", 2, 120, "<= 1"},
};

} // namespace

void print_report(const QString &heading, const QList<Figure> &figures, QJsonObject context) {
    print_line(heading);
    print_line(QString());
    print_line(QStringLiteral("%1 %2 %3 %4")
                   .arg(QStringLiteral("figure"), -20)
                   .arg(QStringLiteral("median"), 10)
                   .arg(QStringLiteral("min"), 10)
                   .arg(QStringLiteral("max"), 10));
    for (const Figure &figure : figures) {
        print_line(QStringLiteral("%1 %2 %3 %4")
                       .arg(figure.name, -20)
                       .arg(number(median(figure.samples)), 10)
                       .arg(number(smallest(figure.samples)), 10)
                       .arg(number(largest(figure.samples)), 10));
        context.insert(figure.name, median(figure.samples));
    }
    print_line(QString());
    for (const Ratio &ratio : ratios) {
        const std::optional<double> value = median_of(figures, QLatin1String(ratio.figure));
        const std::optional<double> base = median_of(figures, QLatin1String(ratio.base));
        const double bound = base ? ratio.factor * *base + ratio.offset : 0;
        if (value && bound > 0)
            print_line(QStringLiteral("%1 %2   goal %3")
                           .arg(QLatin1String(ratio.text), -42)
                           .arg(*value / bound, 5, 'f', 2)
                           .arg(QLatin1String(ratio.goal)));
    }
    print_line(QString());
    print_line(QString::fromUtf8(QJsonDocument(context).toJson(QJsonDocument::Compact)));
}
