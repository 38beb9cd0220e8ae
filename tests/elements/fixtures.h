#pragma once

#include "screens/elements/element_host.h"
#include "screens/elements/picture.h"
#include "screens/elements/rows.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QMap>
#include <QSize>
#include <QString>
#include <memory>
#include <span>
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

// Pictures from fixture files, decoded on demand and shared while anyone
// holds them, as the game's own are; counts every decoding. Must outlive the
// windows its provider is given to.
class Pictures {
public:
    Pictures& add(const QString& name, const QByteArray& file);
    elements::PictureProvider provider();

    int decodes(const QString& name) const { return decodes_.value(name); }
    int totalDecodes() const;
    // Whether anyone still holds the decoded picture.
    bool isHeld(const QString& name) const { return !alive_.value(name).expired(); }

private:
    QMap<QString, QByteArray> files_;
    QMap<QString, int> decodes_;
    QMap<QString, std::weak_ptr<const elements::Picture>> alive_;
};

// Stands in for a window under elements tested on their own: draws at a
// ratio the test chooses and records what the elements ask of it.
class FakeHost : public elements::ElementHost {
public:
    explicit FakeHost(qreal ratio = 1) : ratio(ratio) {}
    void repaintAreas(const QRect& oldArea, const QRect& newArea) override {
        repainted.push_back(oldArea);
        repainted.push_back(newArea);
    }
    void hitAreasChanged() override { ++hitAreaChanges; }
    qreal drawingRatio() const override { return ratio; }

    qreal ratio;
    std::vector<QRect> repainted;
    int hitAreaChanges = 0;
};

// A window row of the given client size: caption "Form3", a grey fill.
elements::WindowRow windowRow(int width, int height, bool enabled = true);

// The game screen's two 1 x 1 key buttons, the second in tab order declared
// first.
std::span<const elements::ElementRow> keyButtonRows();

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
