// Starts programs that print the monotonic clock (nanoseconds) once they
// are ready, and reports the time from just before exec to that stamp, and
// each program's peak resident memory. The programs are run in turn, so
// that load from other programs hits all of them alike.
//
// Usage: bench_startup_driver RUNS LABEL=PROGRAM [LABEL=PROGRAM...]

#include "bench/first_paint.h"
#include "bench/programs.h"
#include "bench/statistics.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Sample {
    double milliseconds;
    double peakMegabytes;
};

// Both vectors gain one entry per measured run, so equal indexes belong to the same run.
struct Program {
    std::string label;
    std::string path;
    std::vector<double> milliseconds;
    std::vector<double> peakMegabytes;
};

// Reads until end of file, which a pipe reports only once no process holds its write end open.
std::string readAll(int fd) {
    std::string text;
    char buffer[256];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

Sample runOnce(const std::string& path) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        throw std::runtime_error("cannot make a pipe");
    // Taken before fork, so the cost of forking and of exec counts as start-up time.
    const long long start = bench::monotonicNanoseconds();
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("cannot fork");
    if (child == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit skips the stdio buffers copied from the parent, and
        // 127 makes the status check below throw.
        _exit(127);
    }
    // The parent's own copy of the write end must go first, or readAll would wait forever.
    close(pipeFds[1]);
    // Drained before waiting: a child blocked on a full pipe would never exit.
    const std::string output = readAll(pipeFds[0]);
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this child alone, so one program's peak cannot hide another's.
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || output.empty())
        throw std::runtime_error(path + " did not report its first paint and end cleanly");
    // The child's stamp and start come from the same system-wide clock, so they can be subtracted:
    // 5250000000 - 5000000000 ns gives 250 ms. Linux counts ru_maxrss in kilobytes, hence the
    // division by 1024.
    const long long painted = std::stoll(output);
    return {static_cast<double>(painted - start) / 1e6,
            static_cast<double>(usage.ru_maxrss) / 1024};
}

} // namespace

int main(int argc, char** argv) try {
    if (argc < 3)
        throw std::invalid_argument("usage: bench_startup_driver RUNS LABEL=PROGRAM...");
    const int runs = std::stoi(argv[1]);
    std::vector<Program> programs;
    for (auto& [label, path] : bench::labelledPrograms({argv + 2, argv + argc}))
        programs.push_back({std::move(label), std::move(path), {}, {}});
    for (Program& program : programs) // warm the file cache
        runOnce(program.path);
    // With RUNS 0 the vectors stay empty and summarise throws, which ends the program with status
    // 1.
    for (int run = 0; run < runs; ++run) {
        for (Program& program : programs) {
            const Sample sample = runOnce(program.path);
            program.milliseconds.push_back(sample.milliseconds);
            program.peakMegabytes.push_back(sample.peakMegabytes);
        }
    }
    for (const Program& program : programs) {
        bench::printSummary("startup " + program.label + "_ms",
                            bench::summarise(program.milliseconds));
        bench::printSummary("startup " + program.label + "_peak_MB",
                            bench::summarise(program.peakMegabytes));
    }
    if (programs.size() >= 2) {
        // The first program is the yardstick: medians of 260 and 200 ms print 1.300. The budget is
        // only printed; exceeding it leaves the exit status at 0.
        const double ratio = bench::summarise(programs[1].milliseconds).median /
                             bench::summarise(programs[0].milliseconds).median;
        std::printf("startup %s/%s=%.3f budget<=1.3\n", programs[1].label.c_str(),
                    programs[0].label.c_str(), ratio);
    }
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "bench_startup_driver: %s\n", error.what());
    return 1;
}
