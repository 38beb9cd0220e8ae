#pragma once

#include "round/falling_items.h"
#include "round/spawn_columns.h"
#include "screens/elements/window.h"

#include <array>

class QKeyEvent;

// The game screen: the kitchen, the twelve falling goods, the basket, the
// score, the legend, and the round clock that hands the score on.
class TForm3 : public elements::Window {
    Q_OBJECT

public:
    explicit TForm3(const elements::PictureProvider& pictures);
    ~TForm3() override;

    // The round: from Start until the clock runs out or the player leaves.
    // Only catches made while it runs change the score.
    void startRound();
    bool roundRunning() const { return roundRunning_; }

    QString score() const;

    // Handlers, named after element and event.
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void Button1Click();
    void Button2Click();
    void Label9Click();
    void Label9MouseMove();
    void Label9MouseLeave();

    elements::PictureBox& Image1;  // basket
    elements::PictureBox& Image3;  // whisky
    elements::PictureBox& Image4;  // water
    elements::PictureBox& Image7;  // tomatoes
    elements::PictureBox& Image9;  // cauliflower
    elements::PictureBox& Image8;  // apples
    elements::PictureBox& Image18; // cigarettes
    elements::PictureBox& Image5;  // preserved vegetables
    elements::PictureBox& Image16; // chocolate
    elements::PictureBox& Image6;  // opened tin can
    elements::PictureBox& Image10; // pizza
    elements::PictureBox& Image11; // hamburger
    elements::PictureBox& Image15; // peppers
    elements::Label& Label2;       // the score, its only holder
    elements::Label& Label9;       // "Ausgang"
    elements::KeyButton& Button1;  // steers left
    elements::KeyButton& Button2;  // steers right
    elements::Timer& Timer1;       // first six goods fall
    elements::Timer& Timer2;       // last six goods fall
    elements::Timer& Timer3;       // round clock

signals:
    // The round is over, or the player left it: the result screen shows this
    // score. (moc's definition names the parameter _t1.)
    // NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
    void resultWanted(const QString& score);

private:
    // The positions of the boxes are the round's only state: the rules read
    // and write the picture boxes themselves.
    class Positions : public rules::BoxPositions {
    public:
        explicit Positions(TForm3& form);
        rules::Position itemPosition(rules::TickHandler handler, std::size_t item) const override;
        void setItemPosition(rules::TickHandler handler, std::size_t item,
                             rules::Position position) override;
        int basketLeft() const override;

    private:
        using Goods = std::array<elements::PictureBox*, rules::itemsPerHandler>;
        static Goods boxesOf(TForm3& form, rules::TickHandler handler);
        const Goods& goodsOf(rules::TickHandler handler) const;

        TForm3& form_;
        Goods timer1Goods_; // in the order of each handler's items
        Goods timer2Goods_;
    };

    void tick(rules::TickHandler handler);
    void endRound();
    bool keyPressed(const QKeyEvent& event);
    void clickFocusedKeyButton();
    void moveFocusBetweenKeyButtons();

    Positions positions_;
    rules::SpawnColumns columns_;
    bool roundRunning_ = false;
};

// The one game screen while it exists: its constructor sets it, its destructor
// clears it. The game itself never reads it; Screens links the screens.
extern TForm3* Form3;
