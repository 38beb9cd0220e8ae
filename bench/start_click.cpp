// The "STARTEN" click to the game screen's first paint, through the function
// the game's main calls. Once the title's first paint is on the screen the
// program waits BENCH_CLICK_DELAY_MS (0 unless told: the quickest click a
// player can make), clicks "STARTEN" where it is drawn, and prints the
// milliseconds from just before the click to the moment the game screen's
// first paint has been handled and flushed. Then it ends.

#include "app/startup.h"
#include "bench/first_paint.h"
#include "screens/units/screens.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Calls `then` once, after the watched window's first paint and its flush.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget& window, std::function<void()> then)
        : window_(window), then_(std::move(then)) {
        window_.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Paint && then_) {
            // Queued: it runs after this paint and the flush that follows it.
            QMetaObject::invokeMethod(this, std::exchange(then_, {}), Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget& window_;
    std::function<void()> then_;
};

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
    std::unique_ptr<AfterFirstPaint> titlePainted;
    std::unique_ptr<AfterFirstPaint> gamePainted;
    startup::Observer observer;
    observer.screensCreated = [&](Screens& screens) {
        gamePainted = std::make_unique<AfterFirstPaint>(*screens.game, [&clicked] {
            std::printf("%.3f\n",
                        static_cast<double>(bench::monotonicNanoseconds() - clicked) / 1e6);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
        titlePainted = std::make_unique<AfterFirstPaint>(*screens.title, [&, delay] {
            QTimer::singleShot(delay, [&] {
                clicked = bench::monotonicNanoseconds();
                clickAt(*screens.title, screens.title->Label3);
            });
        });
    };
    startup::prepareProcess();
    const int status = startup::runGame(argv[0], observer);
    titlePainted.reset();
    gamePainted.reset();
    return status;
}
