/*
 * Prints a monotonic time in nanoseconds after a window's first paint, then ends the event loop
 * with status 0.
 */
#include "bench/first_paint.h"

#include "bench/phases.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace bench {

long long monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // 2 s and 5 ns give 2000000005.
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

FirstPaintReporter::FirstPaintReporter(QWidget& window) : window_(window) {
    window_.installEventFilter(this);
}

bool FirstPaintReporter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Paint && !seen_) {
        // Set before queuing, so a second paint cannot queue another stamp.
        seen_ = true;
        // Queued: it runs after this paint and the flush that follows it.
        QMetaObject::invokeMethod(
            this,
            [] {
                phase("painted");
                std::printf("%lld\n", monotonicNanoseconds());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
    }
    // False lets the paint go on to the window; true would swallow it.
    return false;
}

} // namespace bench
