#include "screens/units/Unit1.h"

#include "screens/units/Unit2.h"
#include "screens/units/Unit3.h"
#include "screens/units/Unit4.h"
#include "screens/units/screen_fonts.h"

#include <QCoreApplication>
#include <QDir>

using namespace elements;

TForm1* Form1 = nullptr;

namespace {

using enum Kind;

constexpr Font credits{"Arial", 11, Weight::Regular, colours::yellow};

const WindowRow windowRow{.caption = "Mirelunda",
                          .clientWidth = 1084,
                          .clientHeight = 762,
                          .fill = colours::darkFill,
                          .placement = Placement::Centred};

// clang-format off
const ElementRow elementRows[] = {
    {.kind = Frame, .name = "Shape1", .left = 40, .top = 8, .width = 1000, .height = 745, .penColour = colours::yellow, .penWidth = 5, .brushColour = colours::maroon, .brushStyle = BrushStyle::DiagonalCross}, // hatched frame
    {.kind = PictureBox, .name = "Image1", .left = 136, .top = 64, .width = 865, .height = 625, .picture = "title_collage", .stretch = true, .proportional = true}, // collage of the goods
    {.kind = Label, .name = "Label1", .left = 456, .top = 296, .text = "Mirelunda", .font = comic(32, Weight::Bold, colours::maroon)}, // the game's name
    {.kind = Label, .name = "Label2", .left = 232, .top = 440, .text = "???????????????", .font = comic(64, Weight::Bold, colours::yellow)}, // the riddle line
    {.kind = Label, .name = "Label10", .left = 144, .top = 696, .text = "Ein Lernspiel der Mirelunda-Gruppe", .font = credits}, // makers
    {.kind = Label, .name = "Label11", .left = 144, .top = 712, .text = "mentor: unsere Lehrerin", .font = credits}, // mentor
    {.kind = Label, .name = "Label3", .left = 832, .top = 696, .text = "STARTEN", .font = comic(21, Weight::Bold, colours::yellow)}, // starts the round
    {.kind = Frame, .name = "Shape2", .left = 136, .top = 64, .width = 801, .height = 625, .penColour = colours::yellow, .penWidth = 5, .brushStyle = BrushStyle::Clear}, // frames the collage
    {.kind = Frame, .name = "Shape3", .left = 983, .top = 26, .width = 33, .height = 33, .penColour = colours::black, .penWidth = 1, .brushColour = colours::yellow}, // square behind the X
    {.kind = Label, .name = "Label4", .left = 984, .top = 16, .text = "X", .font = comic(37, Weight::Regular, colours::maroon)}, // ends the program
};
// clang-format on

// Hidden by Start; only the fill, the yellow square and the "X" stay.
constexpr std::string_view hiddenByStart[] = {"Image1", "Label10", "Label11", "Label1",
                                              "Label2", "Label3",  "Shape1",  "Shape2"};

} // namespace

QString musicFilePath() {
    return QDir(QCoreApplication::applicationDirPath()).filePath("muzika.wav");
}

TForm1::TForm1(const PictureProvider& pictures, music::MusicOutput& music)
    : Window(windowRow, elementRows, {}, pictures), music_(music) {
    Form1 = this;
    elements::Label& start = label("Label3");
    start.onClick = [this] { Label3Click(); };
    start.onMouseMove = [this] { Label3MouseMove(); };
    start.onMouseLeave = [this] { Label3MouseLeave(); };
    label("Label4").onClick = [this] { Label4Click(); };
    onActivate = [this] { keepRoundScreensOnTop(); };
}

TForm1::~TForm1() {
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::Label3Click() {
    for (std::string_view name : hiddenByStart)
        element(name).hide();
    started_ = true;
    Form3->showWindow();
    Form3->startRound();
    // A missing or unplayable file means a silent game; nothing is reported.
    music_.play(musicFilePath());
}

void TForm1::Label3MouseMove() {
    label("Label3").setFontColour(colours::maroon);
}

void TForm1::Label3MouseLeave() {
    label("Label3").setFontColour(colours::yellow);
}

void TForm1::Label4Click() {
    Form4->closeWindow();
}

// After Start the empty title window lies behind the game and result
// screens. A click on its margin must not bury them: the round would go on
// unseen with no way back.
void TForm1::keepRoundScreensOnTop() {
    if (!started_ || Form2 == nullptr || Form3 == nullptr)
        return;
    if (Form2->isVisible())
        Form2->showWindow();
    else if (Form3->isVisible())
        Form3->showWindow();
}
