#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>

class QPainter;

namespace elements {

class ElementHost;

// A lightweight element drawn by its window: a picture box, label or frame.
// It has no widget of its own; the window paints all its elements in their
// declaration order and sends each mouse event to the topmost visible element
// under the pointer.
class Element {
public:
    Element(ElementHost& host, QString name, QRect rect, bool visible);
    virtual ~Element() = default;
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    const QString& name() const { return name_; }
    ElementHost& host() const { return host_; }

    int left() const { return rect_.left(); }
    int top() const { return rect_.top(); }
    int width() const { return rect_.width(); }
    int height() const { return rect_.height(); }
    QRect rect() const { return rect_; } // in the window's client coordinates

    bool isVisible() const { return visible_; }
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

    // Mouse events. A click is a left press and release on this element.
    // Move is reported for every pointer movement while this is the topmost
    // visible element under the pointer; leave once it no longer is (pointer
    // elsewhere, off the window, or this element hidden or covered).
    std::function<void()> onClick;
    std::function<void()> onMouseMove;
    std::function<void()> onMouseLeave;

    // Called by the window at the start of every paint that shows this
    // element, before anything is drawn: the place to make what paint()
    // reads, where it is missing or made for another density or size. No
    // error box may open here.
    virtual void prepareToPaint() {}

    // Called by the window in drawing order, after prepareToPaint(); the
    // painter is in client coordinates and may be clipped to less than the
    // element. Draws what the preparation made, and changes nothing.
    virtual void paint(QPainter& painter) const = 0;

    // Where painting this element, at whole device pixels, leaves nothing
    // of what lies beneath it to be seen (client coordinates): the window
    // draws neither its fill nor the elements under it there. Empty for an
    // element that lets anything through.
    virtual QRect opaqueArea() const { return {}; }

    // Where painting this element can change a pixel (client coordinates),
    // within its rectangle: a moved element has only this repainted at its
    // old and its new place. The whole rectangle unless the element knows
    // better.
    virtual QRect drawnArea() const { return rect(); }

    // The application's fonts changed: Qt has forgotten the fonts it made
    // and makes an element's again, should it have one, in the middle of its
    // next paint, unless it is made now.
    virtual void remakeFont() const {}

    // Called when the element or its window is hidden: a chance to let go of
    // what it keeps only for drawing. Drawn again, it makes that anew.
    virtual void releaseDrawingCaches() {}

protected:
    // Moves or resizes the element, asking the host to repaint the old and
    // the new area.
    void setRect(const QRect& rect);

private:
    ElementHost& host_;
    QString name_;
    QRect rect_;
    bool visible_;
};

} // namespace elements
