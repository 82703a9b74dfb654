// How long a second copy of the program takes, from its start, to have the
// running copy open the return file it hands over: the time until the
// running copy's main window shows the new return's name. Against the start
// of a small X program that shows a window on the same display. The display
// is an Xvfb of the benchmark's own. Run on a release build:
//   scripts/build-release --target handover_bench && build/release/bench/handover_bench

#include <benchmark/benchmark.h>

#include "ProgramPlatform.h"

#include <filesystem>
#include <memory>
#include <string>

#include "platform/testdriver/ChildProcess.h"
#include "platform/testdriver/XvfbSession.h"

namespace {

namespace fs = std::filesystem;

// The program's own platform settings, with its build folder as its
// installation, two returns to hand over, and the display.
struct Bench {
    Bench() {
        fs::create_directories(platform.driveC() / "Returns");
        for (const char* name : {"Pat.m06", "Kim.m06"})
            fs::copy_file(platform.programFolder() / "samples" / "sample.m06",
                          platform.driveC() / "Returns" / name);
        x = std::make_unique<testdriver::XvfbSession>(1024, 768);
    }

    testdriver::Environment environment() const { return platform.environment(x->displayName()); }

    bench::ProgramPlatform platform{"mavlet-handover-bench"};
    std::unique_ptr<testdriver::XvfbSession> x;
    std::unique_ptr<testdriver::ChildProcess> first;
};

Bench& bench() {
    static Bench instance;
    return instance;
}

void BM_SecondCopyHandsOverAReturn(benchmark::State& state) {
    Bench& b = bench();
    if (!b.x->available()) {
        state.SkipWithError("no Xvfb display");
        return;
    }
    b.first = std::make_unique<testdriver::ChildProcess>(
        std::vector<std::string>{MAVLET_PROGRAM, "-file:C:\\Returns\\Kim.m06"}, b.environment());
    if (!b.x->waitForWindow("Kim - Mavlet 2006")) {
        state.SkipWithError("the first copy did not show its window");
        return;
    }
    bool pat = true;
    for (auto _ : state) {
        const std::string name = pat ? "Pat" : "Kim";
        testdriver::ChildProcess second({MAVLET_PROGRAM, "-file:C:\\Returns\\" + name + ".m06"},
                                        b.environment());
        if (!b.x->waitForWindow(name + " - Mavlet 2006", 10000, true)) {
            state.SkipWithError("the first copy did not open the return handed over");
            return;
        }
        state.PauseTiming();
        second.wait(10000);
        pat = !pat;
        state.ResumeTiming();
    }
    b.first->stop();
}
BENCHMARK(BM_SecondCopyHandsOverAReturn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The anchor: a small X program (xlogo) that starts and shows its window.
void BM_AnchorXProgramShowsAWindow(benchmark::State& state) {
    Bench& b = bench();
    if (!b.x->available()) {
        state.SkipWithError("no Xvfb display");
        return;
    }
    for (auto _ : state) {
        testdriver::ChildProcess shown({"xlogo"}, b.environment());
        if (!shown.started() || !b.x->waitForWindow("xlogo")) {
            state.SkipWithError("xlogo did not show");
            return;
        }
        state.PauseTiming();
        shown.stop();
        b.x->waitForWindowGone("xlogo");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AnchorXProgramShowsAWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace
