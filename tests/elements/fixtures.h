#pragma once

#include "screens/elements/picture.h"
#include "screens/elements/rows.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QMap>
#include <QSize>
#include <QString>
#include <vector>

class QWidget;

// Small pictures made by the tests themselves, and helpers to look at what a
// window draws.
namespace fixtures {

QImage filled(QSize size, QColor colour);

// A 24-bit Windows bitmap, as Qt writes it.
QByteArray bitmap24(const QImage& image);

// A 32-bit bottom-up Windows bitmap (BI_RGB), written by hand because Qt only
// writes 24-bit ones. `fourthBytes` gives each pixel's fourth byte, row by
// row from the top; missing entries are 0.
QByteArray bitmap32(const QImage& image, const std::vector<unsigned char>& fourthBytes = {});

QByteArray jpeg(const QImage& image, int quality = 95);

// A picture provider over pictures decoded from fixture files.
class Pictures {
public:
    Pictures& add(const QString& name, const QByteArray& file);
    elements::PictureProvider provider() const;

private:
    QMap<QString, QByteArray> files_;
    QMap<QString, elements::PicturePtr> decoded_;
};

// A frame named "Shape1" over `area`.
elements::ElementRow frameRow(QRect area, int penWidth, elements::BrushStyle brush,
                              QColor penColour, QColor brushColour);

// Where a frame drawn over `area` (in the shot's pixels) inks a pixel it
// should not: every pixel less than `penPixels` inside the area's edge is the
// pen's, those further in `inside`, those outside `outside`. Returns the
// first mismatch, or an empty text.
QString frameInkMismatch(const QImage& shot, QRect area, int penPixels, QColor penColour,
                         QColor inside, QColor outside);

// The window's pixels, as RGB32.
QImage grabbed(QWidget& widget);

// The smallest rectangle holding every pixel of `colour` in `area`.
QRect boundsOf(const QImage& image, QRgb colour, QRect area);

// A grabbed window's whole device pixel ratio (1 or 2 on the tests' screens).
int ratioOf(const QImage& shot);

// The device pixels of a logical rectangle at a whole ratio.
QRect onDevice(QRect logical, int ratio);

} // namespace fixtures
