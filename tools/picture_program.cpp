/*
 * Prepares picture programs around their application object: the platform is chosen before it
 * exists, the folder is read from its arguments afterwards.
 */
#include "picture_program.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

void paint_off_screen() {
    // A platform already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void print_error(const char *program, const QString &message) {
    std::fputs(qPrintable(QLatin1String(program) % QStringLiteral(": ") % message % u'\n'), stderr);
}

std::optional<QDir> output_folder(const char *program) {
    const QStringList arguments = QCoreApplication::arguments();
    // The program's own name counts as the first argument, so one folder makes two.
    if (arguments.size() != 2) {
        print_error(program, QStringLiteral("give exactly one output folder: ") %
                                 QLatin1String(program) % QStringLiteral(" OUTDIR"));
        return std::nullopt;
    }
    QDir out_dir(arguments.at(1));
    if (!out_dir.mkpath(QStringLiteral("."))) {
        print_error(program, QStringLiteral("cannot create ") % arguments.at(1));
        return std::nullopt;
    }
    return out_dir;
}
