// The "STARTEN" click to the game screen's first paint, through the function
// the game's main calls. Once the title's first paint is on the screen the
// program waits BENCH_CLICK_DELAY_MS (0 unless told: the quickest click a
// player can make), clicks "STARTEN" where it is drawn, and prints the
// milliseconds from just before the click to the moment the game screen's
// first paint has been handled and flushed. Then it ends.

#include "app/startup.h"
#include "bench/first_paint.h"
#include "bench/round_screens.h"
#include "screens/units/Unit1.h"
#include "screens/units/Unit3.h"
#include "screens/units/screens.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>

#include <cstdio>

namespace {

void clickAt(elements::Window& window, const elements::Element& element) {
    const QPointF centre = window.toWindow(element.rect()).center();
    const QPointF global = window.mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &release);
}

} // namespace

int main(int, char** argv) {
    const int delay = qEnvironmentVariableIntValue("BENCH_CLICK_DELAY_MS");
    long long clicked = 0;
    startup::Observer observer;
    // A window's firstPainted() comes once its first paint is on the screen.
    observer.screensCreated = [&](Screens& screens) {
        bench::whenRoundScreensExist(screens, [&] {
            QObject::connect(screens.game.get(), &elements::Window::firstPainted, [&clicked] {
                std::printf("%.3f\n",
                            static_cast<double>(bench::monotonicNanoseconds() - clicked) / 1e6);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        });
        QObject::connect(screens.title.get(), &elements::Window::firstPainted, [&, delay] {
            QTimer::singleShot(delay, [&] {
                clicked = bench::monotonicNanoseconds();
                clickAt(*screens.title, screens.title->Label3);
            });
        });
    };
    startup::prepareProcess();
    return startup::runGame(argv[0], observer);
}
