#pragma once

#include "screens/elements/element.h"
#include "screens/elements/picture.h"

#include <QImage>
#include <QSize>
#include <optional>

namespace elements {

struct ElementRow;

// Where a picture of `picture` size lands inside a box of `box` size:
// the drawn size and its offset from the box's top-left corner.
struct PicturePlacement {
    QPoint offset;
    QSize size;
};
PicturePlacement placePicture(QSize picture, QSize box, bool stretch, bool proportional,
                              bool center);

// The device pixels a picture drawn at `drawn` logical pixels covers at
// `ratio` device pixels per logical pixel.
QSize devicePixels(QSize drawn, qreal ratio);

// What a box draws of a decoded picture: scaled by the nearest pixel to
// `device` pixels, its key colour (keyed bitmaps: the bottom-left pixel's)
// cleared to see-through, in the window's own pixel format. The same at run
// time and when the program is built (tools/ready-pictures).
QImage preparedPicture(const Picture& decoded, QSize device, bool keyed);

// The smallest rectangle holding every pixel of `image` that is not wholly
// see-through: the whole image where it has no alpha channel, empty where
// nothing of it shows. In the image's own pixels.
QRect seenPart(const QImage& image);

// What a box draws, made by its preparation and read by its paint: the
// picture scaled and keyed for one box size and one density, and what is
// known of its pixels.
struct PreparedPicture {
    QImage image;
    QSize box;              // the box size it was made for
    qreal ratio = 0;        // and the density
    bool readyMade = false; // the image lies in the program's data
    // seenPart of the image, found when the box first moves: boxes that
    // never move never read their pixels for it.
    std::optional<QRect> seenPart;
};

class PictureBox : public Element {
public:
    // Only the picture's header is read here; the pixels are decoded through
    // `pictures` when the box is first prepared, and again should it ever be
    // prepared anew (shown again, or moved to a screen of another density).
    PictureBox(ElementHost& host, const ElementRow& row, PictureHeader picture,
               PictureProvider pictures);

    // Scales and keys the decoded picture for the density the host draws at,
    // so that painting only copies pixels. A box not prepared yet when it is
    // painted prepares itself, decoding the picture itself; PicturePreparation
    // does it ahead, one decoding for every box that shows a picture.
    void prepare(const Picture& decoded);
    // Takes the picture ready-made where the program has one for this box at
    // the host's density: nothing is decoded then. False where it has none.
    bool prepareReadyMade();
    // Maps the pixels of a picture taken ready-made into the program's memory
    // now rather than at its first paint.
    void bringReadyPixelsIn() const;
    bool isPrepared() const;
    // The picture cannot be decoded: the box draws nothing and is not tried
    // again.
    void markUndecodable() { undecodable_ = true; }
    bool isUndecodable() const { return undecodable_; }

    // The game's rules move picture boxes around; each move asks for one
    // repaint of the old and the new area.
    void setLeft(int left);
    void setTop(int top);
    void setPosition(int left, int top);

    const QString& pictureName() const { return pictureName_; }
    bool transparent() const { return transparent_; }
    // Drawn with its key colour see-through: a transparent box's bitmap.
    bool isKeyed() const;

    // The drawn size and offset within the box.
    PicturePlacement placement() const;

    // Prepares the box from its own decoding where it is not prepared for
    // the host's density and its size. A picture that cannot be decoded is
    // met by its provider's one rule (reportBrokenPicture), once the event
    // loop runs again.
    void prepareToPaint() override;
    void paint(QPainter& painter) const override;
    // Where an opaque picture, prepared, is drawn.
    QRect opaqueArea() const override;
    // A picture drawn pixel for pixel changes only its pixels that are not
    // see-through: a falling good's keyed margins are not repainted.
    QRect drawnArea() const override;

    // A hidden box keeps no pixels: the title's collage, hidden for the whole
    // round, would hold its pixels for nothing. Shown again, it is prepared
    // anew.
    void releaseDrawingCaches() override;

private:
    bool drawsAnything() const;
    // Where the picture lands, in client coordinates; it may reach past the
    // box, which clips it.
    QRect pictureArea() const;
    // Where the prepared picture lands when it is drawn pixel for pixel at
    // density 1, every picture pixel on one window pixel; nothing where it is
    // prepared for another density or box, or drawn at another size.
    std::optional<QRect> pixelForPixelArea() const;
    bool isPreparedFor(qreal devicePixelRatio) const;
    bool prepareReadyMadeFor(qreal devicePixelRatio);
    void prepareFrom(const Picture& decoded, qreal devicePixelRatio);
    void keep(QImage image, qreal devicePixelRatio, bool readyMade);

    PictureProvider pictures_;
    QString pictureName_;
    PictureFormat pictureFormat_;
    QSize pictureSize_;
    bool stretch_;
    bool proportional_;
    bool center_;
    bool transparent_;
    // Scaled and keyed once per box size and screen density, not on every
    // paint.
    PreparedPicture prepared_;
    bool undecodable_ = false;
};

} // namespace elements
