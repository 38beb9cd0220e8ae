#include "screens/elements/label.h"

#include "screens/elements/element_host.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace elements {

QFont toQFont(const Font& font) {
    // The family the layout names is drawn in the built-in font that stands
    // in for it (assets/fonts.cpp), also where the machine has a font of the
    // layout's name, as Windows has Comic Sans MS and Arial.
    QFont result(QFont::substitute(fromUtf8(font.family)));
    result.setPixelSize(font.pixelHeight);
    result.setWeight(font.weight == Weight::Bold ? QFont::Bold : QFont::Normal);
    // Every text of the screens is in the fonts built into the program. Qt
    // would still ask the system for the fonts to fall back on, for each font,
    // before the title's first paint (BENCHMARKS.md).
    result.setStyleStrategy(QFont::NoFontMerging);
    return result;
}

Label::Label(ElementHost& host, const ElementRow& row)
    : Element(host, fromUtf8(row.name), QRect(row.left, row.top, row.width, row.height),
              row.visible),
      caption_(fromUtf8(row.text)), font_(toQFont(row.font)), colour_(row.font.colour),
      ownColour_(row.font.colour), hoverColour_(row.hoverColour), autoSize_(row.autoSize),
      alignment_(row.alignment), wordWrap_(row.wordWrap), wrapWidth_(row.width) {
    layOutText();
}

namespace {

QString withoutTrailingSpaces(QString line) {
    while (!line.isEmpty() && line.back().isSpace())
        line.chop(1);
    return line;
}

// Qt's own line breaking at word boundaries; the spaces where a line breaks
// stay at the end of the upper line and take no room.
void appendWrapped(const QString& paragraph, const QFont& font, int width, QStringList& lines) {
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << withoutTrailingSpaces(paragraph.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
}

} // namespace

// Breaks the caption into lines and, for a label that sizes itself, takes
// the width of the widest line and the height of all lines, keeping the
// left edge.
void Label::layOutText() {
    lines_.clear();
    const int wrapWidth = autoSize_ ? wrapWidth_ : width();
    for (QString paragraph : caption_.split(QLatin1Char('\n'))) {
        if (paragraph.endsWith(QLatin1Char('\r')))
            paragraph.chop(1);
        if (wordWrap_ && !paragraph.isEmpty())
            appendWrapped(paragraph, font_, wrapWidth, lines_);
        else
            lines_ << paragraph;
    }
    if (!autoSize_)
        return;
    const QFontMetrics metrics(font_);
    int widest = 0;
    for (const QString& line : lines_)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    setRect(QRect(left(), top(), widest, static_cast<int>(lines_.size()) * metrics.height()));
}

// A centred line wider than the label starts left of it and is cut off at
// both sides.
int Label::lineX(const QString& line) const {
    if (alignment_ == Alignment::Left)
        return left();
    return left() + (width() - QFontMetrics(font_).horizontalAdvance(line)) / 2;
}

void Label::setCaption(const QString& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    host().repaintAreas(rect(), rect());
    layOutText();
}

void Label::setFontColour(const QColor& colour) {
    if (colour == colour_)
        return;
    colour_ = colour;
    host().repaintAreas(rect(), rect());
}

void Label::setHovered(bool hovered) {
    setFontColour(hovered && hoverColour_.isValid() ? hoverColour_ : ownColour_);
}

// Laid out once, the caption's characters are in Qt's caches again.
void Label::remakeFont() const {
    QFontMetrics(font_).horizontalAdvance(caption_);
}

void Label::paint(QPainter& painter) const {
    const QFontMetrics metrics(font_);
    painter.save();
    painter.setClipRect(rect(), Qt::IntersectClip);
    painter.setFont(font_);
    painter.setPen(colour_);
    int baseline = top() + metrics.ascent();
    for (const QString& line : lines_) {
        painter.drawText(QPoint(lineX(line), baseline), line);
        baseline += metrics.height();
    }
    painter.restore();
}

} // namespace elements
