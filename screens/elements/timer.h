#pragma once

#include <QString>
#include <functional>

class QObject;
class QTimer;

namespace elements {

struct TimerRow;

// Ticks through the event loop, drift-free, whether its window is shown or
// not. Enabling an enabled timer leaves its countdown alone.
class Timer {
public:
    Timer(QObject& owner, const TimerRow& row);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    const QString& name() const { return name_; }

    bool isEnabled() const;
    void setEnabled(bool enabled);

    int interval() const;

    // Milliseconds until the next tick, or -1 when disabled.
    int remainingTime() const;

    // Errors thrown here go to the error box; the timer keeps ticking.
    std::function<void()> onTick;

private:
    QString name_;
    QTimer* timer_; // owned by the owner
};

} // namespace elements
