// The game's own start-up, through the very function the game's main calls,
// ending when the title screen's first paint is done.
// With BENCH_STARTUP_PHASES=1 it also writes to standard error when each
// step ended, in milliseconds after main was entered, the resident memory
// then, and the CPU time the program took from exec to main (dynamic
// loading).

#include "app/startup.h"
#include "bench/first_paint.h"
#include "screens/units/screens.h"

#include <QCoreApplication>

#include <cstdio>
#include <ctime>
#include <memory>

namespace {

long long mainEntered = 0;

// Resident memory in MB, from the kernel's own count.
double residentMegabytes() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    long kilobytes = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmRSS: %ld", &kilobytes) == 1)
            break;
    std::fclose(status);
    return static_cast<double>(kilobytes) / 1024;
}

void phase(const char* name) {
    if (qEnvironmentVariableIntValue("BENCH_STARTUP_PHASES") == 1)
        std::fprintf(stderr, "phase %s %.1f ms\nphase %s_rss_MB %.1f\n", name,
                     static_cast<double>(bench::monotonicNanoseconds() - mainEntered) / 1e6, name,
                     residentMegabytes());
}

// CPU time of the process before main: loading and relocating the shared
// libraries, static initialisers.
void reportTimeBeforeMain() {
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    if (qEnvironmentVariableIntValue("BENCH_STARTUP_PHASES") == 1)
        std::fprintf(stderr, "phase cpu_before_main %.1f ms\n",
                     static_cast<double>(cpu.tv_sec) * 1e3 +
                         static_cast<double>(cpu.tv_nsec) / 1e6);
}

} // namespace

int main(int, char** argv) {
    mainEntered = bench::monotonicNanoseconds();
    reportTimeBeforeMain();
    phase("main");
    std::unique_ptr<bench::FirstPaintReporter> reporter;
    startup::Observer observer;
    observer.stepDone = phase;
    observer.screensCreated = [&reporter](Screens& screens) {
        reporter = std::make_unique<bench::FirstPaintReporter>(*screens.title);
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { phase("title_painted"); });
    };
    startup::prepareProcess();
    const int status = startup::runGame(argv[0], observer);
    reporter.reset();
    return status;
}
