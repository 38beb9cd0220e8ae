/*
 * Describes the result window as constant rows, hands them to the Window base and binds the two
 * elements that change or react. The score comes in as text through setScore and lives in Label2's
 * caption, while a click on Label3 goes out as a signal.
 */
#include "screens/units/Unit2.h"

#include "screens/units/pointer_wiring.h"
#include "screens/units/screen_fonts.h"

using namespace elements;

TForm2* Form2 = nullptr;

namespace {

using enum Kind;

constexpr WindowRow resultWindowRow{.caption = "Form2",
                                    .clientWidth = 984,
                                    .clientHeight = 712,
                                    .fill = colours::darkFill,
                                    .placement = Placement::Centred};

// clang-format off
constexpr ElementRow resultElementRows[] = {
    {.kind = Frame, .name = "Shape2", .left = 96, .top = 64, .width = 801, .height = 625, .penColour = colours::yellow, .penWidth = 5, .brushColour = colours::maroon, .brushStyle = BrushStyle::DiagonalCross}, // hatched frame
    {.kind = PictureBox, .name = "Image1", .left = 152, .top = 120, .width = 689, .height = 521, .picture = "result_collage", .stretch = true, .proportional = true}, // collage of the goods
    {.kind = Label, .name = "Label1", .left = 456, .top = 376, .text = "PUNKTZAHL:", .font = comic(21, Weight::Bold, colours::maroon)}, // heading
    {.kind = Label, .name = "Label9", .left = 432, .top = 464, .width = 177, .height = 67, .text = "Punkte", .font = comic(48, Weight::Bold, colours::yellow), .autoSize = false, .alignment = Alignment::Centre}, // unit
    {.kind = Label, .name = "Label2", .left = 448, .top = 416, .width = 161, .height = 67, .text = "0", .font = comic(48, Weight::Bold, colours::yellow), .autoSize = false, .alignment = Alignment::Centre}, // score
    {.kind = Label, .name = "Label3", .left = 800, .top = 648, .keepOnScreen = true, .text = "Ausgang", .font = comic(21, Weight::Bold, colours::yellow), .hoverColour = colours::maroon}, // leaves the program
};
// clang-format on

} // namespace

// Window receives the rows before the lookups by name run, so both names have to match label rows.
// The other four rows are fixed decoration and need no member.
TForm2::TForm2(const PictureProvider& pictures)
    : Window(resultWindowRow, resultElementRows, {}, pictures), Label2(label("Label2")),
      Label3(label("Label3")) {
    Form2 = this;
    wirePointer(Label3, this, &TForm2::Label3Click, &TForm2::Label3MouseMove,
                &TForm2::Label3MouseLeave);
}

TForm2::~TForm2() {
    // A TForm2 constructed later has already taken over the pointer, and destroying the older one
    // must not clear it.
    if (Form2 == this)
        Form2 = nullptr;
}

// Label2's row turns autoSize off and centres the text, so a score of another length, such as
// "-30" after "0", stays centred in the box from 448 to 609.
void TForm2::setScore(const QString& score) {
    Label2.setCaption(score);
}

// The caption is the only store of the score here, so before the first setScore this returns the
// row's "0".
QString TForm2::score() const {
    return Label2.caption();
}

// Only reports the click; the window is neither hidden nor closed here.
void TForm2::Label3Click() {
    emit quitClicked();
}

void TForm2::Label3MouseMove() {
    Label3.setHovered(true);
}

void TForm2::Label3MouseLeave() {
    Label3.setHovered(false);
}

// moc's code for the class, compiled here rather than in a file of its own that would parse
// the same Qt headers again.
#include "moc_Unit2.cpp"
