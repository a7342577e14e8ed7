/*
 * Turns the command line into a DemoOptions and lets write_demo_project write the project from it.
 * The option defaults shown and used are those of a default-constructed DemoOptions, so they are
 * set in one place. Numbers are converted here, then demo_options_error judges the values, and
 * writing starts only when it returns an empty text. Exit code 2 stands for arguments refused
 * here, 1 for a project that could not be written.
 */
#include "demo_project.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QGuiApplication>
#include <cstdio>

namespace {

// The pointer from qPrintable is valid only until the end of the full expression, so it goes
// straight to fputs and is not kept.
void print_error(const QString &message) {
    std::fputs(qPrintable(QStringLiteral("vitrine-demo-project: ") % message % u'\n'), stderr);
}

} // namespace

int main(int argc, char *argv[]) {
    // Pictures are drawn without any screen, also on build machines without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt chooses its platform plugin while this object is constructed, so QT_QPA_PLATFORM must be
    // set before it.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vitrine-demo-project"));

    const DemoOptions defaults;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes a synthetic host project: vehicle files in DIR/Vehicles and "
                       "vehicle pictures in DIR/Lokbilder."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("DIR"),
                                 QStringLiteral("Project folder, created if missing."));
    const QCommandLineOption vehicles_option(
        QStringLiteral("vehicles"), QStringLiteral("Number of vehicles over all files."),
        QStringLiteral("N"), QString::number(defaults.vehicles));
    const QCommandLineOption files_option(QStringLiteral("files"),
                                          QStringLiteral("Number of vehicle files."),
                                          QStringLiteral("F"), QString::number(defaults.files));
    const QCommandLineOption pictures_option(
        QStringLiteral("pictures"),
        QStringLiteral("Picture format: jpeg, png, bmp, photo, mixed or none."),
        QStringLiteral("format"), defaults.pictures);
    const QCommandLineOption seed_option(
        QStringLiteral("seed"), QStringLiteral("Seed; the same seed writes the same files."),
        QStringLiteral("S"), QString::number(defaults.seed));
    parser.addOptions({vehicles_option, files_option, pictures_option, seed_option});
    // Ends the program itself for --help, an unknown option or an option without its value; the
    // code below runs only for arguments that parsed.
    parser.process(app);

    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1) {
        print_error(QStringLiteral("give exactly one project folder (see --help)"));
        return 2;
    }

    DemoOptions options;
    bool vehicles_ok = false;
    bool files_ok = false;
    bool seed_ok = false;
    options.vehicles = parser.value(vehicles_option).toInt(&vehicles_ok);
    options.files = parser.value(files_option).toInt(&files_ok);
    options.pictures = parser.value(pictures_option);
    // toUInt refuses "-1", while toInt accepts negative numbers, so the signs of the other two
    // counts are left to demo_options_error.
    options.seed = parser.value(seed_option).toUInt(&seed_ok);
    if (!vehicles_ok || !files_ok || !seed_ok) {
        print_error(QStringLiteral("--vehicles, --files and --seed take whole numbers"));
        return 2;
    }
    const QString options_error = demo_options_error(options);
    if (!options_error.isEmpty()) {
        print_error(options_error);
        return 2;
    }

    if (!write_demo_project(positional.first(), options)) {
        print_error(QStringLiteral("could not write the project to ") % positional.first());
        return 1;
    }
    return 0;
}
