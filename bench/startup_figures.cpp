#include "startup_figures.h"

#include "app_state.h"
#include "start_up.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr int probe_timeout_ms = 30000;
// What a probe prints once its window is shown; matched without the line end, as
// stdout on Windows is in text mode and writes CR LF.
const QByteArray shown_word = QByteArrayLiteral("shown");

bool show_and_wait(QWidget *window) {
    window->show();
    return QTest::qWaitForWindowExposed(window);
}

} // namespace

int run_startup_probe(const QString &kind) {
    bool shown = false;
    if (kind == QLatin1String("app")) {
        App app;
        app.ask_folder = [](QWidget *, const QString &) { return QString(); };
        start_up(app);
        shown = show_and_wait(app.root.get());
    } else {
        QWidget window;
        shown = show_and_wait(&window);
    }
    if (!shown)
        return 1;
    std::puts(shown_word.constData());
    std::fflush(stdout);
    return 0;
}

double time_startup(const QString &kind, const QString &settings_dir) {
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("APPDATA"), settings_dir);
    probe.setProcessEnvironment(environment);
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);

    QElapsedTimer timer;
    timer.start();
    probe.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--startup-probe"), kind});
    QByteArray output;
    while (!output.contains(shown_word) && probe.waitForReadyRead(probe_timeout_ms))
        output += probe.readAllStandardOutput();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    probe.waitForFinished(probe_timeout_ms);
    if (!output.contains(shown_word))
        throw std::runtime_error("a start-up probe did not show its window");
    return ms;
}
