#pragma once

#include "screens/elements/element.h"
#include "screens/elements/screen_fit.h"

#include <QColor>
#include <QRect>
#include <QRegion>
#include <memory>
#include <vector>

class QPainter;
class QWidget;

namespace elements {

// Paints a window's drawn elements into a region of it, on whatever painter
// the window is drawn with: its own in a paint event, a grab's, a test's
// picture. The painter draws in window pixels, unclipped and untransformed.
class ElementPainter {
public:
    using Elements = std::vector<std::unique_ptr<Element>>;

    // `drawn` in drawing order, the last on top, drawn at `scale` on `fill`.
    ElementPainter(const Elements& drawn, DrawingScale scale, QColor fill);

    // Prepares the elements that show in `region` (window pixels) and
    // paints it: the elements over the window's fill, one band of the
    // region at a time.
    void paint(QPainter& painter, const QRegion& region) const;

private:
    using ElementIterator = Elements::const_iterator;
    enum class Beneath { Fill, Covered };
    void paintAreas(QPainter& painter, const QRegion& region, ElementIterator first,
                    Beneath beneath) const;

    const Elements& drawn_;
    DrawingScale scale_;
    QColor fill_;
};

// The areas a window's elements ask to repaint, handed to Qt: at once, or,
// while a batch is open, collected and handed over as one region when the
// last batch closes. A tick moves a dozen goods, and Qt would merge the
// rectangle of each into its pending region one by one.
class RepaintRequests {
public:
    explicit RepaintRequests(QWidget& window) : window_(window) {}

    // An element's old and new area, in window pixels.
    void request(const QRect& oldArea, const QRect& newArea);
    void openBatch() { ++openBatches_; }
    void closeBatch();

private:
    QWidget& window_;
    int openBatches_ = 0;
    std::vector<QRect> batched_;
};

} // namespace elements
