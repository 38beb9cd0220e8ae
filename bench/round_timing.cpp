// The game as it starts normally, through the function the game's main
// calls, with its timers' tick handlers and the
// Start click wrapped to record when they ran. The game's own handlers still
// run unchanged. When the round clock fires it prints the ticks of the round
// and ends the program.

#include "app/startup.h"
#include "bench/first_paint.h"
#include "bench/round_screens.h"
#include "bench/tick_report.h"
#include "screens/units/Unit1.h"
#include "screens/units/Unit3.h"
#include "screens/units/screens.h"

#include <QCoreApplication>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

using bench::Stamps;

std::function<void()> stamped(std::function<void()> handler, Stamps& stamps) {
    return [handler = std::move(handler), &stamps] {
        stamps.push_back(bench::monotonicNanoseconds());
        if (handler)
            handler();
    };
}

} // namespace

int main(int, char** argv) {
    Stamps timer1, timer2, clock, start;
    const auto wrapRound = [&](TForm3& game) {
        game.Timer1.onTick = stamped(game.Timer1.onTick, timer1);
        game.Timer2.onTick = stamped(game.Timer2.onTick, timer2);
        game.Timer3.onTick = [&, handler = game.Timer3.onTick] {
            clock.push_back(bench::monotonicNanoseconds());
            handler();
            if (start.empty())
                return;
            bench::printTicks("timer1", timer1, start.front(), clock.front(), 200, 5);
            bench::printTicks("timer2", timer2, start.front(), clock.front(), 200, 5);
            std::printf("timing round_clock_s=%.4f\n",
                        static_cast<double>(clock.front() - start.front()) / 1e9);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        };
    };
    startup::Observer observer;
    observer.screensCreated = [&](Screens& screens) {
        elements::Label& startLabel = screens.title->Label3;
        startLabel.onClick = stamped(startLabel.onClick, start);
        bench::whenRoundScreensExist(screens, [&] { wrapRound(*screens.game); });
    };
    startup::prepareProcess();
    return startup::runGame(argv[0], observer);
}
