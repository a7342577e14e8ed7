// Runs one update_row_file, for the tests that run it under strace or in a
// mount namespace of its own. Usage: rewrite_once FILE ID CODE. Exits 0 when
// the move was reported done; 1 when it was reported failed, after printing the
// fault's name and the system's words for it on standard error; 2 on wrong usage.

#include "fault_names.h"
#include "vehicle_files.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4)
        return 2;
    bool is_number = false;
    const int code = args[3].toInt(&is_number);
    if (!is_number)
        return 2;
    const FileOutcome outcome = update_row_file(RowKey{args[1], args[2]}, code);
    if (outcome.ok())
        return 0;
    std::fprintf(stderr, "%s: %s\n", fault_name(outcome.fault).constData(),
                 qPrintable(outcome.detail));
    return 1;
}
