#pragma once

#include <QRect>
#include <QRegion>

namespace elements {

// Showing a window makes Qt ask for a full repaint that arrives after the
// window system's own request to paint the window on the screen. Once that
// has painted the whole window nothing is left to draw, and the title would
// be drawn twice before the player sees it. This remembers whether the
// repaint asked for by the latest show is still owed and already done.
class ShowRepaint {
public:
    void shown() {
        pending_ = true;
        paintedWhole_ = false;
    }
    // A paint of `painted` on a window of `whole` size.
    void painted(const QRegion& painted, const QRect& whole) {
        if (pending_ && QRegion(whole).subtracted(painted).isEmpty())
            paintedWhole_ = true;
    }
    // Qt's own repaint request has come: whether it may be dropped. Asked
    // once per show; later requests are always kept.
    bool dropRequest() {
        const bool drop = pending_ && paintedWhole_;
        pending_ = false;
        return drop;
    }

private:
    bool pending_ = false;
    bool paintedWhole_ = false;
};

} // namespace elements
