#pragma once

#include "screens/elements/element.h"
#include "screens/elements/rows.h"

#include <QBrush>
#include <QImage>

namespace elements {

// A rectangle shape: an outline in the pen and an interior in the brush.
class Frame : public Element {
public:
    Frame(ElementHost& host, const ElementRow& row);

    // Lays the hatch's tile for the host's density, once.
    void prepareToPaint() override;
    void paint(QPainter& painter) const override;

private:
    QBrush brush(qreal devicePixelRatio) const;

    QColor penColour_;
    int penWidth_;
    QColor brushColour_;
    BrushStyle brushStyle_;
    QImage hatchTile_; // made by prepareToPaint() for a hatched frame
};

} // namespace elements
