#pragma once

#include <functional>

class Screens;

// The game's life from main to the end of its event loop, in one place, so
// that the benchmarks measure exactly the program that players run.

namespace startup {

// Ways for a benchmark to watch the start-up; the game itself sets none.
struct Observer {
    // After each step: "fonts_held_back", "application", "fonts", "screens",
    // "shown".
    std::function<void(const char* step)> stepDone;
    // The backdrop and the title exist and the backdrop is about to be
    // shown. The game and result screens come once the title is painted.
    std::function<void(Screens& screens)> screensCreated;
};

// Process-wide settings that must be made before anything is allocated.
void prepareProcess();

// Opens the display, builds the backdrop and the title, shows the backdrop
// and runs the event loop until the backdrop closes; the game and result
// screens are built right after the title's first paint. An error that
// escapes start-up is shown in the error box. Returns the program's exit
// status.
int runGame(char* programName, const Observer& observer = {});

} // namespace startup
