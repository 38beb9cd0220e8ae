#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

namespace elements {

// The factor a window is drawn at, and the mapping between its logical
// pixels (where the layout puts every element) and its window pixels.
class DrawingScale {
public:
    DrawingScale() = default;
    explicit DrawingScale(qreal factor) : factor_(factor) {}

    qreal factor() const { return factor_; }
    bool isScaled() const { return factor_ != 1; }

    // Device pixels per logical pixel on a screen of `devicePixelRatio`.
    qreal drawingRatio(qreal devicePixelRatio) const { return devicePixelRatio * factor_; }
    // The window size a logical size is drawn at, cut to `bounds` where it
    // would pass them by a rounding error.
    QSize toWindow(QSize logical, QSize bounds) const;
    // The window pixels that cover a logical rectangle.
    QRect toWindow(const QRect& logical) const;
    // The logical point under a window position.
    QPoint toLogical(QPointF window) const;
    // The logical pixels that reach into a window rectangle.
    QRect logicalCover(const QRect& window) const;

private:
    qreal factor_ = 1;
};

// Centring rule: (screen - window) div 2, raised to 0 when negative.
QPoint centredPosition(QSize screen, QSize window);

// The factor a window of `window` size is drawn at on a screen: 1 where it
// fits, otherwise the largest that makes both sides fit.
qreal fittingScale(QSize screen, QSize window);

// The factor a window is drawn at: 1 where, centred as centredPosition()
// places it, all of `keep` (in the window's coordinates) is on the screen,
// even if other parts of the window are cut off; otherwise fittingScale().
qreal placementScale(QSize screen, QSize window, const QRect& keep);

} // namespace elements
