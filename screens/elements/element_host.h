#pragma once

#include <QRect>
#include <QtGlobal>

namespace elements {

// What a drawn element needs of the window that holds it. The window
// implements it; element tests hand the elements a fake.
class ElementHost {
public:
    virtual ~ElementHost() = default;
    ElementHost(const ElementHost&) = delete;
    ElementHost& operator=(const ElementHost&) = delete;

    // An element's drawn area changed: the old and the new area, in logical
    // pixels, are painted again at the next repaint.
    virtual void repaintAreas(const QRect& oldArea, const QRect& newArea) = 0;
    // An element was moved, resized, shown or hidden: which element lies
    // under the pointer may have changed with it.
    virtual void hitAreasChanged() = 0;
    // Device pixels per logical pixel that the elements are drawn at.
    virtual qreal drawingRatio() const = 0;

protected:
    ElementHost() = default;
};

} // namespace elements
