#pragma once

#include "screens/elements/picture.h"
#include "screens/music/music_output.h"
#include "screens/units/Unit1.h"
#include "screens/units/Unit2.h"
#include "screens/units/Unit3.h"
#include "screens/units/Unit4.h"

#include <memory>

// The four screens of the game, each alive for the whole run.
struct Screens {
    // Created in this order: the backdrop first, so that it is the main window;
    // the game screen's fall timers start ticking the moment it exists.
    // The music goes to the sound server (music::MusicPlayer), or to
    // `music` where one is given.
    explicit Screens(const elements::PictureProvider& pictures);
    Screens(const elements::PictureProvider& pictures, std::unique_ptr<music::MusicOutput> music);
    ~Screens();
    Screens(const Screens&) = delete;
    Screens& operator=(const Screens&) = delete;

    // Declared in creation order, so they are destroyed last-created first;
    // the music output, handed to the title screen, outlives them all.
    std::unique_ptr<music::MusicOutput> music;
    std::unique_ptr<TForm4> backdrop;
    std::unique_ptr<TForm1> title;
    std::unique_ptr<TForm3> game;
    std::unique_ptr<TForm2> result;
};
