/*
 * Turns measured figures into a table, ratios judged against fixed limits, and a line of JSON. The
 * goals sit in a constant table and name their figures by text, so a name there must match a
 * figure's exactly: a goal whose figure or base is not found drops out of both the printed ratios
 * and the verdict. The JSON takes the median of floors too, so a ratio worked out from it can
 * differ from the one printed.
 */
#include "report.h"

#include <QJsonDocument>
#include <cstdio>
#include <optional>

namespace {

void print_line(const QString &line) {
    std::fputs(qPrintable(line + u'\n'), stdout);
}

// The decimals are chosen before rounding: 42.57 gives 42.6, and 9.996 gives 10.00.
QString number(double value) {
    return QString::number(value, 'f', value < 10 ? 2 : 1);
}

// A figure's median; a floor's fastest run, as what the program cannot beat.
std::optional<double> value_of(const QList<Figure> &figures, const QString &name) {
    for (const Figure &figure : figures) {
        // A figure without samples is passed over, as its median of 0 would pass for a measured
        // value.
        if (figure.name == name && !figure.samples.isEmpty())
            return name.startsWith(QLatin1String("floor_")) ? smallest(figure.samples)
                                                            : median(figure.samples);
    }
    return std::nullopt;
}

// The figure over the sum of its bases (a floor's fastest run, another figure's
// median) must be at most `limit`; a figure without bases is held to `limit`
// milliseconds itself.
struct Goal {
    const char *text;
    const char *figure;
    const char *bases[2]; // those not needed null
    double limit;
};

constexpr Goal goals[] = {
    {"load_rows_ms / (floor_read_ms + floor_parse_ms)",
     "load_rows_ms",
     {"floor_read_ms", "floor_parse_ms"},
     2},
    {"reload_ms / (floor_read_ms + floor_parse_ms)",
     "reload_ms",
     {"floor_read_ms", "floor_parse_ms"},
     2},
    {"load_ms / floor_read_decode_ms", "load_ms", {"floor_read_decode_ms"}, 1.15},
    {"startup_project_screen_ms / (startup_ms + floor_screen_read_decode_ms)",
     "startup_project_screen_ms",
     {"startup_ms", "floor_screen_read_decode_ms"},
     1.5},
    {"move_ms / floor_replace_ms", "move_ms", {"floor_replace_ms"}, 1.3},
    {"move_many_ms / floor_replace_many_ms", "move_many_ms", {"floor_replace_many_ms"}, 1.3},
    {"sort_ms / (floor_sort_ms + floor_repaint_ms)",
     "sort_ms",
     {"floor_sort_ms", "floor_repaint_ms"},
     1.5},
    {"filter_ms / (floor_filter_ms + floor_repaint_ms)",
     "filter_ms",
     {"floor_filter_ms", "floor_repaint_ms"},
     1.5},
    {"peak_rss_mb / needed_mb", "peak_rss_mb", {"needed_mb"}, 1.25},
    {"peak_rss_no_pictures_mb / needed_no_pictures_mb",
     "peak_rss_no_pictures_mb",
     {"needed_no_pictures_mb"},
     1.25},
    {"load_stall_ms, in ms", "load_stall_ms", {}, 50},
    {"reload_stall_ms, in ms", "reload_stall_ms", {}, 50},
    {"startup_project_stall_ms, in ms", "startup_project_stall_ms", {}, 50},
    {"sort_stall_ms, in ms", "sort_stall_ms", {}, 50},
    {"move_stall_ms, in ms, each replacement slowed", "move_stall_ms", {}, 50},
    {"refresh_ms / refresh_goal_ms", "refresh_ms", {"refresh_goal_ms"}, 1},
    {"refresh_stall_ms, in ms", "refresh_stall_ms", {}, 50},
};

// The sum of the goal's bases, 1 without any; nothing when one is not measured.
std::optional<double> bound_of(const QList<Figure> &figures, const Goal &goal) {
    // Dividing by 1 leaves the figure as it is: 40 ms against a limit of 50 gives 40.00 and is
    // met. Only the first base is looked at, so a goal with a single base must put it first.
    if (!goal.bases[0])
        return 1;
    double bound = 0;
    for (const char *base : goal.bases) {
        if (!base)
            continue;
        const std::optional<double> value = value_of(figures, QLatin1String(base));
        // A sum that lacks one base would be too small and make the ratio look worse than it is.
        if (!value)
            return std::nullopt;
        bound += *value;
    }
    return bound;
}

} // namespace

bool print_report(const QString &heading, const QList<Figure> &figures, QJsonObject context) {
    print_line(heading);
    print_line(QString());
    // A negative width aligns to the left, a positive one to the right.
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
        // Replaces an entry of the same name in the context, and keeps the digits that the table
        // rounds away.
        context.insert(figure.name, median(figure.samples));
    }
    print_line(QString());
    // Stays true when no goal can be judged.
    bool all_met = true;
    for (const Goal &goal : goals) {
        const std::optional<double> value = value_of(figures, QLatin1String(goal.figure));
        const std::optional<double> bound = bound_of(figures, goal);
        // Such a goal does not count as missed; leaving out a bound of 0 also keeps the division
        // below defined.
        if (!value || !bound || *bound <= 0)
            continue;
        const double ratio = *value / *bound;
        // The unrounded ratio decides: 1.504 against 1.5 prints as 1.50 and is still missed.
        const bool met = ratio <= goal.limit;
        all_met = all_met && met;
        print_line(QStringLiteral("%1 %2   goal <= %3   %4")
                       .arg(QLatin1String(goal.text), -72)
                       .arg(ratio, 6, 'f', 2)
                       .arg(goal.limit, 4, 'f', 2)
                       .arg(met ? QStringLiteral("met") : QStringLiteral("MISSED")));
    }
    print_line(QString());
    // The compact form has no line breaks, which keeps the object on one line.
    print_line(QString::fromUtf8(QJsonDocument(context).toJson(QJsonDocument::Compact)));
    return all_met;
}
