// The cost of a tick and of a key step on the shown game screen, each
// against one full repaint of the same screen, measured in the same run.
// Offscreen platform, the real pictures and fonts. The fall timers are
// stopped; their own tick handlers are called instead, so the benchmark
// decides when a tick happens.
//
// Usage: bench_paint [ROUNDS [ONLY]]   prints one line per measurement and
// the ratios. ONLY (full, tick or key) runs just that step, for a profiler.

#include "assets/fonts.h"
#include "bench/statistics.h"
#include "screens/elements/resource_pictures.h"
#include "screens/music/music_output.h"
#include "screens/units/Unit3.h"
#include "screens/units/screens.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPixmap>
#include <QScreen>

#include <chrono>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Counts the game screen's paints, so that every measured step is known to
// have painted.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& window) : window_(window) { window_.installEventFilter(this); }
    int paints() const { return paints_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Paint) {
            ++paints_;
            const QRegion& region = static_cast<QPaintEvent*>(event)->region();
            rects_ = static_cast<int>(region.rectCount());
            area_ = 0;
            for (const QRect& rect : region)
                area_ += rect.width() * rect.height();
        }
        return false;
    }

public:
    // The last paint's region: how many rectangles, how many pixels.
    int rects() const { return rects_; }
    int area() const { return area_; }

private:
    int rects_ = 0;
    int area_ = 0;

private:
    QWidget& window_;
    int paints_ = 0;
};

// Paints what the step asked to be repainted, at once: the window's pending
// update request is delivered here rather than by the event loop.
void flushRepaint(QWidget& window) {
    QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
}

double timedMicroseconds(QWidget& window, const PaintCounter& counter,
                         const std::function<void()>& step) {
    const int paintsBefore = counter.paints();
    const auto start = std::chrono::steady_clock::now();
    step();
    flushRepaint(window);
    const auto end = std::chrono::steady_clock::now();
    // Qt forgets the events it has delivered only when it sends all that are
    // posted, as the event loop does between two of the game's steps. Sent
    // for one window and one kind of event alone, they would stay listed,
    // and every later step would walk past all of them.
    QCoreApplication::sendPostedEvents();
    if (counter.paints() == paintsBefore)
        throw std::runtime_error("a measured step painted nothing; the timing would be empty");
    return std::chrono::duration<double, std::micro>(end - start).count();
}

void pressKey(QWidget& window, Qt::Key key, const QString& text) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
}

void releaseKey(QWidget& window, Qt::Key key, const QString& text) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
}

} // namespace

int main(int argc, char** argv) try {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const int rounds = argc > 1 ? std::stoi(argv[1]) : 2000;
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    assets::registerFonts();
    music::Silence silence;
    Screens screens(elements::resourcePictures(), silence);
    TForm3& game = *screens.game;
    // The handlers the timers would call, taken before the timers stop.
    const std::function<void()> timer1 = game.Timer1.onTick;
    const std::function<void()> timer2 = game.Timer2.onTick;
    game.Timer1.setEnabled(false);
    game.Timer2.setEnabled(false);
    game.showWindow();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    PaintCounter counter(game);

    const elements::PictureBox& basket = game.Image1;
    bool stepLeft = true;
    const std::function<void()> fullRepaint = [&] { game.update(); };
    const std::function<void()> tickPair = [&] {
        timer1();
        timer2();
    };
    const std::function<void()> keyStep = [&] {
        const int before = basket.left();
        // B and N in turn keep the basket moving, clear of the walls.
        pressKey(game, stepLeft ? Qt::Key_B : Qt::Key_N, stepLeft ? "b" : "n");
        if (basket.left() == before)
            throw std::runtime_error("the key did not move the basket");
    };
    const auto afterKey = [&] {
        releaseKey(game, stepLeft ? Qt::Key_B : Qt::Key_N, stepLeft ? "b" : "n");
        stepLeft = !stepLeft;
    };

    // Warm-up: pictures scaled and keyed, glyphs cached.
    for (int i = 0; i < 50; ++i) {
        timedMicroseconds(game, counter, fullRepaint);
        timedMicroseconds(game, counter, tickPair);
        timedMicroseconds(game, counter, keyStep);
        afterKey();
    }
    std::vector<double> full, tick, key, tickRects, tickArea;
    const std::string only = argc > 2 ? argv[2] : "";
    if (!only.empty()) {
        const std::function<void()>& step = only == "full"   ? fullRepaint
                                            : only == "tick" ? tickPair
                                                             : keyStep;
        std::vector<double> times;
        for (int i = 0; i < rounds; ++i) {
            times.push_back(timedMicroseconds(game, counter, step));
            if (&step == &keyStep)
                afterKey();
        }
        bench::printSummary("paint " + only + "_us", bench::summarise(times));
        return 0;
    }
    // Interleaved, so that a burst of load from other programs hits all three.
    for (int i = 0; i < rounds; ++i) {
        full.push_back(timedMicroseconds(game, counter, fullRepaint));
        tick.push_back(timedMicroseconds(game, counter, tickPair));
        tickRects.push_back(counter.rects());
        tickArea.push_back(100.0 * counter.area() / (game.width() * game.height()));
        key.push_back(timedMicroseconds(game, counter, keyStep));
        afterKey();
    }
    // Only worth anything when the tick's partial repaints leave exactly the
    // picture a full repaint makes.
    for (int i = 0; i < 7; ++i)
        timedMicroseconds(game, counter, tickPair);
    const QImage shown = game.screen()->grabWindow(game.winId()).toImage();
    const QImage repainted = game.grab().toImage().convertToFormat(shown.format());
    if (shown != repainted)
        throw std::runtime_error("the ticks' partial repaints differ from a full repaint");
    std::printf("paint partial_repaints_match_full_repaint=yes\n");
    const bench::Summary fullSummary = bench::summarise(full);
    const bench::Summary tickSummary = bench::summarise(tick);
    const bench::Summary keySummary = bench::summarise(key);
    bench::printSummary("paint full_repaint_us", fullSummary);
    bench::printSummary("paint tick_pair_us", tickSummary);
    bench::printSummary("paint key_step_us", keySummary);
    bench::printSummary("paint tick_region_rects", bench::summarise(tickRects));
    bench::printSummary("paint tick_region_percent_of_window", bench::summarise(tickArea));
    std::printf("paint tick_pair/full_repaint=%.3f budget<=0.15\n",
                tickSummary.median / fullSummary.median);
    std::printf("paint key_step/full_repaint=%.3f budget<1\n",
                keySummary.median / fullSummary.median);
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "bench_paint: %s\n", error.what());
    return 1;
}
