#pragma once

#include "screens/elements/element.h"
#include "screens/elements/rows.h"

#include <QFont>
#include <QStringList>

namespace elements {

// Transparent text: only the characters are drawn, in the font colour.
class Label : public Element {
public:
    Label(ElementHost& host, const ElementRow& row);

    const QString& caption() const { return caption_; }
    // Resizes an auto-sized label (keeping its left edge) and repaints.
    void setCaption(const QString& caption);

    QColor fontColour() const { return colour_; }
    void setFontColour(const QColor& colour);
    // Under the pointer a label shows its row's hover colour, where it has
    // one; away from it, its font's own colour.
    void setHovered(bool hovered);

    const QFont& font() const { return font_; }

    // The caption as it is drawn, one entry a line.
    const QStringList& lines() const { return lines_; }

    void paint(QPainter& painter) const override;
    void remakeFont() const override;

private:
    void layOutText();
    int lineX(const QString& line) const;

    // The caption broken into the lines that are drawn, one below the other.
    QStringList lines_;

    QString caption_;
    QFont font_;
    QColor colour_;
    QColor ownColour_;
    QColor hoverColour_;
    bool autoSize_;
    Alignment alignment_;
    bool wordWrap_;
    int wrapWidth_;
};

// The QFont for a font row: family, pixel height and weight, drawn from
// that font alone: a character it lacks is not looked for in others.
QFont toQFont(const Font& font);

} // namespace elements
