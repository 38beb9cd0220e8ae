#pragma once

#include "round/falling_items.h"
#include "round/spawn_columns.h"
#include "screens/elements/window.h"

#include <array>

class QKeyEvent;

// The game screen: the kitchen, the twelve falling goods, the basket, the
// score, the legend, and the round clock that hands the score on.
class TForm3 : public elements::Window {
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

private:
    // The positions of the boxes are the round's only state: the rules read
    // and write the picture boxes themselves.
    class Positions : public rules::BoxPositions {
    public:
        explicit Positions(TForm3& form);
        rules::Position itemPosition(std::size_t item) const override;
        void setItemPosition(std::size_t item, rules::Position position) override;
        int basketLeft() const override;

    private:
        std::array<elements::PictureBox*, rules::itemCount> items_{};
        elements::PictureBox* basket_;
    };

    void tick(rules::TickHandler handler);
    void endRound();
    void handOverScore();
    bool keyPressed(QKeyEvent& event);
    void clickFocusedKeyButton();
    void moveFocusBetweenKeyButtons();

    elements::Label& scoreLabel_; // Label2: the only holder of the score
    Positions positions_;
    rules::SpawnColumns columns_;
    bool roundRunning_ = false;
};

extern TForm3* Form3;
