/*
 * Builds the vehicle file's bytes purely from its arguments, so tests can compare a rewritten file
 * with a freshly built one, and wraps QProcess in a blocking call that the root check also goes
 * through.
 */
#include "safety_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

QByteArray sample_file(int code, int more) {
    const QByteArray tail =
        QByteArrayLiteral("\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15\t16\t17\t18\t19\t20\r\n");
    QByteArray content = QByteArrayLiteral("Fahrzeuge\tTest\r\n");
    content += QByteArrayLiteral("7\tE 10 Lok\t") + QByteArray::number(code) + tail;
    content += QByteArrayLiteral("8\tG 10 Wagen\t2") + tail;
    // Ids count up from 100, clear of 7 and 8; the filler letter wraps after z, so i = 27 gives id
    // 127 and forty b's.
    for (int i = 0; i < more; ++i) {
        content += QByteArray::number(100 + i) + QByteArrayLiteral("\tPersonenwagen ") +
                   QByteArray(40, char('a' + i % 26)) + QByteArrayLiteral("\t2") + tail;
    }
    return content;
}

QStringList entries(const QString &dir) {
    // QDir::System also lists broken symbolic links and special files.
    return QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

ToolRun run_tool(const QString &program, const QStringList &arguments,
                 const QProcessEnvironment &environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ToolRun run;
    // -1 waits without a time limit; on a failed start exit_code stays -1 and output empty.
    run.started = process.waitForStarted(-1);
    if (!run.started)
        return run;
    process.waitForFinished(-1);
    run.killed = process.exitStatus() == QProcess::CrashExit;
    run.exit_code = process.exitCode();
    run.output = process.readAll();
    return run;
}

QString missing_tool(const QStringList &programs) {
    for (const QString &program : programs) {
        if (QStandardPaths::findExecutable(program).isEmpty())
            return program;
    }
    return {};
}

bool running_as_root() {
    const ToolRun id = run_tool(QStringLiteral("id"), {QStringLiteral("-u")});
    // If id cannot run or fails, the answer is false, so root-only cases are skipped.
    return id.started && id.exit_code == 0 && id.output.trimmed() == "0";
}

QString rewrite_once_path() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/rewrite_once");
}
