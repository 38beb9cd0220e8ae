/*
 * Describes the title window as constant rows, hands them to the Window base and then binds the
 * elements the code needs by name. Pointer events on Label3 and Label4 reach member handlers,
 * which hide elements, set the hover state or emit signals; what follows a click is up to the
 * connected code. started_ ties the click on Label3 to later activations: it is false until that
 * click and is not set back.
 */
#include "screens/units/Unit1.h"

#include "screens/units/pointer_wiring.h"
#include "screens/units/screen_fonts.h"

using namespace elements;

TForm1* Form1 = nullptr;

namespace {

using enum Kind;

constexpr Font credits{"Arial", 11, Weight::Regular, colours::yellow};

constexpr WindowRow titleWindowRow{.caption = "Mirelunda",
                                   .clientWidth = 1084,
                                   .clientHeight = 762,
                                   .fill = colours::darkFill,
                                   .placement = Placement::Centred};

// clang-format off
constexpr ElementRow titleElementRows[] = {
    {.kind = Frame, .name = "Shape1", .left = 40, .top = 8, .width = 1000, .height = 745, .penColour = colours::yellow, .penWidth = 5, .brushColour = colours::maroon, .brushStyle = BrushStyle::DiagonalCross}, // hatched frame
    {.kind = PictureBox, .name = "Image1", .left = 136, .top = 64, .width = 865, .height = 625, .picture = "title_collage", .stretch = true, .proportional = true}, // collage of the goods
    {.kind = Label, .name = "Label1", .left = 456, .top = 296, .text = "Mirelunda", .font = comic(32, Weight::Bold, colours::maroon)}, // the game's name
    {.kind = Label, .name = "Label2", .left = 232, .top = 440, .text = "???????????????", .font = comic(64, Weight::Bold, colours::yellow)}, // the riddle line
    {.kind = Label, .name = "Label10", .left = 144, .top = 696, .text = "Ein Lernspiel der Mirelunda-Gruppe", .font = credits}, // makers
    {.kind = Label, .name = "Label11", .left = 144, .top = 712, .text = "mentor: unsere Lehrerin", .font = credits}, // mentor
    {.kind = Label, .name = "Label3", .left = 832, .top = 696, .keepOnScreen = true, .text = "STARTEN", .font = comic(21, Weight::Bold, colours::yellow), .hoverColour = colours::maroon}, // starts the round
    {.kind = Frame, .name = "Shape2", .left = 136, .top = 64, .width = 801, .height = 625, .penColour = colours::yellow, .penWidth = 5, .brushStyle = BrushStyle::Clear}, // frames the collage
    {.kind = Frame, .name = "Shape3", .left = 983, .top = 26, .width = 33, .height = 33, .penColour = colours::black, .penWidth = 1, .brushColour = colours::yellow}, // square behind the X
    {.kind = Label, .name = "Label4", .left = 984, .top = 16, .keepOnScreen = true, .text = "X", .font = comic(37, Weight::Regular, colours::maroon)}, // ends the program
};
// clang-format on

} // namespace

// The base is constructed before the members, so the rows are already with Window when the lookups
// run. Each name passed to a lookup has to match a row of the same kind. Shape3 has a row but no
// member, because no handler touches it.
TForm1::TForm1(const PictureProvider& pictures)
    : Window(titleWindowRow, titleElementRows, {}, pictures), Shape1(frame("Shape1")),
      Image1(pictureBox("Image1")), Label1(label("Label1")), Label2(label("Label2")),
      Label10(label("Label10")), Label11(label("Label11")), Label3(label("Label3")),
      Shape2(frame("Shape2")), Label4(label("Label4")) {
    Form1 = this;
    wirePointer(Label3, this, &TForm1::Label3Click, &TForm1::Label3MouseMove,
                &TForm1::Label3MouseLeave);
    // Label4's row has no hover colour, so only its click is wired.
    Label4.onClick = [this] { Label4Click(); };
    // Activations before the click on Label3 are ignored, so first showing the window emits
    // nothing.
    onActivate = [this] {
        if (started_)
            emit activatedAfterStart();
    };
}

// Walks the same rows the window is built from, so a picture box added there is listed without a
// second edit. With the present rows the result is the single name title_collage.
std::vector<std::string> TForm1::pictureNames() {
    std::vector<std::string> names;
    for (const ElementRow& row : titleElementRows)
        if (row.kind == Kind::PictureBox)
            names.emplace_back(row.picture);
    return names;
}

TForm1::~TForm1() {
    // If another TForm1 was constructed in the meantime, Form1 points to that one and has to be
    // left alone.
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::Label3Click() {
    // Only the fill, the yellow square and the "X" stay.
    for (Element* element : std::initializer_list<Element*>{&Image1, &Label10, &Label11, &Label1,
                                                            &Label2, &Label3, &Shape1, &Shape2})
        element->hide();
    // Set before the emit: a directly connected slot runs inside it, and an activation it causes
    // must already count as one after the start.
    started_ = true;
    emit startClicked();
}

void TForm1::Label3MouseMove() {
    Label3.setHovered(true);
}

void TForm1::Label3MouseLeave() {
    Label3.setHovered(false);
}

void TForm1::Label4Click() {
    emit quitClicked();
}

// moc's code for the class, compiled here rather than in a file of its own that would parse
// the same Qt headers again.
#include "moc_Unit1.cpp"
