// Start-up as the player sees it: the time from just before exec to the
// first drawing into the program's window of a given size, seen from
// outside by the X server's DAMAGE extension. Nothing in the programs is
// trusted: no stamp of their own, no event filter, so whatever happens
// between Qt's paint and the pixels reaching the server counts.
//
// The programs run in turn, alternated, each until its window of that size
// is first drawn into; then it is ended. Each run is one exec on the X
// server of DISPLAY, which must have no other client drawing.
//
// Usage: bench_first_damage RUNS WIDTHxHEIGHT LABEL=PROGRAM [LABEL=PROGRAM...]
// Prints "first_damage LABEL_ms median=.. min=.. max=.. n=.." per program
// and the ratio of each further program's median to the first one's.

#include "bench/first_paint.h"
#include "bench/programs.h"
#include "bench/statistics.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Program {
    std::string label;
    std::string path;
    std::vector<double> milliseconds;
};

struct Size {
    int width = 0;
    int height = 0;
};

Size parseSize(const std::string& text) {
    Size size;
    const char* const end = text.data() + text.size();
    const auto [x, widthError] = std::from_chars(text.data(), end, size.width);
    if (widthError == std::errc{} && x != end && *x == 'x') {
        const auto [stop, heightError] = std::from_chars(x + 1, end, size.height);
        if (heightError == std::errc{} && stop == end && size.width > 0 && size.height > 0)
            return size;
    }
    throw std::invalid_argument("expected WIDTHxHEIGHT, got " + text);
}

// Windows vanish with their program, and so do their damage objects; the
// requests about them that are still on their way are expected to fail.
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

class DamageWatch {
public:
    DamageWatch() : display_(XOpenDisplay(nullptr)) {
        if (!display_)
            throw std::runtime_error("cannot open the X display");
        int error = 0;
        if (!XDamageQueryExtension(display_, &damageEvent_, &error))
            throw std::runtime_error("the X server has no DAMAGE extension");
        int major = 1;
        int minor = 1;
        XDamageQueryVersion(display_, &major, &minor);
        XSetErrorHandler(ignoreErrors);
        // Top-level windows of every client are created as the root's
        // children, so their creation and resizing come here.
        XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
        XSync(display_, False);
    }
    ~DamageWatch() { XCloseDisplay(display_); }
    DamageWatch(const DamageWatch&) = delete;
    DamageWatch& operator=(const DamageWatch&) = delete;

    // Runs the program once; returns milliseconds from before its exec to
    // the first damage of a window of the wanted size.
    double runOnce(const std::string& path, Size wanted) {
        sizes_.clear();
        const long long start = bench::monotonicNanoseconds();
        const pid_t child = fork();
        if (child < 0)
            throw std::runtime_error("cannot fork");
        if (child == 0) {
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        const long long damaged = waitForDamage(child, wanted);
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
        XSync(display_, True); // drop whatever the ended windows still sent
        return static_cast<double>(damaged - start) / 1e6;
    }

private:
    long long waitForDamage(pid_t child, Size wanted) {
        const long long deadline = bench::monotonicNanoseconds() + 20'000'000'000LL;
        while (bench::monotonicNanoseconds() < deadline) {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                if (isWantedDamage(event, wanted))
                    return bench::monotonicNanoseconds();
                noteWindow(event);
            }
            if (waitpid(child, nullptr, WNOHANG) == child)
                throw std::runtime_error("the program ended before its window was drawn");
            pollfd ready{ConnectionNumber(display_), POLLIN, 0};
            poll(&ready, 1, 100);
        }
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        throw std::runtime_error("no window of the wanted size was drawn within 20 s");
    }

    void noteWindow(const XEvent& event) {
        if (event.type == CreateNotify) {
            const XCreateWindowEvent& created = event.xcreatewindow;
            sizes_[created.window] = {created.width, created.height};
            // Reports once, when the window's damage turns from empty to
            // not empty: its first drawing.
            XDamageCreate(display_, created.window, XDamageReportNonEmpty);
            XFlush(display_);
        } else if (event.type == ConfigureNotify) {
            const XConfigureEvent& configured = event.xconfigure;
            sizes_[configured.window] = {configured.width, configured.height};
        }
    }

    bool isWantedDamage(const XEvent& event, Size wanted) const {
        if (event.type != damageEvent_ + XDamageNotify)
            return false;
        const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
        const auto found = sizes_.find(damage.drawable);
        return found != sizes_.end() && found->second.width == wanted.width &&
               found->second.height == wanted.height;
    }

    Display* display_;
    int damageEvent_ = 0;
    std::map<Window, Size> sizes_;
};

} // namespace

int main(int argc, char** argv) try {
    if (argc < 4)
        throw std::invalid_argument(
            "usage: bench_first_damage RUNS WIDTHxHEIGHT LABEL=PROGRAM [LABEL=PROGRAM...]");
    const int runs = std::stoi(argv[1]);
    const Size wanted = parseSize(argv[2]);
    std::vector<Program> programs;
    for (auto& [label, path] : bench::labelledPrograms({argv + 3, argv + argc}))
        programs.push_back({std::move(label), std::move(path), {}});
    DamageWatch watch;
    for (Program& program : programs) // warm the file cache
        watch.runOnce(program.path, wanted);
    for (int run = 0; run < runs; ++run)
        for (Program& program : programs)
            program.milliseconds.push_back(watch.runOnce(program.path, wanted));
    for (const Program& program : programs)
        bench::printSummary("first_damage " + program.label + "_ms",
                            bench::summarise(program.milliseconds));
    const double yardstick = bench::summarise(programs[0].milliseconds).median;
    for (std::size_t i = 1; i < programs.size(); ++i)
        std::printf("first_damage %s/%s=%.3f budget<=1.3\n", programs[i].label.c_str(),
                    programs[0].label.c_str(),
                    bench::summarise(programs[i].milliseconds).median / yardstick);
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "bench_first_damage: %s\n", error.what());
    return 1;
}
