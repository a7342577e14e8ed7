/*
 * Turns the benchmark's command line into a BenchOptions. The defaults of that struct are handed
 * to the parser as text and come back through the same checks as typed values, so they are written
 * down in one place. Numbers are checked first, then the demo project as a whole, then the
 * start-up probe; the first problem is printed and ends the parsing with no result.
 */
#include "bench_options.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

namespace {

// Gives nothing for text that is no whole number, is too large for an int or lies below `least`:
// "0" passes with a least of 0 but not with 1, and "5x" never passes.
std::optional<int> whole_number(const QString &text, int least) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= least ? std::optional<int>(value) : std::nullopt;
}

// Goes to stderr, which keeps the message apart from anything printed on stdout.
void print_error(const QString &message) {
    std::fputs(qPrintable(QStringLiteral("vitrine-bench: ") % message % u'\n'), stderr);
}

} // namespace

std::optional<BenchOptions> parse_bench_options(const QCoreApplication &application) {
    BenchOptions options;
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Times loads, view-mode clicks, moves, sorts and the start-up of vitrine's real window "
        "(offscreen), beside the floors those figures can approach, measured in the same run."));
    parser.addHelpOption();
    const QCommandLineOption project_option(
        QStringLiteral("project"),
        QStringLiteral("Project folder to measure; the benchmark works on a copy of it."),
        QStringLiteral("DIR"));
    const QCommandLineOption vehicles_option(
        QStringLiteral("vehicles"), QStringLiteral("Vehicles of the demo project made instead."),
        QStringLiteral("N"), QString::number(options.demo.vehicles));
    const QCommandLineOption files_option(QStringLiteral("files"),
                                          QStringLiteral("Vehicle files of the demo project."),
                                          QStringLiteral("F"), QString::number(options.demo.files));
    const QCommandLineOption pictures_option(
        QStringLiteral("pictures"),
        QStringLiteral("Pictures of the demo project: photo, jpeg, png, bmp, mixed or none."),
        QStringLiteral("format"), options.demo.pictures);
    const QCommandLineOption runs_option(QStringLiteral("runs"),
                                         QStringLiteral("Timed runs of each figure."),
                                         QStringLiteral("R"), QString::number(options.runs));
    const QCommandLineOption check_option(
        QStringLiteral("check"), QStringLiteral("Exit with 1 when a figure misses its goal."));
    QCommandLineOption probe_option(QStringLiteral("startup-probe"),
                                    QStringLiteral("Internal: start one window and report it."),
                                    QStringLiteral("app|empty"));
    // Still accepted, but left out of the help, as the benchmark passes it to its own child
    // processes.
    probe_option.setFlags(QCommandLineOption::HiddenFromHelp);
    QCommandLineOption memory_option(QStringLiteral("memory-probe"),
                                     QStringLiteral("Internal: measure the memory of one project."),
                                     QStringLiteral("DIR"));
    memory_option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({project_option, vehicles_option, files_option, pictures_option, runs_option,
                       check_option, probe_option, memory_option});
    // Ends the process by itself after --help or on an unknown option, so the code below sees only
    // options declared above.
    parser.process(application);

    // Absolute, as the copy names its files relative to it and the probes start
    // in another folder.
    if (parser.isSet(project_option))
        options.project_dir = QFileInfo(parser.value(project_option)).absoluteFilePath();
    options.check = parser.isSet(check_option);
    // An option that was not given has no default here and yields an empty string, which stands
    // for no probe.
    options.startup_probe = parser.value(probe_option);
    options.memory_probe = parser.value(memory_option);
    options.demo.pictures = parser.value(pictures_option);
    // Without the option this parses the default, "500". Zero vehicles are allowed, while files
    // and runs start at 1.
    const std::optional<int> vehicles = whole_number(parser.value(vehicles_option), 0);
    const std::optional<int> files = whole_number(parser.value(files_option), 1);
    const std::optional<int> runs = whole_number(parser.value(runs_option), 1);
    if (!vehicles || !files || !runs) {
        print_error(QStringLiteral("--vehicles takes a whole number, --files and --runs one "
                                   "of at least 1"));
        return std::nullopt;
    }
    options.demo.vehicles = *vehicles;
    options.demo.files = *files;
    options.runs = *runs;
    // Needs the numbers and the picture format already stored, because it judges the demo options
    // together.
    const QString demo_error = demo_options_error(options.demo);
    if (!demo_error.isEmpty()) {
        print_error(demo_error);
        return std::nullopt;
    }
    // The parser takes any text as a value, so the two permitted words are checked here.
    if (!options.startup_probe.isEmpty() && options.startup_probe != QLatin1String("app") &&
        options.startup_probe != QLatin1String("empty")) {
        print_error(QStringLiteral("--startup-probe takes app or empty"));
        return std::nullopt;
    }
    return options;
}
