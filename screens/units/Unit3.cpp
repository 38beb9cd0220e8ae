#include "screens/units/Unit3.h"

#include "round/falling_items.h"
#include "round/score_text.h"
#include "round/steering.h"
#include "screens/units/game_keys.h"
#include "screens/units/pointer_wiring.h"
#include "screens/units/screen_fonts.h"

#include <QKeyEvent>

using namespace elements;

TForm3* Form3 = nullptr;

namespace {

using enum Kind;

// "B" and "N" on two lines: the wrap width of 240 breaks the run of spaces.
constexpr std::string_view keyHint =
    "tastatura: B-links (levo)                                    N-rechts (desno)";

constexpr WindowRow gameWindowRow{.caption = "Form3",
                                  .clientWidth = 984,
                                  .clientHeight = 712,
                                  .fill = colours::gray, // covered by the kitchen
                                  .placement = Placement::Centred,
                                  .font = {"Cir Arial", 16, Weight::Bold, colours::navy}};

// A box the round moves, placed where the rules start it: the basket at its
// start, a falling good where its first fall starts.
consteval ElementRow atRoundStart(ElementRow row) {
    const rules::Position start =
        row.name == rules::basketBox ? rules::basketStart : rules::itemShownBy(row.name).start;
    row.left = start.left;
    row.top = start.top;
    return row;
}

// clang-format off
constexpr ElementRow gameElementRows[] = {
    {.kind = PictureBox, .name = "Image2", .left = 0, .top = -32, .width = 1001, .height = 745, .keepOnScreen = true, .picture = "kitchen", .stretch = true, .center = true}, // background, the field of play
    {.kind = PictureBox, .name = "Image28", .left = 736, .top = 256, .width = 65, .height = 49, .picture = "tin_can", .stretch = true, .proportional = true, .transparent = true}, // still: tin can
    {.kind = PictureBox, .name = "Image27", .left = 208, .top = 264, .width = 89, .height = 65, .picture = "hamburger", .stretch = true, .proportional = true, .transparent = true}, // still: hamburger
    atRoundStart({.kind = PictureBox, .name = "Image1", .width = 105, .height = 81, .picture = "basket", .stretch = true, .center = true, .transparent = true}), // basket
    atRoundStart({.kind = PictureBox, .name = "Image4", .width = 89, .height = 97, .picture = "water", .stretch = true, .proportional = true, .transparent = true}), // falling: water
    {.kind = Label, .name = "Label1", .left = 0, .top = 8, .width = 240, .text = keyHint, .font = {"Arial", 16, Weight::Bold, colours::yellow}, .wordWrap = true}, // key hint
    {.kind = Label, .name = "Label2", .left = 840, .top = 56, .width = 129, .height = 90, .text = "0", .font = comic(64, Weight::Regular, colours::yellow), .autoSize = false, .alignment = Alignment::Centre}, // score
    atRoundStart({.kind = PictureBox, .name = "Image3", .width = 97, .height = 113, .picture = "whisky", .stretch = true, .transparent = true}), // falling: whisky
    atRoundStart({.kind = PictureBox, .name = "Image5", .width = 89, .height = 97, .picture = "veg_can", .stretch = true, .proportional = true, .transparent = true}), // falling: preserved vegetables
    atRoundStart({.kind = PictureBox, .name = "Image6", .width = 65, .height = 49, .picture = "tin_can", .stretch = true, .proportional = true, .transparent = true}), // falling: opened tin can
    atRoundStart({.kind = PictureBox, .name = "Image11", .width = 89, .height = 65, .picture = "hamburger", .stretch = true, .proportional = true, .transparent = true}), // falling: hamburger
    {.kind = Label, .name = "Label3", .left = 864, .top = 32, .text = "Punkte:", .font = comic(24, Weight::Regular, colours::yellow)}, // score caption
    {.kind = Label, .name = "Label4", .left = 304, .top = 104, .text = "(sakupite zdravu hranu)", .font = comic(32, Weight::Bold, colours::maroon)}, // instruction
    {.kind = PictureBox, .name = "Image12", .left = 800, .top = 400, .width = 73, .height = 81, .picture = "water", .stretch = true, .transparent = true}, // legend "20": water
    {.kind = PictureBox, .name = "Image13", .left = 888, .top = 496, .width = 65, .height = 65, .picture = "veg_can", .stretch = true, .proportional = true, .transparent = true}, // legend "-5": preserved vegetables
    atRoundStart({.kind = PictureBox, .name = "Image15", .width = 73, .height = 57, .picture = "peppers", .stretch = true, .proportional = true, .transparent = true}), // falling: peppers
    {.kind = Label, .name = "Label5", .left = 944, .top = 432, .text = "20", .font = comic(27, Weight::Bold, colours::yellow)}, // legend value
    {.kind = Label, .name = "Label6", .left = 928, .top = 632, .text = "-30", .font = comic(27, Weight::Bold, colours::yellow)}, // legend value
    atRoundStart({.kind = PictureBox, .name = "Image7", .width = 89, .height = 65, .picture = "tomatoes", .stretch = true, .proportional = true, .transparent = true}), // falling: tomatoes
    atRoundStart({.kind = PictureBox, .name = "Image8", .width = 81, .height = 57, .picture = "apples", .stretch = true, .proportional = true, .transparent = true}), // falling: apples
    atRoundStart({.kind = PictureBox, .name = "Image9", .width = 89, .height = 65, .picture = "cauliflower", .stretch = true, .proportional = true, .transparent = true}), // falling: cauliflower
    atRoundStart({.kind = PictureBox, .name = "Image10", .width = 81, .height = 65, .picture = "pizza", .stretch = true, .proportional = true, .transparent = true}), // falling: pizza
    atRoundStart({.kind = PictureBox, .name = "Image16", .width = 73, .height = 49, .picture = "chocolate", .stretch = true, .proportional = true, .transparent = true}), // falling: chocolate
    {.kind = PictureBox, .name = "Image17", .left = 832, .top = 224, .width = 121, .height = 73, .picture = "cauliflower", .stretch = true, .proportional = true, .transparent = true}, // still: cauliflower
    atRoundStart({.kind = PictureBox, .name = "Image18", .width = 89, .height = 73, .picture = "cigarettes", .stretch = true, .proportional = true, .transparent = true}), // falling: cigarettes
    {.kind = PictureBox, .name = "Image14", .left = 816, .top = 616, .width = 73, .height = 81, .picture = "whisky", .stretch = true, .transparent = true}, // legend "-30": whisky
    {.kind = PictureBox, .name = "Image19", .left = 856, .top = 632, .width = 81, .height = 49, .picture = "cigarettes", .stretch = true, .proportional = true, .transparent = true}, // legend "-30": cigarettes
    {.kind = PictureBox, .name = "Image20", .left = 864, .top = 520, .width = 49, .height = 41, .picture = "hamburger", .stretch = true, .proportional = true, .transparent = true}, // legend "-5": hamburger
    {.kind = PictureBox, .name = "Image21", .left = 832, .top = 528, .width = 41, .height = 41, .picture = "pizza", .stretch = true, .proportional = true, .transparent = true}, // legend "-5": pizza
    {.kind = PictureBox, .name = "Image22", .left = 864, .top = 440, .width = 65, .height = 41, .picture = "apples", .stretch = true, .proportional = true, .transparent = true}, // legend "20": apples
    {.kind = Label, .name = "Label7", .left = 944, .top = 520, .text = "-5", .font = comic(27, Weight::Bold, colours::yellow)}, // legend value
    {.kind = PictureBox, .name = "Image23", .left = 784, .top = 512, .width = 65, .height = 41, .picture = "chocolate", .stretch = true, .proportional = true, .transparent = true}, // legend "-5": chocolate
    {.kind = PictureBox, .name = "Image24", .left = 792, .top = 464, .width = 57, .height = 33, .picture = "cauliflower", .stretch = true, .proportional = true, .transparent = true}, // legend "20": cauliflower
    {.kind = PictureBox, .name = "Image25", .left = 760, .top = 440, .width = 57, .height = 41, .picture = "peppers", .stretch = true, .proportional = true, .transparent = true}, // legend "20": peppers
    {.kind = PictureBox, .name = "Image26", .left = 832, .top = 448, .width = 57, .height = 49, .picture = "tomatoes", .stretch = true, .proportional = true, .transparent = true}, // legend "20": tomatoes
    {.kind = Label, .name = "Label8", .left = 216, .top = 64, .text = "Sammelt gesunde Lebensmittel!!!", .font = comic(35, Weight::Bold, colours::yellow)}, // headline
    {.kind = Label, .name = "Label9", .left = 880, .top = 672, .keepOnScreen = true, .text = "Ausgang", .font = comic(21, Weight::Bold, colours::yellow), .hoverColour = colours::maroon}, // leave early
    {.kind = KeyButton, .name = "Button1", .left = 16, .top = 8, .width = 1, .height = 1, .text = "&b", .tabOrder = 0}, // steers left
    {.kind = KeyButton, .name = "Button2", .left = 16, .top = 64, .width = 1, .height = 1, .text = "&n", .tabOrder = 1}, // steers right
};

constexpr TimerRow gameTimerRows[] = {
    {.name = "Timer1", .interval = 200, .enabled = true},   // first six goods fall
    {.name = "Timer2", .interval = 200, .enabled = true},   // last six goods fall
    {.name = "Timer3", .interval = 60000, .enabled = false}, // round clock, started by Start
};
// clang-format on

} // namespace

TForm3::Positions::Positions(TForm3& form)
    : form_(form), timer1Goods_(boxesOf(form, rules::TickHandler::Timer1Timer)),
      timer2Goods_(boxesOf(form, rules::TickHandler::Timer2Timer)) {}

// The boxes the item table names for the handler's items, in their order.
TForm3::Positions::Goods TForm3::Positions::boxesOf(TForm3& form, rules::TickHandler handler) {
    Goods goods{};
    const rules::HandlerItems& items = rules::itemsOf(handler);
    for (std::size_t i = 0; i < items.size(); ++i)
        goods[i] = &form.pictureBox(items[i].box);
    return goods;
}

const TForm3::Positions::Goods& TForm3::Positions::goodsOf(rules::TickHandler handler) const {
    return handler == rules::TickHandler::Timer1Timer ? timer1Goods_ : timer2Goods_;
}

rules::Position TForm3::Positions::itemPosition(rules::TickHandler handler,
                                                std::size_t item) const {
    const elements::PictureBox& box = *goodsOf(handler)[item];
    return {box.left(), box.top()};
}

void TForm3::Positions::setItemPosition(rules::TickHandler handler, std::size_t item,
                                        rules::Position position) {
    goodsOf(handler)[item]->setPosition(position.left, position.top);
}

int TForm3::Positions::basketLeft() const {
    return form_.Image1.left();
}

TForm3::TForm3(const PictureProvider& pictures)
    : Window(gameWindowRow, gameElementRows, gameTimerRows, pictures), Image1(pictureBox("Image1")),
      Image3(pictureBox("Image3")), Image4(pictureBox("Image4")), Image7(pictureBox("Image7")),
      Image9(pictureBox("Image9")), Image8(pictureBox("Image8")), Image18(pictureBox("Image18")),
      Image5(pictureBox("Image5")), Image16(pictureBox("Image16")), Image6(pictureBox("Image6")),
      Image10(pictureBox("Image10")), Image11(pictureBox("Image11")),
      Image15(pictureBox("Image15")), Label2(label("Label2")), Label9(label("Label9")),
      Button1(button("Button1")), Button2(button("Button2")), Timer1(timer("Timer1")),
      Timer2(timer("Timer2")), Timer3(timer("Timer3")), positions_(*this) {
    Form3 = this;
    Timer1.onTick = [this] { Timer1Timer(); };
    Timer2.onTick = [this] { Timer2Timer(); };
    Timer3.onTick = [this] { Timer3Timer(); };
    Button1.onClick = [this] { Button1Click(); };
    Button2.onClick = [this] { Button2Click(); };
    wirePointer(Label9, this, &TForm3::Label9Click, &TForm3::Label9MouseMove,
                &TForm3::Label9MouseLeave);
    setKeyHandler([this](QKeyEvent& event) { return keyPressed(event); });
    Button1.setFocus(); // Enter and Space step left until the focus moves
}

TForm3::~TForm3() {
    if (Form3 == this)
        Form3 = nullptr;
}

QString TForm3::score() const {
    return Label2.caption();
}

void TForm3::startRound() {
    roundRunning_ = true;
    Timer3.setEnabled(true);
}

void TForm3::tick(rules::TickHandler handler) {
    const RepaintBatch batch(*this);
    rules::tick(handler, positions_, columns_, [this](int points) {
        // Goods keep falling before Start and after the end, but a catch the
        // player did not play for must not change the score.
        if (roundRunning_)
            Label2.setCaption(
                QString::fromStdString(rules::applyPoints(Label2.caption().toStdString(), points)));
    });
}

void TForm3::Timer1Timer() {
    tick(rules::TickHandler::Timer1Timer);
}

void TForm3::Timer2Timer() {
    tick(rules::TickHandler::Timer2Timer);
}

void TForm3::Timer3Timer() {
    Timer3.setEnabled(false);
    endRound();
    closeWindow();
    emit resultWanted(score());
}

// The round goes on hidden behind the result screen; the clock still ends it.
void TForm3::Label9Click() {
    endRound();
    emit resultWanted(score());
}

void TForm3::Label9MouseMove() {
    Label9.setHovered(true);
}

void TForm3::Label9MouseLeave() {
    Label9.setHovered(false);
}

void TForm3::Button1Click() {
    Image1.setLeft(rules::stepLeft(Image1.left()));
}

void TForm3::Button2Click() {
    Image1.setLeft(rules::stepRight(Image1.left()));
}

void TForm3::endRound() {
    roundRunning_ = false;
}

// Every typed B or N steps at once, auto-repeat included; Qt's own mnemonic
// shortcuts click late and merge quick presses, so the keys are read here.
// What a key does is game_keys'; a key taken here reaches nothing else.
bool TForm3::keyPressed(const QKeyEvent& event) {
    using game_keys::Action;
    switch (game_keys::actionOf(event.key(), event.modifiers(), event.text())) {
    case Action::StepLeft:
        Button1.click();
        return true;
    case Action::StepRight:
        Button2.click();
        return true;
    case Action::ClickFocusedButton:
        clickFocusedKeyButton();
        return true;
    case Action::PressFocusedButton:
        return false; // the button clicks once per press and release
    case Action::MoveFocus:
        moveFocusBetweenKeyButtons();
        return true;
    case Action::Nothing:
        break;
    }
    return true;
}

void TForm3::clickFocusedKeyButton() {
    for (elements::KeyButton* key : {&Button1, &Button2})
        if (key->hasFocus())
            key->click();
}

void TForm3::moveFocusBetweenKeyButtons() {
    (Button1.hasFocus() ? Button2 : Button1).setFocus();
}

// moc's code for the class, compiled here rather than in a file of its own that would parse
// the same Qt headers again.
#include "moc_Unit3.cpp"
