// How long the program takes from its start to its main window's first
// painted frame on an X display, and how much memory it has held at its
// peak by then, against a small X program (xlogo) started and painted on
// the same display; and how long the program takes from its start to its
// exit without a display, with its peak memory, against `true`. The
// display is an Xvfb of the benchmark's own, and the program's settings are
// the benchmark's own (a program started before, which offers no update).
// The program's first start on those settings makes its folders and its
// settings and takes about twice as long as a later one: the benchmark makes
// it once, untimed, before it times anything.
// The ratios follow the table. Run on a release build:
//   scripts/build-release --target display_bench && build/release/bench/display_bench
//
// A frame counts as painted when the screen shows the window as it settles:
// the window's area (inside its border) is read from the screen every 2 ms
// from the moment it maps; once it has stayed the same for half a second,
// the frame it shows then is the painted window, and the time is that of
// the first reading that already showed it. The same rule judges both
// programs, whatever colours they draw with: a window that shows the empty
// screen or its bare background first, and its content later, is timed to
// its content. Readings that differ in fewer than one pixel in two hundred
// count as the same frame, so a blinking caret neither hides the settled
// frame nor delays it. The readings and the frames kept go into memory the
// benchmark made and touched before it timed anything: copies into new
// memory cost it page faults that delayed its next reading by milliseconds,
// more for a program that shows more frames on its way.

#include <benchmark/benchmark.h>

#include "ProgramPlatform.h"
#include "Ratios.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <poll.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
// How long a window must show the same frame to count as settled.
constexpr auto Settled = std::chrono::milliseconds(500);
// Readings differing in at most one pixel in this many are the same frame.
constexpr std::size_t SamePixelsPer = 200;

// A rectangle of the screen's pixels, row after row.
struct Pixels {
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<std::uint32_t> values;
};

// Reads the screen through one image shared with the server and kept for
// the whole run, into one buffer reused from reading to reading: a reading
// then allocates nothing, so that it costs the same for a large window as
// for a small one and takes little from the programs it watches. (An image
// made for every reading of a window-sized area cost the benchmark's own
// process some ten milliseconds of fresh memory each time.) Without shared
// memory, the screen is read over the connection.
class ScreenReader {
public:
    explicit ScreenReader(Display* display) : m_display(display) {
        if (!XShmQueryExtension(display))
            return;
        const int screen = DefaultScreen(display);
        m_image = XShmCreateImage(display, DefaultVisual(display, screen),
                                  static_cast<unsigned>(DefaultDepth(display, screen)), ZPixmap, nullptr,
                                  &m_segment, ScreenWidth, ScreenHeight);
        if (!m_image)
            return;
        m_segment.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(m_image->bytes_per_line) * ScreenHeight,
                                 IPC_CREAT | 0600);
        m_segment.shmaddr = m_image->data =
            m_segment.shmid == -1 ? reinterpret_cast<char*>(-1) : static_cast<char*>(shmat(m_segment.shmid, nullptr, 0));
        m_segment.readOnly = False;
        if (m_segment.shmaddr == reinterpret_cast<char*>(-1) || !XShmAttach(display, &m_segment)) {
            forget();
            return;
        }
        XSync(display, False);
        shmctl(m_segment.shmid, IPC_RMID, nullptr);
        m_attached = true;
    }
    ~ScreenReader() {
        if (m_attached)
            XShmDetach(m_display, &m_segment);
        forget();
    }
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    // Reads the rectangle into `into`, reusing its memory; false when the
    // screen could not be read.
    bool read(int x, int y, int width, int height, Pixels& into) {
        XImage* image = nullptr;
        if (m_attached) {
            if (!XShmGetImage(m_display, DefaultRootWindow(m_display), m_image, 0, 0, AllPlanes))
                return false;
            image = m_image;
        } else {
            image = XGetImage(m_display, DefaultRootWindow(m_display), x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
            if (!image)
                return false;
        }
        const int left = m_attached ? x : 0, top = m_attached ? y : 0;
        into.x = x;
        into.y = y;
        into.width = width;
        into.height = height;
        into.values.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                into.values[static_cast<std::size_t>(row) * width + column] =
                    image->bits_per_pixel == 32
                        ? reinterpret_cast<const std::uint32_t*>(image->data +
                                                                 (top + row) * image->bytes_per_line)[left + column]
                        : static_cast<std::uint32_t>(XGetPixel(image, left + column, top + row));
        if (image != m_image)
            XDestroyImage(image);
        return true;
    }

private:
    void forget() {
        if (m_segment.shmaddr != nullptr && m_segment.shmaddr != reinterpret_cast<char*>(-1))
            shmdt(m_segment.shmaddr);
        if (m_segment.shmid != -1 && !m_attached)
            shmctl(m_segment.shmid, IPC_RMID, nullptr);
        if (m_image) {
            m_image->data = nullptr;
            XDestroyImage(m_image);
        }
        m_image = nullptr;
        m_segment = XShmSegmentInfo{0, -1, nullptr, False};
        m_attached = false;
    }

    Display* m_display;
    XShmSegmentInfo m_segment{0, -1, nullptr, False};
    XImage* m_image = nullptr;
    bool m_attached = false;
};

// Whether two readings show the same frame: the same place and size, and
// all but a few pixels alike.
bool sameFrame(const Pixels& a, const Pixels& b) {
    if (a.x != b.x || a.y != b.y || a.width != b.width || a.height != b.height)
        return false;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.values.size(); ++i)
        differing += a.values[i] != b.values[i];
    return differing * SamePixelsPer <= a.values.size();
}

// How a program run to its end ended: its exit status and the most memory
// it held, in megabytes.
struct Ended {
    int status = -1;
    double peakMegabytes = 0;
    // The CPU time it took, its own and the system's on its behalf: on a
    // busy machine it shows the program's work with less of the waiting.
    double cpuMilliseconds = 0;
};

// Runs a program to its end on the platform given and with no display.
std::optional<Ended> runWithoutADisplay(const std::string& program,
                                        const testdriver::Environment& environment);

// The program's own platform settings, with its build folder as its
// installation, and the display.
struct Bench {
    Bench() {
        x = std::make_unique<testdriver::XvfbSession>(ScreenWidth, ScreenHeight);
        if (x->available())
            display = XOpenDisplay(x->displayName().c_str());
        if (display) {
            XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
            reader = std::make_unique<ScreenReader>(display);
            prepareFrames();
        }
        startOnce();
    }
    ~Bench() {
        reader.reset();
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

    // The window's area inside its border as the screen shows it now, read
    // into `pixels`; false when the window is not on the screen.
    bool read(::Window window, Pixels& pixels) {
        XWindowAttributes attributes;
        ::Window child = 0;
        int rootX = 0, rootY = 0;
        if (!XGetWindowAttributes(display, window, &attributes) ||
            !XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &rootX, &rootY, &child))
            return false;
        const int left = std::clamp(rootX, 0, ScreenWidth);
        const int top = std::clamp(rootY, 0, ScreenHeight);
        const int right = std::clamp(rootX + attributes.width, 0, ScreenWidth);
        const int bottom = std::clamp(rootY + attributes.height, 0, ScreenHeight);
        if (right <= left || bottom <= top)
            return false;
        return reader->read(left, top, right - left, bottom - top, pixels);
    }

    // Reads the window from `start` until it has settled and answers when
    // the screen first showed the settled frame; nothing when it did not
    // settle within ten seconds.
    std::optional<Clock::time_point> waitForPaint(::Window window, Clock::time_point start) {
        std::size_t count = 0; // the frames the screen showed, in order, at the front of `frames`
        Clock::time_point changed = Clock::now();
        while (Clock::now() - start < std::chrono::seconds(10)) {
            const Clock::time_point now = Clock::now();
            if (read(window, reading) && !reading.values.empty()) {
                if (count == 0 || !sameFrame(frames[count - 1].pixels, reading)) {
                    keepFrame(count++, now);
                    changed = now;
                } else if (now - changed >= Settled) {
                    const Pixels& settled = frames[count - 1].pixels;
                    for (std::size_t i = 0; i < count; ++i)
                        if (sameFrame(frames[i].pixels, settled))
                            return frames[i].shown;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return std::nullopt;
    }

    // Keeps the latest reading as the frame at `index`, in memory an earlier
    // frame or run had: a window's copy in new memory costs this process a
    // page fault a page, some milliseconds in which it would read nothing,
    // and so would time a program that shows more frames later.
    void keepFrame(std::size_t index, Clock::time_point shown) {
        if (index == frames.size())
            frames.emplace_back();
        frames[index].shown = shown;
        Pixels& kept = frames[index].pixels;
        kept.x = reading.x;
        kept.y = reading.y;
        kept.width = reading.width;
        kept.height = reading.height;
        kept.values.assign(reading.values.begin(), reading.values.end());
    }

    // Memory for the frames and the reading, made once and touched before
    // any program is timed.
    void prepareFrames() {
        constexpr std::size_t Screen = std::size_t{ScreenWidth} * ScreenHeight;
        reading.values.assign(Screen, 0);
        reading.values.clear();
        frames.resize(PreparedFrames);
        for (Frame& frame : frames) {
            frame.pixels.values.assign(Screen, 0);
            frame.pixels.values.clear();
        }
    }

    // Ends a program shown on the display and waits until its windows are
    // gone from the screen.
    void end(testdriver::ChildProcess& program) {
        program.stop();
        XSync(display, True);
    }

    // The program's first start on the platform, as a timed start would be
    // made: on the display to its settled window, or to its end without one.
    void startOnce() {
        if (!display) {
            runWithoutADisplay(MAVLET_PROGRAM, platform.environment());
            return;
        }
        testdriver::ChildProcess started({MAVLET_PROGRAM}, environment());
        if (const std::optional<::Window> window = started.started() ? waitForMap() : std::nullopt)
            waitForPaint(*window, Clock::now());
        end(started);
    }

    struct Frame {
        Clock::time_point shown;
        Pixels pixels;
    };
    // Frames seldom number more than this while a window settles.
    static constexpr std::size_t PreparedFrames = 16;
    std::vector<Frame> frames;
    Pixels reading; // the latest reading

    bench::ProgramPlatform platform{"mavlet-display-bench"};
    std::string mapped; // the name of the window mapped last
    std::unique_ptr<testdriver::XvfbSession> x;
    Display* display = nullptr;
    std::unique_ptr<ScreenReader> reader;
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
        const Clock::time_point start = Clock::now();
        testdriver::ChildProcess started({program}, b.environment());
        const std::optional<::Window> window = started.started() ? b.waitForMap() : std::nullopt;
        if (!window) {
            state.SkipWithError((program + ": no window showed").c_str());
            return;
        }
        const std::optional<Clock::time_point> painted = b.waitForPaint(*window, start);
        if (!painted) {
            state.SkipWithError((program + ": the window did not settle").c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(*painted - start).count());
        state.SetLabel(b.mapped);
        peak = std::max(peak, peakMegabytes(started.pid()));
        b.end(started);
    }
    state.counters["peak_MB"] = peak;
}

void BM_StartToPaintedMainWindow(benchmark::State& state) {
    startToFirstPaint(state, MAVLET_PROGRAM);
}
BENCHMARK(BM_StartToPaintedMainWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// The anchor: a small X program that starts and draws its window.
void BM_AnchorXProgramPaintsAWindow(benchmark::State& state) {
    startToFirstPaint(state, "xlogo");
}
BENCHMARK(BM_AnchorXProgramPaintsAWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// A program's file: the name itself when it names a folder, or else the
// first of PATH's folders that holds it.
std::string programPath(const std::string& program) {
    if (program.find('/') != std::string::npos)
        return program;
    std::istringstream folders(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "");
    std::string folder;
    while (std::getline(folders, folder, ':'))
        if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0)
            return folder + "/" + program;
    return "";
}

// The peak is read from the program itself as it exits (the process is
// traced only to stop it there): the rusage of a spawned child would also
// count the memory of the process that started it.
std::optional<Ended> runWithoutADisplay(const std::string& program,
                                        const testdriver::Environment& environment) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable)
        if (std::strncmp(*variable, "DISPLAY=", 8) != 0)
            variables.emplace_back(*variable);
    for (const auto& [name, value] : environment) {
        std::erase_if(variables, [&name](const std::string& v) { return v.rfind(name + "=", 0) == 0; });
        variables.push_back(name + "=" + value);
    }
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string path = programPath(program);
    if (path.empty())
        return std::nullopt;
    char* argv[] = {path.data(), nullptr};
    const pid_t pid = vfork();
    if (pid < 0)
        return std::nullopt;
    if (pid == 0) {
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        execve(path.c_str(), argv, envp.data());
        _exit(127);
    }
    int status = 0;
    // Stopped at its start: have it stop again as it exits.
    if (waitpid(pid, &status, 0) != pid)
        return std::nullopt;
    if (!WIFSTOPPED(status)) {
        return WIFEXITED(status) ? std::optional<Ended>(Ended{WEXITSTATUS(status), 0}) : std::nullopt;
    }
    ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
    ptrace(PTRACE_CONT, pid, nullptr, nullptr);
    Ended ended;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) == pid) {
        if (WIFEXITED(status)) {
            ended.status = WEXITSTATUS(status);
            ended.cpuMilliseconds = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                                    (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
            return ended;
        }
        if (WIFSIGNALED(status))
            return std::nullopt;
        int signal = WSTOPSIG(status);
        if (signal == SIGTRAP && (status >> 16) == PTRACE_EVENT_EXIT) {
            ended.peakMegabytes = peakMegabytes(pid);
            signal = 0;
        }
        ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(signal)));
    }
    return std::nullopt;
}

void startToExit(benchmark::State& state, const std::string& program) {
    // Made before the first start is timed, whichever benchmark runs first.
    const Bench& b = bench();
    double peak = 0;
    std::vector<double> cpu;
    for (auto _ : state) {
        const std::optional<Ended> ended = runWithoutADisplay(program, b.platform.environment());
        if (!ended || ended->status != 0) {
            state.SkipWithError((program + ": did not start or end well").c_str());
            return;
        }
        peak = std::max(peak, ended->peakMegabytes);
        cpu.push_back(ended->cpuMilliseconds);
    }
    state.counters["peak_MB"] = peak;
    state.counters["cpu_ms"] = bench::medianOf(cpu).value_or(0);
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

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv,
                                {{"BM_StartToPaintedMainWindow", "BM_AnchorXProgramPaintsAWindow"},
                                 {"BM_StartToExitWithoutADisplay", "BM_AnchorTrueStartsAndExits"}},
                                bench::AlsoCpuTime::No);
}
