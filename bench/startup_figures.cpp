#include "startup_figures.h"

#include "app_state.h"
#include "start_up.h"
#include "window_figures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr int probe_timeout_ms = 60000;
// What a probe prints once its window is shown, and before the times of its
// load; matched without the line end, as stdout on Windows is in text mode.
const QByteArray shown_word = QByteArrayLiteral("shown");
const QByteArray load_word = QByteArrayLiteral("load ");
const QByteArray picture_word = QByteArrayLiteral("picture ");
const QByteArray done_word = QByteArrayLiteral("done");

// Runs the event loop, without the sleeps of QTest's waits, until the window is
// on screen.
void show_and_wait(QWidget *window) {
    window->show();
    // A widget has no window handle until its native window exists, hence the null test before
    // isExposed.
    while (!window->windowHandle() || !window->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void say(const QByteArray &line) {
    std::puts(line.constData());
    // Stdout to a pipe is buffered, so without the flush the word would reach the parent late and
    // its time would be too long.
    std::fflush(stdout);
}

} // namespace

int run_startup_probe(const QString &kind) {
    QElapsedTimer since;
    since.start();
    if (kind == QLatin1String("app")) {
        App app;
        app.ask_folder = [](QWidget *, const QString &) { return QString(); };
        app.show_notice = [](QWidget *, const QString &, const QString &) {};
        start_up(app);
        show_and_wait(app.root.get());
        const double shown_ms = double(since.nsecsElapsed()) / 1e6;
        say(shown_word);
        // The restore of the remembered project runs at the loop's next turn.
        QCoreApplication::sendPostedEvents();
        if (app.current_project_dir) {
            const LoadTimes load = follow_load(app, since);
            say(load_word + QByteArray::number(load.rows_ms - shown_ms) + ' ' +
                QByteArray::number(load.screen_ms - shown_ms) + ' ' +
                QByteArray::number(load.thumbnails_ms - shown_ms) + ' ' +
                QByteArray::number(load.stall_ms));
            for (const QString &picture : picture_files_on_screen(app.lists))
                say(picture_word + picture.toUtf8());
        }
    } else {
        QWidget window;
        show_and_wait(&window);
        say(shown_word);
    }
    say(done_word);
    return 0;
}

StartupTimes time_startup(const QString &kind, const QString &settings_dir) {
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("APPDATA"), settings_dir);
    probe.setProcessEnvironment(environment);
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);

    StartupTimes times;
    QElapsedTimer timer;
    timer.start();
    probe.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--startup-probe"), kind});
    QByteArray output;
    // A line of its own: a picture's path may hold the word.
    while (!output.contains(QByteArray('\n' + done_word)) &&
           probe.waitForReadyRead(probe_timeout_ms)) {
        output += probe.readAllStandardOutput();
        if (times.shown_ms == 0 && output.contains(shown_word))
            times.shown_ms = double(timer.nsecsElapsed()) / 1e6;
    }
    probe.waitForFinished(probe_timeout_ms);
    if (times.shown_ms == 0)
        throw std::runtime_error("a start-up probe did not show its window");
    for (const QByteArray &line : output.split('\n')) {
        // Without the line end that Windows' text mode writes.
        const QByteArray said = line.endsWith('\r') ? line.chopped(1) : line;
        if (said.startsWith(load_word)) {
            const QList<QByteArray> values = said.mid(load_word.size()).split(' ');
            if (values.size() == 4) {
                times.rows_ms = times.shown_ms + values[0].toDouble();
                times.screen_ms = times.shown_ms + values[1].toDouble();
                times.thumbnails_ms = times.shown_ms + values[2].toDouble();
                times.stall_ms = values[3].toDouble();
            }
        } else if (said.startsWith(picture_word)) {
            times.screen_pictures.append(QString::fromUtf8(said.mid(picture_word.size())));
        }
    }
    return times;
}
