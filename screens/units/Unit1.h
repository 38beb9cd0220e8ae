#pragma once

#include "screens/elements/window.h"
#include "screens/music/music_output.h"

// The title screen: a framed collage with the game's name, "STARTEN" to
// start the round and the music, and "X" to end the program.
class TForm1 : public elements::Window {
public:
    // Start plays the music on `music`, which must outlive the screen.
    TForm1(const elements::PictureProvider& pictures, music::MusicOutput& music);
    ~TForm1() override;

    bool started() const { return started_; }

    // Ends the music while every screen still exists.
    void stopMusic() { music_.stop(); }

    void Label3Click();
    void Label3MouseMove();
    void Label3MouseLeave();
    void Label4Click();

private:
    void keepRoundScreensOnTop();

    music::MusicOutput& music_;
    bool started_ = false;
};

extern TForm1* Form1;

// Where the music is looked for: "muzika.wav" in the executable's folder.
QString musicFilePath();
