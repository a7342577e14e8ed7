// Runs one update_row_file, for the tests that run it under strace or in a
// mount namespace of its own. Usage: rewrite_once FILE ID CODE. Exits 0 when
// the move was reported done, 1 when it was reported failed, 2 on wrong usage.

#include "vehicle_files.h"

#include <QCoreApplication>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4)
        return 2;
    bool is_number = false;
    const int code = args[3].toInt(&is_number);
    if (!is_number)
        return 2;
    return update_row_file(RowKey{args[1], args[2]}, code) ? 0 : 1;
}
