/*
 * Runs a QTimer, owned by the given object, and passes its timeouts to onTick through guarded().
 */
#include "screens/elements/timer.h"

#include "screens/elements/errors.h"
#include "screens/elements/rows.h"

#include <QTimer>

namespace elements {

Timer::Timer(QObject& owner, const TimerRow& row)
    : name_(fromUtf8(row.name)), timer_(new QTimer(&owner)) {
    timer_->setObjectName(name_);
    // Coarse timers drift and get pulled into phase with each other.
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(row.interval);
    // onTick is read at each timeout, so it can be set after construction; while empty, ticks do
    // nothing.
    QObject::connect(timer_, &QTimer::timeout, timer_, [this] {
        if (onTick)
            guarded(onTick);
    });
    if (row.enabled)
        timer_->start();
}

bool Timer::isEnabled() const {
    return timer_->isActive();
}

void Timer::setEnabled(bool enabled) {
    // start() on a running QTimer begins the interval again: 200 ms left of 1000 would become
    // 1000.
    if (enabled == timer_->isActive())
        return;
    if (enabled)
        timer_->start();
    else
        timer_->stop();
}

int Timer::interval() const {
    return timer_->interval();
}

int Timer::remainingTime() const {
    return timer_->remainingTime();
}

} // namespace elements
