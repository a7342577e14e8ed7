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

// A figure's median; a floor's fastest run, as what the program cannot beat.
std::optional<double> value_of(const QList<Figure> &figures, const QString &name) {
    for (const Figure &figure : figures) {
        if (figure.name == name && !figure.samples.isEmpty())
            return name.startsWith(QLatin1String("floor_")) ? smallest(figure.samples)
                                                            : median(figure.samples);
    }
    return std::nullopt;
}

// figure / (factor × base + offset) must be at most `limit`; without a base the
// figure is measured against `offset` alone.
struct Goal {
    const char *text;
    const char *figure;
    const char *base;
    double factor;
    double offset;
    double limit;
};

constexpr Goal goals[] = {
    {"startup_project_ms / startup_ms", "startup_project_ms", "startup_ms", 1, 0, 1.5},
    {"load_rows_ms / (3 x (floor_read_ms + 10 ms))", "load_rows_ms", "floor_read_ms", 3, 30, 1},
    {"load_ms / floor_decode_ms", "load_ms", "floor_decode_ms", 1, 0, 1.15},
    {"load_stall_ms / 50 ms", "load_stall_ms", nullptr, 0, 50, 1},
    {"startup_project_stall_ms / 50 ms", "startup_project_stall_ms", nullptr, 0, 50, 1},
    {"reload_ms / (3 x (floor_read_ms + 10 ms))", "reload_ms", "floor_read_ms", 3, 30, 1},
    {"reload_stall_ms / 50 ms", "reload_stall_ms", nullptr, 0, 50, 1},
    {"move_ms / floor_replace_ms", "move_ms", "floor_replace_ms", 1, 0, 1.3},
    {"move_many_ms / floor_replace_many_ms", "move_many_ms", "floor_replace_many_ms", 1, 0, 1.3},
    {"sort_ms / (2 x floor_sort_ms + 5 ms)", "sort_ms", "floor_sort_ms", 2, 5, 1},
    {"peak_rss_mb / needed_mb", "peak_rss_mb", "needed_mb", 1, 0, 1.2},
    {"refresh_ms / (2 x (read + parse) + rows floors)", "refresh_ms", "refresh_goal_ms", 1, 0, 1},
    {"refresh_stall_ms / 50 ms", "refresh_stall_ms", nullptr, 0, 50, 1},
};

} // namespace

bool print_report(const QString &heading, const QList<Figure> &figures, QJsonObject context) {
    print_line(heading);
    print_line(QString());
    print_line(QStringLiteral("%1 %2 %3 %4")
                   .arg(QStringLiteral("figure"), -30)
                   .arg(QStringLiteral("median"), 10)
                   .arg(QStringLiteral("min"), 10)
                   .arg(QStringLiteral("max"), 10));
    for (const Figure &figure : figures) {
        print_line(QStringLiteral("%1 %2 %3 %4")
                       .arg(figure.name, -30)
                       .arg(number(median(figure.samples)), 10)
                       .arg(number(smallest(figure.samples)), 10)
                       .arg(number(largest(figure.samples)), 10));
        context.insert(figure.name, median(figure.samples));
    }
    print_line(QString());
    bool all_met = true;
    for (const Goal &goal : goals) {
        const std::optional<double> value = value_of(figures, QLatin1String(goal.figure));
        const std::optional<double> base =
            goal.base ? value_of(figures, QLatin1String(goal.base)) : std::optional<double>(0);
        const double bound = base ? goal.factor * *base + goal.offset : 0;
        if (!value || bound <= 0)
            continue;
        const double ratio = *value / bound;
        const bool met = ratio <= goal.limit;
        all_met = all_met && met;
        print_line(QStringLiteral("%1 %2   goal <= %3   %4")
                       .arg(QLatin1String(goal.text), -46)
                       .arg(ratio, 6, 'f', 2)
                       .arg(goal.limit, 4, 'f', 2)
                       .arg(met ? QStringLiteral("met") : QStringLiteral("MISSED")));
    }
    print_line(QString());
    print_line(QString::fromUtf8(QJsonDocument(context).toJson(QJsonDocument::Compact)));
    return all_met;
}
