#include "bench/phases.h"

#include "bench/first_paint.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>

namespace bench {

namespace {

long long mainEntered = 0;

bool wanted() {
    return qEnvironmentVariableIntValue("BENCH_STARTUP_PHASES") == 1;
}

// Resident memory in MB, from the kernel's own count.
double residentMegabytes() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    long kilobytes = 0;
    constexpr std::string_view field = "VmRSS:";
    while (std::fgets(line, sizeof line, status)) {
        if (std::string_view(line).starts_with(field)) {
            kilobytes = std::strtol(line + field.size(), nullptr, 10); // "  1234 kB"
            break;
        }
    }
    std::fclose(status);
    return static_cast<double>(kilobytes) / 1024;
}

} // namespace

void startPhases() {
    mainEntered = monotonicNanoseconds();
    if (!wanted())
        return;
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    std::fprintf(stderr, "phase cpu_before_main %.1f ms\n",
                 static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) / 1e6);
}

void phase(const char* name) {
    if (wanted())
        std::fprintf(stderr, "phase %s %.1f ms\nphase %s_rss_MB %.1f\n", name,
                     static_cast<double>(monotonicNanoseconds() - mainEntered) / 1e6, name,
                     residentMegabytes());
}

} // namespace bench
