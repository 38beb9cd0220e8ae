// The game as it starts normally, with its timers' tick handlers and the
// Start click wrapped to record when they ran. The game's own handlers still
// run unchanged. When the round clock fires it prints the ticks of the round
// and ends the program.

#include "assets/fonts.h"
#include "bench/first_paint.h"
#include "bench/tick_report.h"
#include "screens/units/screens.h"

#include <QApplication>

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
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    assets::registerFonts();
    Screens screens(elements::resourcePictures());
    Stamps timer1, timer2, clock, start;
    TForm3& game = *screens.game;
    game.timer("Timer1").onTick = stamped(game.timer("Timer1").onTick, timer1);
    game.timer("Timer2").onTick = stamped(game.timer("Timer2").onTick, timer2);
    elements::Label& startLabel = screens.title->label("Label3");
    startLabel.onClick = stamped(startLabel.onClick, start);
    game.timer("Timer3").onTick = [&, handler = game.timer("Timer3").onTick] {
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
    screens.backdrop->showWindow();
    return app.exec();
}
