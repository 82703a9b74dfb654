// How long a window takes to show after a person clicks the menu entry
// that opens it: from the click on Tools > Memo Pad to the memo pad drawn
// on the X server, the program started once as a process on an Xvfb of the
// benchmark's own, with settings of its own, and worked with X input (the
// test driver's XvfbSession, which sends it with the server's XTest
// extension). The anchor, in the same run, is the same click sent the same
// way (XvfbSession::clickButton) through the server to a window of the
// benchmark's own, which maps a second window in answer: the two change
// together. Opening the menu, pointing at the entry and
// closing the memo pad are not timed. The ratio follows the table. Run on a
// release build:
//   scripts/build-release --target menu_bench && build/release/bench/menu_bench

#include <benchmark/benchmark.h>

#include "Ratios.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/testdriver/ChildProcess.h"
#include "platform/testdriver/ProgramInstallation.h"
#include "platform/testdriver/XvfbSession.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Place {
    int x = 0, y = 0;
};

// The middle of the first line of a window's description whose kind and
// text are those given.
std::optional<Place> placeOf(const std::string& description, const std::string& kind,
                             const std::string& text) {
    std::istringstream lines(description);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream parts(line);
        std::string field;
        while (std::getline(parts, field, '\t'))
            fields.push_back(field);
        if (fields.size() >= 9 && fields[0] == kind && fields[8] == text)
            return Place{(std::stoi(fields[1]) + std::stoi(fields[3])) / 2,
                         (std::stoi(fields[2]) + std::stoi(fields[4])) / 2};
    }
    return std::nullopt;
}

struct Bench {
    Bench()
        : installation(MAVLET_PROGRAM, std::string(MAVLET_SOURCE_DIR) + "/install"),
          x(std::make_unique<testdriver::XvfbSession>(1024, 768)) {
        if (!x->available())
            return;
        display = XOpenDisplay(x->displayName().c_str());
        XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
        auto environment = installation.environment(x->displayName());
        environment.emplace_back("MAVLET_WINDOW_QUERIES", "1");
        program = std::make_unique<testdriver::ChildProcess>(
            std::vector<std::string>{MAVLET_PROGRAM, "-file:" + installation.sampleReturn().string()},
            environment);
        if (const auto shown = x->waitForWindow(" - Mavlet 2006", 60000))
            main = shown->id;
        if (main && x->describe(main, 30000))
            ready = true;
        // A person waits for the splash picture to go before the first
        // click, which would only take it away.
        testdriver::waitUntil(
            [&] {
                for (const auto& window : x->windows())
                    if (window.viewable && window.name.empty() && window.id != main)
                        return false;
                return true;
            },
            10000);
    }
    ~Bench() {
        program.reset();
        if (display)
            XCloseDisplay(display);
    }

    // Waits for the next top-level window mapped; its id, or 0 after ten seconds.
    ::Window waitForMap() {
        const auto start = Clock::now();
        while (Clock::now() - start < std::chrono::seconds(10)) {
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type == MapNotify && !event.xmap.override_redirect)
                    return event.xmap.window;
            }
            testdriver::waitUntil([this] { return XPending(display) > 0; }, 1);
        }
        return 0;
    }

    // Puts the pointer at a place of the screen; the server has it there
    // when this returns.
    bool pointAt(int left, int top) { return static_cast<bool>(x->movePointer(left, top)); }

    // The pixels of a part of the screen.
    std::vector<unsigned long> pixels(int left, int top, int width, int height) {
        std::vector<unsigned long> found;
        XImage* image =
            XGetImage(display, DefaultRootWindow(display), left, top, static_cast<unsigned>(width),
                      static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (!image)
            return found;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                found.push_back(XGetPixel(image, x, y));
        XDestroyImage(image);
        return found;
    }

    testdriver::ProgramInstallation installation;
    std::unique_ptr<testdriver::XvfbSession> x;
    std::unique_ptr<testdriver::ChildProcess> program;
    Display* display = nullptr;
    unsigned long main = 0;
    bool ready = false;
};

Bench& bench() {
    static Bench instance;
    return instance;
}

void BM_MenuClickToMemoPadDrawn(benchmark::State& state) {
    Bench& b = bench();
    if (!b.ready) {
        state.SkipWithError("the program did not start on the display");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const auto tools = placeOf(b.x->describe(b.main).value_or(""), "menubar", "Tools");
        if (!tools) {
            state.SkipWithError("no Tools menu");
            return;
        }
        b.x->click(tools->x, tools->y);
        std::optional<Place> entry;
        testdriver::waitUntil(
            [&] {
                for (const auto& popup : b.x->windows())
                    if (popup.overrideRedirect)
                        if ((entry =
                                 placeOf(b.x->describe(popup.id, 2000).value_or(""), "menuitem", "Memo Pad")))
                            return true;
                return false;
            },
            10000);
        if (!entry) {
            state.SkipWithError("no Memo Pad entry");
            return;
        }
        if (!b.pointAt(entry->x, entry->y)) {
            state.SkipWithError("the pointer did not move");
            return;
        }
        XSync(b.display, True);
        // The memo pad comes up over the foot of the main window: drawn once
        // its buttons' strip differs from what was there.
        const std::vector<unsigned long> before = b.pixels(420, 725, 240, 30);
        state.ResumeTiming();

        b.x->clickButton(1);
        const ::Window pad = b.waitForMap();
        const bool drawn =
            pad && testdriver::waitUntil([&] { return b.pixels(420, 725, 240, 30) != before; }, 10000);

        state.PauseTiming();
        if (!drawn) {
            state.SkipWithError("the memo pad was not drawn");
            return;
        }
        b.x->closeWindow(pad);
        b.x->waitForWindowGone("Memo Pad", 10000);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MenuClickToMemoPadDrawn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The anchor: the same click sent the same way through the server, and a
// window of the benchmark's own mapped and filled in answer.
void BM_AnchorClickToOwnWindowDrawn(benchmark::State& state) {
    Bench& b = bench();
    if (!b.display) {
        state.SkipWithError("no Xvfb display");
        return;
    }
    Display* d = b.display;
    const ::Window target = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1024, 768, 0, 0, 0);
    XSelectInput(d, target, ButtonPressMask);
    XMapWindow(d, target);
    XSync(d, False);
    for (auto _ : state) {
        state.PauseTiming();
        if (!b.pointAt(500, 500)) {
            state.SkipWithError("the pointer did not move");
            return;
        }
        XSync(d, True);
        state.ResumeTiming();

        b.x->clickButton(1);
        testdriver::waitUntil(
            [&] {
                XEvent event;
                return XCheckTypedWindowEvent(d, target, ButtonPress, &event) != False;
            },
            10000);
        const ::Window shown =
            XCreateSimpleWindow(d, DefaultRootWindow(d), 420, 600, 240, 160, 0, 0, 0xFFFFFF);
        XMapWindow(d, shown);
        XSync(d, False);

        state.PauseTiming();
        XDestroyWindow(d, shown);
        XSync(d, True);
        state.ResumeTiming();
    }
    XDestroyWindow(d, target);
    XSync(d, True);
}
BENCHMARK(BM_AnchorClickToOwnWindowDrawn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv,
                                {{"BM_MenuClickToMemoPadDrawn", "BM_AnchorClickToOwnWindowDrawn"}},
                                bench::AlsoCpuTime::No);
}
