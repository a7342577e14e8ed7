#include "failure_notices.h"

#include "app_state.h"
#include "translations.h"

#include <QDir>

namespace {

const char *fault_key(FileFault fault) {
    switch (fault) {
    case FileFault::none:
        break;
    case FileFault::missing:
        return "fault_missing";
    case FileFault::not_a_file:
        return "fault_not_a_file";
    case FileFault::too_large:
        return "fault_too_large";
    case FileFault::project_full:
        return "fault_project_full";
    case FileFault::unreadable:
        return "fault_unreadable";
    case FileFault::access_denied:
        return "fault_access_denied";
    case FileFault::in_use:
        return "fault_in_use";
    case FileFault::disk_full:
        return "fault_disk_full";
    case FileFault::changed:
        return "fault_changed";
    case FileFault::no_vehicle_line:
        return "fault_no_vehicle_line";
    case FileFault::write_failed:
        return "fault_write_failed";
    case FileFault::taken_away:
        return "fault_taken_away";
    }
    return "fault_write_failed";
}

// "File: <path>" and the cause below it.
QString file_and_cause(const App &app, const FileOutcome &outcome) {
    return text(app, "notice_file").arg(QDir::toNativeSeparators(outcome.file)) +
           QLatin1Char('\n') + cause_text(app, outcome);
}

} // namespace

QString cause_text(const App &app, const FileOutcome &outcome) {
    if (outcome.fault == FileFault::taken_away)
        return text(app, "fault_taken_away").arg(QDir::toNativeSeparators(outcome.detail));
    QString cause = text(app, fault_key(outcome.fault));
    if (!outcome.detail.isEmpty())
        cause += QStringLiteral(" (") + outcome.detail + QLatin1Char(')');
    return cause;
}

QString move_failure_text(const App &app, const MoveFailure &failure) {
    const QString vehicle =
        failure.description.isEmpty()
            ? failure.id
            : failure.id + QStringLiteral(" (") + failure.description + QLatin1Char(')');
    return text(app, "move_failed").arg(vehicle) + QStringLiteral("\n\n") +
           file_and_cause(app, failure.outcome) +
           (failure.outcome.fault == FileFault::taken_away
                ? QString()
                : QLatin1Char(' ') + text(app, "file_unchanged")) +
           QStringLiteral("\n\n") + text(app, "move_counts").arg(failure.moved).arg(failure.stayed);
}

QString load_failure_text(const App &app, const QList<FileOutcome> &failures) {
    QString notice = text(app, "load_failed");
    for (const FileOutcome &failure : failures)
        notice += QStringLiteral("\n\n") + QDir::toNativeSeparators(failure.file) +
                  QLatin1Char('\n') + cause_text(app, failure);
    return notice;
}

QString save_failure_text(const App &app, const QString &project, const FileOutcome &saved) {
    return text(app, "save_failed").arg(QDir::toNativeSeparators(project)) +
           QStringLiteral("\n\n") + file_and_cause(app, saved);
}

void connect_failure_notices(App &app) {
    app.lists.move_failed = [&app](const MoveFailure &failure) {
        app.show_notice(app.root.get(), text(app, "move_failed_title"),
                        move_failure_text(app, failure));
    };
    app.lists.load_failed = [&app](const QList<FileOutcome> &failures) {
        app.show_notice(app.root.get(), text(app, "load_failed_title"),
                        load_failure_text(app, failures));
    };
}
