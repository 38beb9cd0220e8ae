#pragma once

#include <QObject>

class QWidget;

namespace bench {

// Writes the monotonic clock in nanoseconds to standard output once the
// watched window's first paint has been handled (and flushed to the screen
// with it), then quits the event loop. The start-up driver subtracts the
// moment it started the program. The same moment is the phase "painted"
// (bench/phases.h): what the program does after it, before its event loop
// ends, counts in neither.
class FirstPaintReporter : public QObject {
public:
    explicit FirstPaintReporter(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    bool seen_ = false;
};

// The monotonic clock in nanoseconds, the same clock the driver reads.
long long monotonicNanoseconds();

} // namespace bench
