#pragma once

#include "screens/elements/window.h"

#include <string>
#include <vector>

// The title screen: a framed collage with the game's name, "STARTEN" to
// start the round and the music, and "X" to end the program.
class TForm1 : public elements::Window {
    Q_OBJECT

public:
    explicit TForm1(const elements::PictureProvider& pictures);
    ~TForm1() override;

    // The pictures the title shows: the first the program needs.
    static std::vector<std::string> pictureNames();

    void Label3Click();
    void Label3MouseMove();
    void Label3MouseLeave();
    void Label4Click();

    elements::Frame& Shape1;      // hatched frame
    elements::PictureBox& Image1; // collage of the goods
    elements::Label& Label1;      // the game's name
    elements::Label& Label2;      // the riddle line
    elements::Label& Label10;     // makers
    elements::Label& Label11;     // mentor
    elements::Label& Label3;      // "STARTEN"
    elements::Frame& Shape2;      // frames the collage
    elements::Label& Label4;      // "X"

signals:
    // "STARTEN" was clicked: the round and the music begin.
    void startClicked();
    // "X" was clicked: the program ends.
    void quitClicked();
    // After Start the empty title window came to the front, over the round.
    void activatedAfterStart();

private:
    bool started_ = false;
};

// The one title screen while it exists: its constructor sets it, its destructor
// clears it. The game itself never reads it; Screens links the screens.
extern TForm1* Form1;
