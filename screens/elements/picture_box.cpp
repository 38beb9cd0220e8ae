#include "screens/elements/picture_box.h"

#include "assets/resource_bytes.h"
#include "screens/elements/element_host.h"
#include "screens/elements/errors.h"
#include "screens/elements/rows.h"

#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <exception>
#include <utility>

namespace elements {

namespace {

// a * b / c, truncated; the products of our sizes overflow no int, but the
// rule is cheap to keep exact for any size.
int scaledLength(int a, int b, int c) {
    return static_cast<int>(static_cast<std::int64_t>(a) * b / c);
}

QSize proportionalSize(QSize picture, QSize box) {
    const int w = picture.width();
    const int h = picture.height();
    const int cw = box.width();
    const int ch = box.height();
    if (w <= 0 || h <= 0)
        return {0, 0};
    if (w > h) {
        const int heightAtBoxWidth = scaledLength(cw, h, w);
        if (heightAtBoxWidth <= ch)
            return {cw, heightAtBoxWidth};
        return {scaledLength(ch, w, h), ch};
    }
    const int widthAtBoxHeight = scaledLength(ch, w, h);
    if (widthAtBoxHeight <= cw)
        return {widthAtBoxHeight, ch};
    return {cw, scaledLength(cw, h, w)};
}

// Every pixel of `key`, anywhere in the picture, becomes see-through.
QImage keyedOut(const QImage& source, QRgb key) {
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    for (int y = 0; y < image.height(); ++y) {
        auto* pixel = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((pixel[x] & RGB_MASK) == key)
                pixel[x] = 0;
        }
    }
    return image;
}

} // namespace

PicturePlacement placePicture(QSize picture, QSize box, bool stretch, bool proportional,
                              bool center) {
    QSize drawn = picture;
    if (stretch)
        drawn = proportional ? proportionalSize(picture, box) : box;
    QPoint offset(0, 0);
    if (center)
        offset = QPoint((box.width() - drawn.width()) / 2, (box.height() - drawn.height()) / 2);
    return {offset, drawn};
}

QSize devicePixels(QSize drawn, qreal ratio) {
    return {qRound(drawn.width() * ratio), qRound(drawn.height() * ratio)};
}

QImage preparedPicture(const Picture& decoded, QSize device, bool keyed) {
    const QImage& source = decoded.image;
    // Nearest-pixel scaling only picks source pixels, so keying after it
    // gives the same picture as keying before, on fewer pixels.
    QImage image = device == source.size()
                       ? source
                       : source.scaled(device, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (keyed && !source.isNull())
        image = keyedOut(image, source.pixel(0, source.height() - 1) & RGB_MASK);
    // Drawn in the window's own pixel format: any other would be converted
    // whole on every paint, however small the repainted area.
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_RGB32);
    return image;
}

QRect seenPart(const QImage& image) {
    if (!image.hasAlphaChannel())
        return image.rect();
    const QImage pixels = image.format() == QImage::Format_ARGB32_Premultiplied
                              ? image
                              : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int top = pixels.height();
    int bottom = -1;
    int left = pixels.width();
    int right = -1;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (qAlpha(row[x]) == 0)
                continue;
            top = std::min(top, y);
            bottom = y;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    if (bottom < 0)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

PictureBox::PictureBox(ElementHost& host, const ElementRow& row, PictureHeader picture,
                       PictureProvider pictures)
    : Element(host, fromUtf8(row.name), QRect(row.left, row.top, row.width, row.height),
              row.visible),
      pictures_(std::move(pictures)), pictureName_(std::move(picture.name)),
      pictureFormat_(picture.format), pictureSize_(picture.size), stretch_(row.stretch),
      proportional_(row.proportional), center_(row.center), transparent_(row.transparent) {}

void PictureBox::setLeft(int left) {
    setPosition(left, top());
}

void PictureBox::setTop(int top) {
    setPosition(left(), top);
}

void PictureBox::setPosition(int left, int top) {
    // A box that moves reads its pixels once, to repaint only what shows.
    if (pixelForPixelArea() && !prepared_.seenPart)
        prepared_.seenPart = seenPart(prepared_.image);
    setRect(QRect(QPoint(left, top), rect().size()));
}

PicturePlacement PictureBox::placement() const {
    return placePicture(pictureSize_, rect().size(), stretch_, proportional_, center_);
}

QRect PictureBox::pictureArea() const {
    const PicturePlacement placed = placement();
    return {rect().topLeft() + placed.offset, placed.size};
}

bool PictureBox::isKeyed() const {
    return transparent_ && pictureFormat_ == PictureFormat::Bitmap;
}

bool PictureBox::drawsAnything() const {
    return !pictureSize_.isEmpty() && width() > 0 && height() > 0;
}

void PictureBox::prepare(const Picture& decoded) {
    if (drawsAnything())
        prepareFrom(decoded, host().drawingRatio());
}

bool PictureBox::prepareReadyMade() {
    return drawsAnything() && prepareReadyMadeFor(host().drawingRatio());
}

void PictureBox::bringReadyPixelsIn() const {
    if (prepared_.readyMade)
        assets::bringPagesIn(prepared_.image.constBits(), prepared_.image.sizeInBytes());
}

bool PictureBox::prepareReadyMadeFor(qreal devicePixelRatio) {
    if (!pictures_.ready)
        return false;
    QImage ready = pictures_.ready(pictureName_.toStdString(),
                                   devicePixels(placement().size, devicePixelRatio), isKeyed());
    if (ready.isNull())
        return false;
    keep(std::move(ready), devicePixelRatio, true);
    return true;
}

bool PictureBox::isPrepared() const {
    return isPreparedFor(host().drawingRatio());
}

bool PictureBox::isPreparedFor(qreal devicePixelRatio) const {
    return !prepared_.image.isNull() && prepared_.box == rect().size() &&
           prepared_.ratio == devicePixelRatio;
}

void PictureBox::prepareToPaint() {
    if (!drawsAnything() || undecodable_)
        return;
    const qreal ratio = host().drawingRatio();
    if (isPreparedFor(ratio) || prepareReadyMadeFor(ratio))
        return;
    PicturePtr original;
    try {
        original = decodedPicture(pictures_, pictureName_);
    } catch (const std::exception& error) {
        undecodable_ = true;
        reportBrokenPictureLater(pictures_, QString::fromUtf8(error.what()));
        return;
    }
    prepareFrom(*original, ratio);
    // The decoded original was only needed for this copy: once every box
    // showing it is prepared, nothing holds it and it is freed.
}

// On a dense screen the picture is scaled by the same nearest-pixel rule
// straight to the device pixels it covers, so it stays as sharp as the screen
// allows instead of being drawn at the logical size and blown up.
void PictureBox::prepareFrom(const Picture& decoded, qreal devicePixelRatio) {
    keep(preparedPicture(decoded, devicePixels(placement().size, devicePixelRatio), isKeyed()),
         devicePixelRatio, false);
}

void PictureBox::keep(QImage image, qreal devicePixelRatio, bool readyMade) {
    // A ready-made picture is made for density 1 and stays untouched.
    if (image.devicePixelRatio() != devicePixelRatio)
        image.setDevicePixelRatio(devicePixelRatio);
    prepared_ = {.image = std::move(image),
                 .box = rect().size(),
                 .ratio = devicePixelRatio,
                 .readyMade = readyMade,
                 .seenPart = std::nullopt};
}

void PictureBox::releaseDrawingCaches() {
    // A ready-made picture's pages leave the program's memory too; should
    // the box show again, they are read back from the program's file.
    if (prepared_.readyMade)
        assets::releaseResidentPages(prepared_.image.constBits(), prepared_.image.sizeInBytes());
    prepared_ = {};
}

QRect PictureBox::opaqueArea() const {
    // Only a picture without an alpha channel covers every pixel it is drawn on.
    if (!isVisible() || isKeyed() || !drawsAnything() || !isPrepared() ||
        prepared_.image.hasAlphaChannel())
        return {};
    return pictureArea().intersected(rect());
}

std::optional<QRect> PictureBox::pixelForPixelArea() const {
    if (prepared_.image.isNull() || prepared_.ratio != 1 || prepared_.box != rect().size())
        return std::nullopt;
    const QRect target = pictureArea();
    if (prepared_.image.size() != target.size())
        return std::nullopt;
    return target;
}

QRect PictureBox::drawnArea() const {
    // Only where every picture pixel lands on one window pixel, as paint()
    // copies it, is a see-through pixel sure to leave what lies beneath.
    // The window's ratio is not asked for on every move: a window that
    // changes it is repainted whole, and its pictures prepared anew.
    const std::optional<QRect> target = pixelForPixelArea();
    if (!target || !prepared_.seenPart)
        return rect();
    return prepared_.seenPart->translated(target->topLeft()).intersected(rect());
}

void PictureBox::paint(QPainter& painter) const {
    const QImage& image = prepared_.image;
    if (!drawsAnything() || image.isNull())
        return;
    const QRect target = pictureArea();
    // A picture inside its box needs no clip of its own: the window's clip
    // already bounds the paint, and saving the painter's state for nothing
    // costs more than the copy of a small repainted area.
    const bool insideBox = rect().contains(target);
    if (!insideBox) {
        painter.save();
        painter.setClipRect(rect(), Qt::IntersectClip);
    }
    if (image.devicePixelRatio() == 1 && image.size() == target.size() &&
        painter.worldTransform().type() <= QTransform::TxTranslate) {
        // Pixel for pixel: Qt copies or blends the rows at once, where a
        // target rectangle sends even a picture of the same size through
        // its scaling loop, pixel by pixel.
        painter.drawImage(target.topLeft(), image);
    } else {
        // The target rectangle keeps the logical size exact at any ratio;
        // at a whole ratio every picture pixel lands on one device pixel.
        painter.drawImage(target, image);
    }
    if (!insideBox)
        painter.restore();
}

} // namespace elements
