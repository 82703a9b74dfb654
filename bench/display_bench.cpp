// How long the program takes from its start to its main window shown and
// painted on an X display, and how much memory that start takes at its
// peak, against the start of a small X program on the same display. The
// display is an Xvfb of the benchmark's own. Run on a release build:
//   scripts/build-release --target display_bench && build/release/bench/display_bench

#include <benchmark/benchmark.h>

#include "ProgramPlatform.h"

#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/testdriver/ChildProcess.h"
#include "platform/testdriver/XvfbSession.h"

namespace {

namespace fs = std::filesystem;

// The program's own platform settings, with its build folder as its
// installation, and the display.
struct Bench {
    Bench() {
        x = std::make_unique<testdriver::XvfbSession>(1024, 768);
        if (x->available())
            display = XOpenDisplay(x->displayName().c_str());
        if (display)
            XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    }
    ~Bench() {
        if (display)
            XCloseDisplay(display);
    }

    testdriver::Environment environment() const { return platform.environment(x->displayName()); }

    // Blocks until a top-level window is mapped; false after ten seconds.
    bool waitForMap() {
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type == MapNotify && !event.xmap.override_redirect) {
                    char* name = nullptr;
                    XFetchName(display, event.xmap.window, &name);
                    mapped = name ? name : "";
                    if (name)
                        XFree(name);
                    return true;
                }
            }
            testdriver::waitUntil([this] { return XPending(display) > 0; }, 1);
        }
        return false;
    }

    bench::ProgramPlatform platform{"mavlet-display-bench"};
    std::string mapped; // the name of the window mapped last
    std::unique_ptr<testdriver::XvfbSession> x;
    Display* display = nullptr;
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

void BM_StartToPaintedMainWindow(benchmark::State& state) {
    Bench& b = bench();
    if (!b.display) {
        state.SkipWithError("no Xvfb display");
        return;
    }
    double peak = 0;
    for (auto _ : state) {
        testdriver::ChildProcess program({MAVLET_PROGRAM}, b.environment());
        if (!b.waitForMap()) {
            state.SkipWithError("the main window did not show");
            return;
        }
        state.PauseTiming();
        state.SetLabel(b.mapped);
        peak = std::max(peak, peakMegabytes(program.pid()));
        program.stop();
        XSync(b.display, True);
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_StartToPaintedMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The anchor: a small X program (xlogo) that starts and shows its window.
void BM_AnchorXProgramShowsAWindow(benchmark::State& state) {
    Bench& b = bench();
    if (!b.display) {
        state.SkipWithError("no Xvfb display");
        return;
    }
    for (auto _ : state) {
        testdriver::ChildProcess shown({"xlogo"}, b.environment());
        if (!shown.started() || !b.waitForMap()) {
            state.SkipWithError("xlogo did not show");
            return;
        }
        state.PauseTiming();
        shown.stop();
        XSync(b.display, True);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AnchorXProgramShowsAWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace
