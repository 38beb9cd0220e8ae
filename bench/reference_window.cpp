// The yardstick for start-up and memory: Qt showing one empty frameless
// window of the title screen's size, nothing else. It quits after its first
// paint, or with --stay-ms N it stays N milliseconds with a bare 200 ms
// timer ticking (the round benchmark's reference: the CPU, memory and timer
// steadiness of Qt alone on this machine), and prints that timer's ticks.
// BENCH_STARTUP_PHASES=1 tells where its start-up goes (bench/phases.h).

#include "bench/first_paint.h"
#include "bench/phases.h"
#include "bench/reference_size.h"
#include "bench/tick_report.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstring>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    bench::startPhases();
    bench::phase("main");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    bench::phase("application");
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.resize(bench::referenceWindowSize);
    window.setWindowTitle(QStringLiteral("Reference"));
    std::unique_ptr<bench::FirstPaintReporter> reporter;
    QTimer ticker;
    bench::Stamps ticks;
    const long long start = bench::monotonicNanoseconds();
    if (argc == 3 && std::strcmp(argv[1], "--stay-ms") == 0) {
        ticker.setTimerType(Qt::PreciseTimer);
        ticker.setInterval(200);
        QObject::connect(&ticker, &QTimer::timeout,
                         [&] { ticks.push_back(bench::monotonicNanoseconds()); });
        ticker.start();
        QTimer::singleShot(std::stoi(argv[2]), &app, [&] {
            bench::printTicks("reference_timer", ticks, start, bench::monotonicNanoseconds(), 200,
                              5);
            QCoreApplication::quit();
        });
    } else
        reporter = std::make_unique<bench::FirstPaintReporter>(window);
    window.show();
    bench::phase("shown");
    return app.exec();
}
