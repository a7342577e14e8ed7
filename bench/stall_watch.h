#pragma once

#include <QElapsedTimer>
#include <QTimer>

// The longest time the window's event loop takes no event while the watch is
// kept: the largest gap between the beats of a 1 ms timer, from the watch's start
// (or from `since`) until it is read. Not a zero timer: firing at every turn of
// the loop, it would keep the window's thread busy and take a core from the
// threads the program works on.
class StallWatch {
public:
    explicit StallWatch(const QElapsedTimer &since);
    StallWatch() : StallWatch(started()) {}

    // The longest gap so far, the one up to now included.
    double longest_ms();

private:
    static QElapsedTimer started();
    void beat();

    QElapsedTimer since_;
    qint64 last_beat_ = 0;
    qint64 longest_gap_ = 0;
    QTimer heartbeat_;
};
