#pragma once

#include "screens/elements/window.h"
#include "screens/music/music_player.h"

// The title screen: a framed collage with the game's name, "STARTEN" to
// start the round and the music, and "X" to end the program.
class TForm1 : public elements::Window {
public:
    explicit TForm1(const elements::PictureProvider& pictures);
    ~TForm1() override;

    bool started() const { return started_; }
    const music::MusicPlayer& music() const { return music_; }

    // Ends the music while every screen still exists: closing the sound
    // output lets pending window events run.
    void stopMusic() { music_.stop(); }

    void Label3Click();
    void Label3MouseMove();
    void Label3MouseLeave();
    void Label4Click();

private:
    void keepRoundScreensOnTop();

    music::MusicPlayer music_;
    bool started_ = false;
};

extern TForm1* Form1;

// Where the music is looked for: "muzika.wav" in the executable's folder.
QString musicFilePath();
