// The floor for a window that shows a round: an empty frameless window of
// the reference's size that asks Qt to repaint what the game screen changes,
// when the game screen changes it, and paints nothing. Two 200 ms timers
// move the twelve goods by the round's rules, each asking for its goods' old
// and new places in one region, as the game's tick handlers do; every B or N
// steps the basket by the rules and asks for its old and new place. Every
// good is given one box size here; the CPU of a repaint that draws nothing
// hardly depends on it.
//
// Usage: bench_repainting_window --stay-ms N

#include "bench/reference_size.h"
#include "round/falling_items.h"
#include "round/position_table.h"
#include "round/spawn_columns.h"
#include "round/steering.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <cstring>
#include <string>
#include <utility>

namespace {

constexpr QSize goodSize{89, 97};    // the water's box; most goods' are smaller
constexpr QSize basketSize{105, 81}; // the basket's box

QRect boxAt(rules::Position position, QSize size) {
    return {QPoint(position.left, position.top), size};
}

class RepaintingWindow : public QWidget {
public:
    RepaintingWindow()
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
          positions_(rules::PositionTable::atGameStart()) {
        resize(bench::referenceWindowSize);
        setWindowTitle(QStringLiteral("Floor"));
        for (auto [timer, handler] : {std::pair{&timer1_, rules::TickHandler::Timer1Timer},
                                      std::pair{&timer2_, rules::TickHandler::Timer2Timer}}) {
            timer->setTimerType(Qt::PreciseTimer);
            timer->setInterval(200);
            connect(timer, &QTimer::timeout, this, [this, handler] { tick(handler); });
            timer->start();
        }
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const int before = positions_.basketLeft();
        if (event->key() == Qt::Key_B)
            positions_.setBasketLeft(rules::stepLeft(before));
        else if (event->key() == Qt::Key_N)
            positions_.setBasketLeft(rules::stepRight(before));
        else
            return QWidget::keyPressEvent(event);
        const int top = rules::basketStart.top;
        update(boxAt({before, top}, basketSize)
                   .united(boxAt({positions_.basketLeft(), top}, basketSize)));
    }

    void paintEvent(QPaintEvent*) override {}

private:
    void tick(rules::TickHandler handler) {
        QRegion changed;
        for (std::size_t i = 0; i < rules::itemsPerHandler; ++i)
            changed += boxAt(positions_.itemPosition(handler, i), goodSize);
        rules::tick(handler, positions_, columns_, nullptr);
        for (std::size_t i = 0; i < rules::itemsPerHandler; ++i)
            changed += boxAt(positions_.itemPosition(handler, i), goodSize);
        update(changed);
    }

    rules::PositionTable positions_;
    rules::SpawnColumns columns_;
    QTimer timer1_;
    QTimer timer2_;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::strcmp(argv[1], "--stay-ms") != 0)
        return 2;
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    RepaintingWindow window;
    QTimer::singleShot(std::stoi(argv[2]), &app, &QCoreApplication::quit);
    window.show();
    return app.exec();
}
