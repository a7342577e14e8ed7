/*
 * Turns failure records into translated notices and hooks them to the callbacks of the lists. Each
 * notice opens with one sentence and continues in blocks set apart by blank lines; the block of
 * file, cause and system message is shared by the move and save notices. The texts are looked up
 * when a failure is reported, so they follow the language chosen by then.
 */
#include "failure_notices.h"

#include "app_state.h"
#include "translations.h"

#include <QDir>

namespace {

// Gives the translation key of a fault. The switch has no default, so that a compiler can warn
// when a new FileFault is not handled here.
const char *fault_key(FileFault fault) {
    switch (fault) {
    case FileFault::none:
    case FileFault::withdrawn:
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
    // Reached by `none` and `withdrawn`, which have no sentence of their own, so that the caller
    // gets a usable key for them too.
    return "fault_write_failed";
}

// What a failed move did to the file: nothing where there was no file to write,
// and the file as it was otherwise; a file taken away has its own sentence.
QString file_state_text(const App &app, FileFault fault) {
    switch (fault) {
    case FileFault::taken_away:
        // The empty text makes file_and_cause leave out both this sentence and the space before
        // it.
        return {};
    case FileFault::missing:
    case FileFault::not_a_file:
        return text(app, "nothing_written");
    case FileFault::none:
    case FileFault::too_large:
    case FileFault::project_full:
    case FileFault::unreadable:
    case FileFault::access_denied:
    case FileFault::in_use:
    case FileFault::disk_full:
    case FileFault::changed:
    case FileFault::no_vehicle_line:
    case FileFault::write_failed:
    case FileFault::withdrawn:
        break;
    }
    return text(app, "file_unchanged");
}

// The system's own words on a line of their own, marked as the system's, as they
// come in the system's language and would run into the sentence otherwise.
QString system_message_line(const App &app, const FileOutcome &outcome) {
    // For `taken_away` the detail is a path that cause_text has already put into its sentence, not
    // a message of the system.
    if (outcome.detail.isEmpty() || outcome.fault == FileFault::taken_away)
        return {};
    // The line break comes first, so callers append the result directly and get no empty line when
    // there is no message.
    return QLatin1Char('\n') + text(app, "system_message").arg(outcome.detail);
}

// "File: <path>", the cause below it with `after` beside it, and the system's
// message below them.
QString file_and_cause(const App &app, const FileOutcome &outcome, const QString &after = {}) {
    // With every part present this gives three lines: the file, then the cause and `after` parted
    // by a space, then the system's message. With `after` and the detail both empty, only the file
    // and the cause remain.
    return text(app, "notice_file").arg(QDir::toNativeSeparators(outcome.file)) +
           QLatin1Char('\n') + cause_text(app, outcome) +
           (after.isEmpty() ? QString() : QLatin1Char(' ') + after) +
           system_message_line(app, outcome);
}

// "E10 (BR 110)", or the ID alone where the row shows no description.
QString vehicle_name(const MoveFailure &vehicle) {
    return vehicle.description.isEmpty()
               ? vehicle.id
               : vehicle.id + QStringLiteral(" (") + vehicle.description + QLatin1Char(')');
}

} // namespace

QString cause_text(const App &app, const FileOutcome &outcome) {
    // The one fault whose sentence is filled in here, with the path held in `detail`; the others
    // are fixed sentences found by key.
    if (outcome.fault == FileFault::taken_away)
        return text(app, "fault_taken_away").arg(QDir::toNativeSeparators(outcome.detail));
    return text(app, fault_key(outcome.fault));
}

QString move_failure_text(const App &app, const MoveFailure &failure) {
    // Each piece has its arg() calls applied before the pieces are joined. Joining first would let
    // a "%1" inside a file name or description be taken for a placeholder and replaced by a count.
    return text(app, "move_failed").arg(vehicle_name(failure)) + QStringLiteral("\n\n") +
           file_and_cause(app, failure.outcome, file_state_text(app, failure.outcome.fault)) +
           QStringLiteral("\n\n") + text(app, "move_counts").arg(failure.moved).arg(failure.stayed);
}

QString limit_text(const App &app, int moved, int stayed) {
    // Each arg() fills the lowest-numbered placeholder left, so `moved` has to come before
    // `stayed`: 3 and 2 put 3 in %1 and 2 in %2.
    return text(app, "limit_reached").arg(MAX_LEFT) + QStringLiteral("\n\n") +
           text(app, "move_counts").arg(moved).arg(stayed);
}

// Reads only the name and the file of each entry; its fault and counts are not shown, as the
// opening sentence gives the reason for all of them.
QString take_back_refused_text(const App &app, const QList<MoveFailure> &left) {
    QString notice = text(app, "undo_refused");
    for (const MoveFailure &vehicle : left)
        notice += QStringLiteral("\n\n") + vehicle_name(vehicle) + QLatin1Char('\n') +
                  text(app, "notice_file").arg(QDir::toNativeSeparators(vehicle.outcome.file));
    return notice;
}

// One block per file, in the order of the list: the path, its cause and, where there is one, the
// system's message.
QString load_failure_text(const App &app, const QList<FileOutcome> &failures) {
    QString notice = text(app, "load_failed");
    for (const FileOutcome &failure : failures)
        notice += QStringLiteral("\n\n") + QDir::toNativeSeparators(failure.file) +
                  QLatin1Char('\n') + cause_text(app, failure) + system_message_line(app, failure);
    return notice;
}

// Two paths appear: the project folder in the opening sentence, and the file named in `saved` in
// the block below it. No sentence on the file's state follows the cause, as `after` stays empty.
QString save_failure_text(const App &app, const QString &project, const FileOutcome &saved) {
    return text(app, "save_failed").arg(QDir::toNativeSeparators(project)) +
           QStringLiteral("\n\n") + file_and_cause(app, saved);
}

// The callbacks keep a reference to `app`, so it must stay at the same address as long as the
// lists can report. Calling this again replaces the callbacks rather than adding a second notice.
void connect_failure_notices(App &app) {
    app.lists.move_failed = [&app](const MoveFailure &failure) {
        app.show_notice(app.root.get(), text(app, "move_failed_title"),
                        move_failure_text(app, failure));
    };
    app.lists.move_limited = [&app](int moved, int stayed) {
        app.show_notice(app.root.get(), text(app, "limit_reached_title"),
                        limit_text(app, moved, stayed));
    };
    app.lists.take_back_refused = [&app](const QList<MoveFailure> &left) {
        app.show_notice(app.root.get(), text(app, "undo_refused_title"),
                        take_back_refused_text(app, left));
    };
    app.lists.load_failed = [&app](const QList<FileOutcome> &failures) {
        app.show_notice(app.root.get(), text(app, "load_failed_title"),
                        load_failure_text(app, failures));
    };
}
