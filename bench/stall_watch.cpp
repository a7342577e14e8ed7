/*
 * Measures how long an event loop stands still, by keeping the largest distance between two ticks
 * of a timer.
 */
#include "stall_watch.h"

#include <algorithm>

StallWatch::StallWatch(const QElapsedTimer &since)
    : since_(since), last_beat_(since.nsecsElapsed()) {
    heartbeat_.setTimerType(Qt::PreciseTimer);
    heartbeat_.setInterval(1);
    QObject::connect(&heartbeat_, &QTimer::timeout, [this] { beat(); });
    heartbeat_.start();
}

QElapsedTimer StallWatch::started() {
    QElapsedTimer timer;
    timer.start();
    return timer;
}

void StallWatch::beat() {
    const qint64 now = since_.nsecsElapsed();
    longest_gap_ = std::max(longest_gap_, now - last_beat_);
    last_beat_ = now;
}

double StallWatch::longest_ms() {
    // Closes the gap still open, as a loop blocked until now has had no tick to record it.
    beat();
    return double(longest_gap_) / 1e6;
}
