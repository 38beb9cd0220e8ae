#pragma once

#include "screens/elements/picture.h"
#include "screens/elements/picture_preparation.h"

#include <QString>
#include <memory>
#include <vector>

// Only pointers to the screens here: what uses one includes its unit.
namespace elements {
class Window;
}
class TForm1;
class TForm2;
class TForm3;
class TForm4;

namespace music {
class MusicOutput;
}

// Where the music is looked for: its file (MIRELUNDA_MUSIC_FILE in the top-level
// CMakeLists.txt) in the executable's folder.
QString musicFilePath();

// The four screens of the game, each alive for the whole run, and the flow
// between them: the backdrop brings up the title, "STARTEN" the round and the
// music, the round's end or "Ausgang" the result, and "X" or the result's
// "Ausgang" the end of the program. No screen knows another.
class Screens {
public:
    // When the game and the result screens are made. Nobody sees them before
    // "STARTEN", so the game makes them once the title is on the screen,
    // sparing the title's first paint their making; their fall timers start
    // then. Tests and tools that look at all four at once make them with the
    // others.
    enum class RoundScreens { WithTheOthers, AfterTitle };

    // Created in this order: the backdrop first, so that it is the main window;
    // the game screen's fall timers start ticking the moment it exists.
    // Only the title's picture is decoded here: the title is shown first, and
    // the others are prepared once it is on the screen.
    Screens(const elements::PictureProvider& pictures, music::MusicOutput& music,
            RoundScreens roundScreens = RoundScreens::WithTheOthers);
    ~Screens();
    Screens(const Screens&) = delete;
    Screens& operator=(const Screens&) = delete;

    // Declared in creation order, so they are destroyed last-created first.
    // With RoundScreens::AfterTitle, `game` and `result` are empty until the
    // title's first paint has reached the screen, or until "STARTEN" should
    // that come first.
    std::unique_ptr<TForm4> backdrop;
    std::unique_ptr<TForm1> title;
    std::unique_ptr<TForm3> game;
    std::unique_ptr<TForm2> result;

    // The screens made so far, in creation order.
    std::vector<elements::Window*> windows() const;

private:
    elements::PictureProvider brokenEndsTheGame(elements::PictureProvider pictures);
    void makeRoundScreens();
    bool madeRoundScreens();
    void startRound();
    void showResult(const QString& score);
    void keepRoundOnTop();
    void endProgram();
    void endProgramSoon();

    music::MusicOutput& music_;
    // The game is ending: the round screens are not made, nor a round started.
    bool ending_ = false;
    // Every screen's pictures: the title's before it is shown, the others'
    // once it is on the screen.
    elements::PicturePreparation pictures_;
};
