#include "screens/elements/label.h"

#include "screens/elements/window.h"

#include <QFontMetrics>
#include <QPainter>

namespace elements {

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Tall enough for any caption; measuring only needs the wrapping width.
constexpr int unboundedHeight = 1 << 20;

} // namespace

QFont toQFont(const Font& font) {
    QFont result(fromUtf8(font.family));
    result.setPixelSize(font.pixelHeight);
    result.setWeight(font.weight == Weight::Bold ? QFont::Bold : QFont::Normal);
    return result;
}

Label::Label(Window& window, const ElementRow& row)
    : Element(window, fromUtf8(row.name), QRect(row.left, row.top, row.width, row.height),
              row.visible),
      caption_(fromUtf8(row.text)), font_(toQFont(row.font)), colour_(row.font.colour),
      autoSize_(row.autoSize), alignment_(row.alignment), wordWrap_(row.wordWrap),
      wrapWidth_(row.width) {
    fitToText();
}

int Label::textFlags() const {
    int flags = Qt::AlignTop;
    flags |= alignment_ == Alignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
    if (wordWrap_)
        flags |= Qt::TextWordWrap;
    return flags;
}

// Width of the widest line and height of all lines, the left edge kept.
void Label::fitToText() {
    if (!autoSize_)
        return;
    const QFontMetrics metrics(font_);
    const int layoutWidth = wordWrap_ ? wrapWidth_ : 0;
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, layoutWidth, unboundedHeight), textFlags(), caption_);
    const int height = caption_.isEmpty() ? metrics.height() : needed.height();
    setRect(QRect(left(), top(), needed.width(), height));
}

void Label::setCaption(const QString& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    window().elementChanged(rect(), rect());
    fitToText();
}

void Label::setFontColour(const QColor& colour) {
    if (colour == colour_)
        return;
    colour_ = colour;
    window().elementChanged(rect(), rect());
}

void Label::setFont(const Font& font) {
    font_ = toQFont(font);
    colour_ = font.colour;
    window().elementChanged(rect(), rect());
    fitToText();
}

void Label::paint(QPainter& painter) const {
    if (caption_.isEmpty())
        return;
    QRect layout = rect();
    if (wordWrap_ && autoSize_)
        layout.setWidth(wrapWidth_);
    painter.save();
    painter.setClipRect(rect(), Qt::IntersectClip);
    painter.setFont(font_);
    painter.setPen(colour_);
    painter.drawText(layout, textFlags(), caption_);
    painter.restore();
}

} // namespace elements
