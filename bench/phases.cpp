#include "bench/phases.h"

#include "bench/first_paint.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include <sys/resource.h>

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

// The processor time of every thread of the process so far.
double processorMilliseconds() {
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) / 1e6;
}

long pageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

} // namespace

void startPhases() {
    mainEntered = monotonicNanoseconds();
    if (!wanted())
        return;
    std::fprintf(stderr, "phase cpu_before_main %.1f ms\n", processorMilliseconds());
}

void phase(const char* name) {
    if (!wanted())
        return;
    // Read before anything is printed, which takes time and faults of its own.
    const double wall = static_cast<double>(monotonicNanoseconds() - mainEntered) / 1e6;
    const double cpu = processorMilliseconds();
    const long faults = pageFaults();
    std::fprintf(stderr,
                 "phase %s %.1f ms\nphase %s_rss_MB %.1f\nphase %s_cpu_ms %.1f\n"
                 "phase %s_faults %ld\n",
                 name, wall, name, residentMegabytes(), name, cpu, name, faults);
}

} // namespace bench
