// How long the program takes from its start to its main window's first
// painted frame on an X display, and how much memory it has held at its
// peak by then, against a small X program (xlogo) started and painted on
// the same display; and how long the program takes from its start to its
// exit without a display, with its peak memory, against `true`. The
// display is an Xvfb of the benchmark's own. Run on a release build:
//   scripts/build-release --target display_bench && build/release/bench/display_bench
//
// A frame counts as painted when the screen shows it as a pixel check
// would: every block of the window's area differs from the empty screen
// that was there before the window (the server's root pattern, which a
// window with no background of its own shows until it is drawn), and the
// area holds more than one colour (a window cleared to its background
// colour, its content still to come, does not count).

#include <benchmark/benchmark.h>

#include "ProgramPlatform.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/testdriver/ChildProcess.h"
#include "platform/testdriver/XvfbSession.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int ScreenWidth = 1024;
constexpr int ScreenHeight = 768;
// The side of the blocks that must each show something drawn.
constexpr int Block = 16;

// A rectangle of the screen's pixels, row after row.
struct Pixels {
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<std::uint32_t> values;

    std::uint32_t at(int column, int row) const {
        return values[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + column];
    }
};

Pixels grab(Display* display, int x, int y, int width, int height) {
    Pixels pixels{x, y, width, height, {}};
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        return Pixels{};
    pixels.values.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            pixels.values[static_cast<std::size_t>(row) * width + column] =
                image->bits_per_pixel == 32 ? reinterpret_cast<const std::uint32_t*>(
                                                  image->data + row * image->bytes_per_line)[column]
                                            : static_cast<std::uint32_t>(XGetPixel(image, column, row));
    XDestroyImage(image);
    return pixels;
}

// Whether the window's area shows a drawn frame over the empty screen.
bool painted(const Pixels& shown, const Pixels& empty) {
    if (shown.values.empty())
        return false;
    for (int top = 0; top < shown.height; top += Block)
        for (int left = 0; left < shown.width; left += Block) {
            bool differs = false;
            for (int row = top; row < std::min(top + Block, shown.height) && !differs; ++row)
                for (int column = left; column < std::min(left + Block, shown.width) && !differs; ++column)
                    differs = shown.at(column, row) != empty.at(shown.x + column, shown.y + row);
            if (!differs)
                return false;
        }
    const std::uint32_t first = shown.values.front();
    return std::any_of(shown.values.begin(), shown.values.end(),
                       [first](std::uint32_t p) { return p != first; });
}

// The program's own platform settings, with its build folder as its
// installation, and the display with the picture of its empty screen.
struct Bench {
    Bench() {
        x = std::make_unique<testdriver::XvfbSession>(ScreenWidth, ScreenHeight);
        if (x->available())
            display = XOpenDisplay(x->displayName().c_str());
        if (display) {
            XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
            empty = grab(display, 0, 0, ScreenWidth, ScreenHeight);
        }
    }
    ~Bench() {
        if (display)
            XCloseDisplay(display);
    }

    testdriver::Environment environment() const { return platform.environment(x->displayName()); }

    // The top-level window the window manager would manage (not a menu, a
    // tip or a splash), once mapped; nothing after ten seconds.
    std::optional<::Window> waitForMap() {
        const auto start = Clock::now();
        while (Clock::now() - start < std::chrono::seconds(10)) {
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type == MapNotify && !event.xmap.override_redirect) {
                    char* name = nullptr;
                    XFetchName(display, event.xmap.window, &name);
                    mapped = name ? name : "";
                    if (name)
                        XFree(name);
                    return event.xmap.window;
                }
            }
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, 1);
        }
        return std::nullopt;
    }

    // Waits until the window's area on the screen shows a drawn frame;
    // false after ten seconds.
    bool waitForPaint(::Window window) {
        const auto start = Clock::now();
        while (Clock::now() - start < std::chrono::seconds(10)) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, window, &attributes)) {
                const int left = std::clamp(attributes.x, 0, ScreenWidth);
                const int top = std::clamp(attributes.y, 0, ScreenHeight);
                const int right = std::clamp(attributes.x + attributes.width, 0, ScreenWidth);
                const int bottom = std::clamp(attributes.y + attributes.height, 0, ScreenHeight);
                if (right > left && bottom > top &&
                    painted(grab(display, left, top, right - left, bottom - top), empty))
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    // Ends a program shown on the display and waits until its windows are
    // gone from the screen.
    void end(testdriver::ChildProcess& program) {
        program.stop();
        XSync(display, True);
    }

    bench::ProgramPlatform platform{"mavlet-display-bench"};
    std::string mapped; // the name of the window mapped last
    std::unique_ptr<testdriver::XvfbSession> x;
    Display* display = nullptr;
    Pixels empty;
};

Bench& bench() {
    static Bench instance;
    return instance;
}

// The most memory the process has held (VmHWM), in megabytes.
double peakMegabytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) {
            std::istringstream fields(line.substr(6));
            double kilobytes = 0;
            fields >> kilobytes;
            return kilobytes / 1024.0;
        }
    return 0;
}

// Starts a program to its first painted frame, times it and ends it.
void startToFirstPaint(benchmark::State& state, const std::string& program) {
    Bench& b = bench();
    if (!b.display) {
        state.SkipWithError("no Xvfb display");
        return;
    }
    double peak = 0;
    for (auto _ : state) {
        testdriver::ChildProcess started({program}, b.environment());
        const std::optional<::Window> window = started.started() ? b.waitForMap() : std::nullopt;
        if (!window) {
            state.SkipWithError((program + ": no window showed").c_str());
            return;
        }
        if (!b.waitForPaint(*window)) {
            state.SkipWithError((program + ": the window was not painted").c_str());
            return;
        }
        state.PauseTiming();
        state.SetLabel(b.mapped);
        peak = std::max(peak, peakMegabytes(started.pid()));
        b.end(started);
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peak;
}

void BM_StartToPaintedMainWindow(benchmark::State& state) {
    startToFirstPaint(state, MAVLET_PROGRAM);
}
BENCHMARK(BM_StartToPaintedMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The anchor: a small X program that starts and draws its window.
void BM_AnchorXProgramPaintsAWindow(benchmark::State& state) {
    startToFirstPaint(state, "xlogo");
}
BENCHMARK(BM_AnchorXProgramPaintsAWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Runs a program to its end with the benchmark's platform and no display;
// its exit status and the most memory it held, in megabytes.
struct Ended {
    int status = -1;
    double peakMegabytes = 0;
};

std::optional<Ended> runWithoutADisplay(const std::string& program) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable)
        if (std::strncmp(*variable, "DISPLAY=", 8) != 0)
            variables.emplace_back(*variable);
    for (const auto& [name, value] : bench().platform.environment()) {
        std::erase_if(variables, [&name](const std::string& v) { return v.rfind(name + "=", 0) == 0; });
        variables.push_back(name + "=" + value);
    }
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawnp(&pid, path.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        return std::nullopt;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return std::nullopt;
    return Ended{WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss / 1024.0};
}

void startToExit(benchmark::State& state, const std::string& program) {
    double peak = 0;
    for (auto _ : state) {
        const std::optional<Ended> ended = runWithoutADisplay(program);
        if (!ended || ended->status != 0) {
            state.SkipWithError((program + ": did not start or end well").c_str());
            return;
        }
        peak = std::max(peak, ended->peakMegabytes);
    }
    state.counters["peak_MB"] = peak;
}

// The program started without a display, which closes its main window as a
// user would once it has started, and ends.
void BM_StartToExitWithoutADisplay(benchmark::State& state) {
    startToExit(state, MAVLET_PROGRAM);
}
BENCHMARK(BM_StartToExitWithoutADisplay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The anchor: a program that does nothing.
void BM_AnchorTrueStartsAndExits(benchmark::State& state) {
    startToExit(state, "true");
}
BENCHMARK(BM_AnchorTrueStartsAndExits)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace
