#pragma once

#include "screens/elements/element.h"
#include "screens/elements/window.h"

#include <QAnyStringView>
#include <QPoint>
#include <QString>
#include <stdexcept>

// Drawn elements of a window as the player meets them.

// A drawn element of a window by the name of its row, whatever its kind, as
// the window lays it out. Throws std::out_of_range where it has none. The
// name is a view so that a name built in the call binds no reference the
// returned element could seem to outlive.
inline elements::Element& elementNamed(const elements::Window& window, QAnyStringView name) {
    for (const auto& element : window.elements())
        if (QAnyStringView::equal(element->name(), name))
            return *element;
    throw std::out_of_range("no element named " + name.toString().toStdString());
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
