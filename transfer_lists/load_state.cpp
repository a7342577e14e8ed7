/*
 * Posts work to the window's thread and drops it once a newer load has begun, and frees old rows
 * by that same way. delete_old_rows and delete_old_rows_now call each other through `later`, one
 * turn at a time, until no row is left.
 */
#include "load_state.h"

#include "picture_thumbnail.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {

// Deleting old rows leaves the window to its other events after this long.
constexpr qint64 turn_ms = 8;

void delete_old_rows_now(LoadState &state) {
    QElapsedTimer turn;
    turn.start();
    std::vector<RowPointer> &rows = state.old_rows;
    while (!rows.empty() && turn.elapsed() < turn_ms) {
        // The clock is read once for every 256 rows, so a turn can run somewhat past its limit.
        for (int i = 0; i < 256 && !rows.empty(); ++i)
            rows.pop_back();
    }
    // Rows left over queue another turn; the thumbnails wait for the last row.
    if (rows.empty())
        state.old_thumbnails.clear();
    else
        delete_old_rows(state);
}

} // namespace

void later(LoadState &state, int generation, std::function<void()> step, int delay_ms) {
    // Posted first, so that a thread other than the window's never starts a timer.
    QMetaObject::invokeMethod(
        &state.threads.receiver,
        [&state, generation, step = std::move(step), delay_ms]() mutable {
            if (generation != state.generation)
                return;
            if (delay_ms <= 0) {
                step();
                return;
            }
            QTimer::singleShot(delay_ms, Qt::PreciseTimer, &state.threads.receiver,
                               [&state, generation, step = std::move(step)] {
                                   // Asked a second time, as a load may have started while the
                                   // timer ran.
                                   if (generation == state.generation)
                                       step();
                               });
        },
        Qt::QueuedConnection);
}

bool load_finished(const LoadState &state) {
    return !state.rows_pending && !state.threads.thumbnails;
}

void delete_old_rows(LoadState &state) {
    if (load_finished(state))
        later(state, state.generation, [&state] { delete_old_rows_now(state); });
}

QPixmap placeholder_thumbnail() {
    return QPixmap::fromImage(placeholder_image(thumbnail_box));
}
