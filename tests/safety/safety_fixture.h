#pragma once

// What the safety tests share beside tests/support: a vehicle file and the same
// file after a move, a folder's entries, and running the system tools that some
// of the tests need.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The vehicle that the tests move, and the name of its file.
inline const QString sample_id = QStringLiteral("7");
inline const QString sample_name = QStringLiteral("WDVehicles_Stat_1.dat");

// A vehicle file: a header line, vehicle 7 with location code `code`, vehicle 8,
// then `more` vehicles of about 130 bytes each; CR LF line ends.
QByteArray sample_file(int code, int more = 0);

// Everything in the folder, hidden entries too, by name.
QStringList entries(const QString &dir);

struct ToolRun {
    bool started = false;
    bool killed = false; // ended by a signal
    int exit_code = -1;
    QByteArray output; // standard output and error together
};

// Runs the program to its end.
ToolRun run_tool(const QString &program, const QStringList &arguments,
                 const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

// The first of the programs that cannot be found on the PATH, or an empty text.
QString missing_tool(const QStringList &programs);

bool running_as_root();

// The program that runs one update_row_file: rewrite_once FILE ID CODE exits 0
// when the move was reported done and 1 when it was reported failed.
QString rewrite_once_path();
