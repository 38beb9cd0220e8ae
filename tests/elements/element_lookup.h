#pragma once

#include "screens/elements/element.h"
#include "screens/elements/window.h"

#include <QPoint>
#include <QString>
#include <stdexcept>

// Drawn elements of a window as the player meets them.

// A drawn element of a window by the name of its row, whatever its kind, as
// the window lays it out. Throws std::out_of_range where it has none.
inline elements::Element& elementNamed(const elements::Window& window, const QString& name) {
    for (const auto& element : window.elements())
        if (element->name() == name)
            return *element;
    throw std::out_of_range("no element named " + name.toStdString());
}

// The element a click at a logical point reaches: the last drawn, so the
// topmost, of the visible ones whose box holds the point; none where none do.
inline const elements::Element* elementUnder(const elements::Window& window, QPoint point) {
    const elements::Element* under = nullptr;
    for (const auto& element : window.elements())
        if (element->isVisible() && element->rect().contains(point))
            under = element.get();
    return under;
}
