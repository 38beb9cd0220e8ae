// The game's own start-up, through the very function the game's main calls,
// ending when the title screen's first paint is done.
// With BENCH_STARTUP_PHASES=1 it also writes where the time goes (see
// bench/phases.h).

#include "app/startup.h"
#include "bench/first_paint.h"
#include "bench/phases.h"
#include "screens/units/Unit1.h"
#include "screens/units/screens.h"

#include <memory>

int main(int, char** argv) {
    bench::startPhases();
    bench::phase("main");
    std::unique_ptr<bench::FirstPaintReporter> reporter;
    startup::Observer observer;
    observer.stepDone = bench::phase;
    observer.screensCreated = [&reporter](Screens& screens) {
        reporter = std::make_unique<bench::FirstPaintReporter>(*screens.title);
    };
    startup::prepareProcess();
    const int status = startup::runGame(argv[0], observer);
    reporter.reset();
    return status;
}
