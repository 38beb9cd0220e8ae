#pragma once

#include "screens/elements/colours.h"

#include <QColor>
#include <QString>
#include <string_view>

// A screen is declared as data: one window row, a table of element rows in
// drawing order (later rows on top) and a table of timer rows. The window
// builds its elements from them when it is created; the screen's code then
// resolves the elements its handlers use, once, into named members.

namespace elements {

// The rows' strings are UTF-8.
inline QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

enum class Kind { PictureBox, Label, Frame, KeyButton };

enum class Weight { Regular, Bold };

// Family, character height in pixels, weight and colour.
struct Font {
    std::string_view family = "Arial";
    int pixelHeight = 12;
    Weight weight = Weight::Regular;
    QColor colour = colours::black;
};

enum class Alignment { Left, Centre };

enum class BrushStyle { Solid, Clear, DiagonalCross };

// One element of a screen. Only the fields of its kind matter:
// - PictureBox: left, top, width, height, picture, stretch, proportional,
//   center, transparent.
// - Label: left, top, text, font, hoverColour, autoSize (then width/height
//   are ignored, except that a word-wrapped label wraps at the given width),
//   alignment, wordWrap.
// - Frame: left, top, width, height, penColour, penWidth, brushColour,
//   brushStyle.
// - KeyButton: left, top, width, height, text (the caption, "&" marks the
//   mnemonic), tabOrder.
// Strings are UTF-8.
struct ElementRow {
    Kind kind = Kind::Label;
    std::string_view name{};
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool visible = true;
    // The player needs all of it (a control, the field of play): a window
    // that would cut any of it off the screen is drawn smaller instead.
    bool keepOnScreen = false;

    std::string_view picture{};
    bool stretch = false;
    bool proportional = false;
    bool center = false;
    bool transparent = false;

    std::string_view text{};
    Font font{};
    QColor hoverColour{}; // the font's colour under the pointer; none where not valid
    bool autoSize = true;
    Alignment alignment = Alignment::Left;
    bool wordWrap = false;

    QColor penColour = colours::black;
    int penWidth = 1;
    QColor brushColour = colours::white;
    BrushStyle brushStyle = BrushStyle::Solid;

    int tabOrder = 0;
};

enum class Placement {
    Centred,   // centred on the primary screen on the first show
    FullScreen // covers the whole primary screen
};

struct WindowRow {
    std::string_view caption{}; // window title; never visible, used to find the window
    int clientWidth = 0;
    int clientHeight = 0;
    QColor fill = colours::gray;
    Placement placement = Placement::Centred;
    bool enabled = true;
    Font font{}; // the window's own font; reaches only its key buttons
};

struct TimerRow {
    std::string_view name{};
    int interval = 1000; // milliseconds
    bool enabled = true;
};

} // namespace elements
