#include "journeys/Journey.h"

#include "TestPeers.h"
#include "platform/testdriver/Printing.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <cairo.h>
#include <openssl/sha.h>
#include <poll.h>
#include <signal.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace journeys {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// The program answers the window manager's ping within this, or is hung. A
// sanitized program saving a password-protected return on a machine loaded
// several times over its cores has been seen to take twenty seconds.
constexpr int HangMs = 60000;
// The class (WM_CLASS) of the program's windows.
constexpr char ProgramWindowClass[] = "Mavlet";
// A menu opens, and shows its entries, within this after its click.
constexpr int MenuBoundMs = 60000;
// A button to press shows, and can be pressed, within this.
constexpr int PressableBoundMs = 60000;
// No journey runs longer than this from its beginning, however often it
// starts the program (inside the test's own bound, so that the journey says
// where it was). A long session of the sanitized program takes minutes on a
// machine loaded to three times its cores.
constexpr int JourneyBoundMs = 540000;

int millisecondsSince(Clock::time_point start) {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A caption as a person reads it: without the "&" that marks its key.
std::string withoutMnemonic(const std::string& text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            shown += text[++i];
            continue;
        }
        shown += text[i];
    }
    return shown;
}

std::string testName() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? std::string(info->test_suite_name()) + "." + info->name() : "journey";
}

int quietErrors(Display*, XErrorEvent*) {
    return 0;
}

// The windows a person sees, by their titles (for failure messages).
std::string windowsShown(testdriver::XvfbSession& x) {
    std::string shown;
    for (const XWindowInfo& window : x.windows())
        if (!window.overrideRedirect)
            shown += (shown.empty() ? "\"" : ", \"") + window.name + "\"";
    return shown.empty() ? "none" : shown;
}

} // namespace

// ---------------------------------------------------------------- Screen

bool Shown::isClass(const std::string& name) const {
    return lower(klass) == lower(name);
}

Screen::Screen(const std::string& description) {
    std::istringstream lines(description);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::size_t from = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', from);
            fields.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
            if (tab == std::string::npos)
                break;
            from = tab + 1;
        }
        if (fields.size() < 9)
            continue;
        Shown thing;
        thing.kind = fields[0];
        thing.left = std::stoi(fields[1]);
        thing.top = std::stoi(fields[2]);
        thing.right = std::stoi(fields[3]);
        thing.bottom = std::stoi(fields[4]);
        thing.flags = fields[5];
        thing.id = fields[6];
        thing.klass = fields[7];
        thing.text = thing.kind == "window" ? withoutMnemonic(fields[8]) : fields[8];
        m_things.push_back(std::move(thing));
    }
}

const Shown* Screen::find(const std::function<bool(const Shown&)>& accepts) const {
    for (const Shown& thing : m_things)
        if (thing.visible() && accepts(thing))
            return &thing;
    return nullptr;
}

const Shown* Screen::withText(const std::string& kind, const std::string& text) const {
    return find([&](const Shown& s) { return s.kind == kind && s.text == text; });
}

const Shown* Screen::containing(const std::string& kind, const std::string& part) const {
    return find([&](const Shown& s) { return s.kind == kind && s.text.find(part) != std::string::npos; });
}

const Shown* Screen::button(const std::string& caption) const {
    return find([&](const Shown& s) {
        if (s.kind == "window")
            return s.isClass("Button") && s.text == caption;
        if (s.kind == "element")
            return (s.klass.starts_with("input:submit") || s.klass.starts_with("input:button") ||
                    s.klass.starts_with("button")) &&
                   s.text == caption;
        return false;
    });
}

const Shown* Screen::control(int id) const {
    const std::string wanted = std::to_string(id);
    return find([&](const Shown& s) { return s.kind == "window" && s.id == wanted; });
}

const Shown* Screen::element(const std::string& id) const {
    return find([&](const Shown& s) { return s.kind == "element" && s.id == id; });
}

std::string Screen::texts() const {
    std::string all;
    for (const Shown& thing : m_things)
        if (thing.visible() && !thing.text.empty())
            all += thing.kind + " " + thing.klass + " [" + thing.id + "] " + thing.text + "\n";
    return all;
}

// ---------------------------------------------------------------- ScreenPicture

ScreenPicture::ScreenPicture(cairo_surface_t* image, int left, int top) : m_left(left), m_top(top) {
    if (image != nullptr)
        m_image.reset(image, cairo_surface_destroy);
}

int ScreenPicture::right() const {
    return m_left + (m_image ? cairo_image_surface_get_width(m_image.get()) : 0);
}

int ScreenPicture::bottom() const {
    return m_top + (m_image ? cairo_image_surface_get_height(m_image.get()) : 0);
}

std::uint32_t ScreenPicture::at(int x, int y) const {
    const unsigned char* data = cairo_image_surface_get_data(m_image.get());
    const int stride = cairo_image_surface_get_stride(m_image.get());
    return reinterpret_cast<const std::uint32_t*>(data +
                                                  static_cast<std::size_t>(y - m_top) * stride)[x - m_left] &
           0xFFFFFF;
}

std::vector<std::vector<std::uint32_t>> ScreenPicture::rows(int left, int top, int right, int bottom) const {
    std::vector<std::vector<std::uint32_t>> shown;
    for (int y = std::max(top, m_top); y < std::min(bottom, this->bottom()); ++y) {
        std::vector<std::uint32_t>& row = shown.emplace_back();
        for (int x = std::max(left, m_left); x < std::min(right, this->right()); ++x)
            row.push_back(at(x, y));
    }
    return shown;
}

bool ScreenPicture::save(const std::filesystem::path& file) const {
    return m_image && cairo_surface_write_to_png(m_image.get(), file.c_str()) == CAIRO_STATUS_SUCCESS;
}

// ---------------------------------------------------------------- the program

std::filesystem::path programFile() {
    const char* chosen = std::getenv("MAVLET_JOURNEY_PROGRAM");
    return chosen != nullptr && *chosen != '\0' ? std::filesystem::path(chosen)
                                                : std::filesystem::path(MAVLET_PROGRAM);
}

std::filesystem::path qw2mvLibrary() {
    return programFile().parent_path() / std::filesystem::path(MAVLET_QW2MV_LIBRARY).filename();
}

std::filesystem::path moneyPartnerLibrary() {
    return programFile().parent_path() / std::filesystem::path(MAVLET_MONEY_PARTNER_LIBRARY).filename();
}

// ---------------------------------------------------------------- Journey

void Journey::SetUp() {
    m_began = Clock::now();
    if (!testdriver::XvfbSession::installed())
        GTEST_SKIP() << "Xvfb is needed: scripts/install-deps installs it";
    m_installation = std::make_unique<testdriver::ProgramInstallation>(
        programFile(), std::string(MAVLET_SOURCE_DIR) + "/install");
}

void Journey::TearDown() {
    stopWatching();
    if (m_program && m_program->running() && ::testing::Test::HasFailure())
        screenshot("at-failure");
    m_program.reset();
    failIfHung();
    m_x.reset();
    m_otherCopy.reset();
}

std::filesystem::path Journey::clockFile() const {
    return m_installation->root() / "clock-offset";
}

void Journey::moveClockOn(int seconds) {
    m_clockOffset += seconds;
    // Written whole under another name and renamed, so the program never
    // reads half a number.
    const std::filesystem::path next = clockFile().string() + ".next";
    std::ofstream(next) << m_clockOffset << "\n";
    std::filesystem::rename(next, clockFile());
}

void Journey::useScreen(int width, int height) {
    m_width = width;
    m_height = height;
}

void Journey::start(std::vector<std::string> arguments) {
    start(std::move(arguments), {});
}

// A second start (after the program ended) is a new run on the same
// installation, with what the first one saved.
void Journey::start(std::vector<std::string> arguments, const testdriver::Environment& extra) {
    stopWatching();
    m_program.reset();
    m_x = std::make_unique<testdriver::XvfbSession>(m_width, m_height);
    ASSERT_TRUE(m_x->available()) << m_x->problem();
    if (arguments.empty())
        arguments.push_back("-file:" + m_installation->sampleReturn().string());
    arguments.insert(arguments.begin(), m_installation->program().string());
    testdriver::Environment environment = m_installation->environment(m_x->displayName());
    environment.emplace_back("MAVLET_WINDOW_QUERIES", "1");
    environment.emplace_back("MAVLET_CLOCK_OFFSET_FILE", clockFile().string());
    for (const auto& change : extra)
        environment.push_back(change);
    m_program = std::make_unique<testdriver::ChildProcess>(arguments, environment);
    ASSERT_TRUE(m_program->started());
    // The main window's title is the return's name and the program's.
    std::optional<XWindowInfo> main;
    testdriver::waitUntil(
        [&] {
            if (m_whileStarting)
                m_whileStarting();
            main = m_x->waitForWindow(" - Mavlet 2006", 0);
            return main.has_value() || !m_program->running();
        },
        60000);
    ASSERT_TRUE(main) << "the main window did not show\n" << m_program->errors();
    m_main = main->id;
    // The look goes on once more as the main window shows.
    if (m_whileStarting)
        m_whileStarting();
    watch(m_main, m_program->pid());
    // Its first page is drawn once it answers.
    expectAnswering();
    // A person waits for the splash picture to go before the first click,
    // which would only take it away.
    testdriver::waitUntil(
        [&] {
            for (const XWindowInfo& window : m_x->windows())
                if (window.viewable && window.name.empty() && window.id != m_main)
                    return false;
            return true;
        },
        WaitMs);
}

XWindowInfo Journey::mainWindow() {
    for (const XWindowInfo& window : m_x->windows())
        if (window.id == m_main)
            return window;
    ADD_FAILURE() << "the main window is gone";
    return XWindowInfo{};
}

Screen Journey::describe(std::optional<XWindowInfo> window) {
    failIfHung();
    const unsigned long id = window ? window->id : m_main;
    std::optional<std::string> answer;
    testdriver::waitUntil(
        [&] {
            answer = m_x->describe(id, HangMs);
            if (!answer || m_hung)
                return true;
            const Screen screen(*answer);
            return screen.window() == nullptr || !screen.window()->hasInputWaiting();
        },
        WaitMs);
    if (!answer) {
        ADD_FAILURE() << "hung: the program did not say what its window shows";
        return Screen{};
    }
    return Screen(*answer);
}

std::optional<Shown> Journey::waitForShown(const std::function<bool(const Shown&)>& accepts,
                                           std::optional<XWindowInfo> window, int timeoutMs) {
    std::optional<Shown> found;
    testdriver::waitUntil(
        [&] {
            if (m_hung || !m_program->running())
                return true;
            const std::optional<std::string> answer = m_x->describe(window ? window->id : m_main, HangMs);
            if (!answer)
                return false;
            const Screen screen(*answer);
            if (screen.window() != nullptr && screen.window()->hasInputWaiting())
                return false;
            if (const Shown* thing = screen.find(accepts))
                found = *thing;
            return found.has_value();
        },
        timeoutMs);
    failIfHung();
    return found;
}

std::optional<XWindowInfo> Journey::waitForWindow(const std::string& title, int timeoutMs, bool exact) {
    std::optional<XWindowInfo> found;
    testdriver::waitUntil(
        [&] {
            found = m_x->waitForWindow(title, 0, exact);
            return found.has_value() || m_hung || !m_program->running();
        },
        timeoutMs);
    failIfHung();
    // Keys and clicks for the window wait until the program has taken in
    // its showing (the program answers a question about the window only
    // after that): keys sent sooner would go to the window that had the
    // keyboard before it.
    if (found && !m_hung && m_program->running())
        m_x->describe(found->id, HangMs);
    if (!found)
        ADD_FAILURE() << "no window \"" << title << "\" showed"
                      << (m_program->running() ? "" : " (the program ended)")
                      << "; a screenshot: " << screenshot("no-" + title).string();
    return found;
}

bool Journey::waitForWindowGone(const std::string& title, int timeoutMs, bool exact) {
    bool gone = false;
    testdriver::waitUntil(
        [&] {
            gone = m_x->waitForWindowGone(title, 0, exact);
            return gone || m_hung;
        },
        timeoutMs);
    failIfHung();
    if (!gone)
        ADD_FAILURE() << "the window \"" << title
                      << "\" stayed; a screenshot: " << screenshot("stayed-" + title).string();
    return gone;
}

bool Journey::waitForDrawn(std::optional<XWindowInfo> window, int timeoutMs) {
    std::string waiting;
    const bool drawn = testdriver::waitUntil(
        [&] {
            if (m_hung || !m_program->running())
                return true;
            const std::optional<std::string> answer = m_x->describe(window ? window->id : m_main, HangMs);
            if (!answer)
                return false;
            const Screen screen(*answer);
            if (screen.window() == nullptr || screen.window()->hasInputWaiting()) {
                waiting = "what the program was given";
                return false;
            }
            const Shown* pending = screen.find([](const Shown& s) { return s.waitsToBePainted(); });
            waiting = pending ? pending->klass + " [" + pending->id + "] " + pending->text : "";
            return pending == nullptr;
        },
        timeoutMs);
    failIfHung();
    if (!drawn || !m_program->running())
        ADD_FAILURE() << "\"" << (window ? window->name : std::string("the main window"))
                      << "\" was not drawn within " << timeoutMs / 1000 << " s; still to paint: " << waiting;
    return drawn && m_program->running();
}

bool Journey::waitUntilTaken(int timeoutMs) {
    const bool taken = testdriver::waitUntil(
        [&] {
            if (m_hung || !m_program->running())
                return true;
            const std::optional<std::string> answer = m_x->describe(m_main, HangMs);
            if (!answer)
                return false;
            const Screen main(*answer);
            return main.window() != nullptr && !main.window()->hasInputWaiting();
        },
        timeoutMs);
    failIfHung();
    if (!taken)
        ADD_FAILURE() << "the program did not take in what it was given within " << timeoutMs / 1000 << " s";
    return taken && m_program->running();
}

std::vector<XWindowInfo> Journey::openMenus() {
    std::vector<XWindowInfo> menus;
    for (const XWindowInfo& popup : m_x->windows()) {
        if (!popup.overrideRedirect)
            continue;
        // A menu closed meanwhile never answers: the wait is short.
        const std::optional<std::string> answer = m_x->describe(popup.id, 5000);
        if (!answer)
            continue;
        const Screen shown(*answer);
        if (shown.window() && shown.window()->klass == "#32768")
            menus.push_back(popup);
    }
    return menus;
}

std::vector<XWindowInfo> Journey::waitForMenus(std::size_t count, int timeoutMs) {
    std::vector<XWindowInfo> menus;
    testdriver::waitUntil(
        [&] {
            menus = openMenus();
            return menus.size() == count || m_hung;
        },
        timeoutMs);
    failIfHung();
    return menus;
}

void Journey::menu(const std::vector<std::string>& path) {
    ASSERT_FALSE(path.empty());
    // The bar is clicked once the main window takes input: a question or
    // a dialog that is still open holds it, as it holds a person.
    std::optional<Shown> bar;
    std::string seen;
    testdriver::waitUntil(
        [&] {
            if (m_hung || !m_program->running())
                return true;
            const std::optional<std::string> answer = m_x->describe(m_main, HangMs);
            if (!answer)
                return false;
            const Screen main(*answer);
            seen = main.texts();
            // Keys or clicks the program has not taken yet (the Escape
            // that closed a menu before) come first.
            const Shown* item = main.withText("menubar", path[0]);
            if (main.window() != nullptr && main.window()->enabled() && !main.window()->hasInputWaiting() &&
                item != nullptr)
                bar = *item;
            return bar.has_value();
        },
        MenuBoundMs);
    failIfHung();
    ASSERT_TRUE(bar) << "the main window did not take the menu \"" << path[0] << "\" within "
                     << MenuBoundMs / 1000 << " s; the windows shown: " << windowsShown(*m_x) << "\n"
                     << seen;
    click(*bar);
    // Each menu as it opens (the one opened last is the one to choose
    // from), and its entries as it shows them.
    const std::size_t menusToOpen = std::max<std::size_t>(path.size() - 1, 1);
    for (std::size_t depth = 1; depth <= menusToOpen; ++depth) {
        const bool choosing = depth < path.size();
        std::optional<Shown> entry;
        std::size_t opened = 0;
        seen.clear();
        testdriver::waitUntil(
            [&] {
                const std::vector<XWindowInfo> menus = openMenus();
                opened = menus.size();
                if (m_hung || menus.size() < depth)
                    return m_hung.load();
                if (!choosing)
                    return true;
                const std::optional<std::string> answer = m_x->describe(menus.back().id, HangMs);
                if (!answer)
                    return false;
                const Screen menu(*answer);
                seen = menu.texts();
                if (const Shown* item = menu.withText("menuitem", path[depth]))
                    entry = *item;
                return entry.has_value();
            },
            MenuBoundMs);
        failIfHung();
        ASSERT_GE(opened, depth) << "the menu \"" << path[depth - 1] << "\" did not open within "
                                 << MenuBoundMs / 1000 << " s; the windows shown: " << windowsShown(*m_x);
        if (!choosing)
            break;
        ASSERT_TRUE(entry) << "no entry \"" << path[depth] << "\" in the menu within " << MenuBoundMs / 1000
                           << " s:\n"
                           << seen;
        click(*entry);
    }
}

void Journey::click(const Shown& thing) {
    click(thing.centreX(), thing.centreY());
}

void Journey::click(int x, int y) {
    failIfHung();
    expectInputSent(m_x->click(x, y), "a click at " + std::to_string(x) + "," + std::to_string(y));
}

// A click or key that did not reach the X server is named here, so that a
// journey failing on a window that never came says why.
void Journey::expectInputSent(const testdriver::InputSent& sent, const std::string& what) {
    EXPECT_TRUE(sent) << "could not send " << what << ": " << sent.problem;
}

void Journey::chooseFromDropDown(const XWindowInfo& window, int id, const std::string& entry) {
    ASSERT_NO_FATAL_FAILURE(clickControl(window, id));
    std::optional<Shown> item;
    testdriver::waitUntil(
        [&] {
            for (const XWindowInfo& popup : m_x->windows()) {
                if (!popup.overrideRedirect)
                    continue;
                if (const auto answer = m_x->describe(popup.id, 5000)) {
                    const Screen list(*answer);
                    if (const Shown* found = list.withText("listitem", entry))
                        item = *found;
                }
            }
            return item.has_value() || m_hung;
        },
        WaitMs);
    failIfHung();
    ASSERT_TRUE(item) << "the drop-down list does not offer \"" << entry << "\"";
    click(*item);
}

std::optional<Shown> Journey::waitForPressable(const XWindowInfo& window,
                                               const std::function<const Shown*(const Screen&)>& find,
                                               std::string& seen) {
    std::optional<Shown> found;
    testdriver::waitUntil(
        [&] {
            if (m_hung || !m_program->running())
                return true;
            const std::optional<std::string> answer = m_x->describe(window.id, HangMs);
            if (!answer)
                return false;
            const Screen screen(*answer);
            seen = screen.texts();
            // A click the program has not taken yet may still change what
            // shows there (a window it raises in answer).
            if (screen.window() == nullptr || screen.window()->hasInputWaiting())
                return false;
            if (const Shown* thing = find(screen); thing != nullptr && thing->enabled())
                found = *thing;
            return found.has_value();
        },
        PressableBoundMs);
    failIfHung();
    return found;
}

// A person presses a button once it shows and can be pressed: a page that
// is still coming up shows its buttons off, or not yet.
void Journey::clickButton(const XWindowInfo& window, const std::string& caption) {
    std::string seen;
    const std::optional<Shown> button = waitForPressable(
        window, [&](const Screen& screen) { return screen.button(caption); }, seen);
    ASSERT_TRUE(button) << "no button \"" << caption << "\" to press in \"" << window.name << "\" within "
                        << PressableBoundMs / 1000 << " s:\n"
                        << seen;
    click(*button);
}

void Journey::clickControl(const XWindowInfo& window, int id) {
    std::string seen;
    const std::optional<Shown> control = waitForPressable(
        window, [&](const Screen& screen) { return screen.control(id); }, seen);
    ASSERT_TRUE(control) << "no control " << id << " to press in \"" << window.name << "\" within "
                         << PressableBoundMs / 1000 << " s:\n"
                         << seen;
    click(*control);
}

void Journey::key(const std::string& name) {
    failIfHung();
    expectInputSent(m_x->key(name), "the key " + name);
}

// A person sees what they typed come up before they go on: a list that
// follows the typing shows its last choice only then.
void Journey::type(const std::string& text) {
    failIfHung();
    expectInputSent(m_x->type(text), "typing \"" + text + "\"");
    waitUntilTaken();
}

long Journey::inkIn(const Shown& thing) {
    return inkIn(thing, std::nullopt);
}

long Journey::inkIn(const Shown& thing, std::optional<std::uint32_t> colour) {
    waitForWindowsDrawn(HangMs, WaitMs);
    const ScreenPicture inside = pictureOf(thing.left + 2, thing.top + 2, thing.right - 2, thing.bottom - 2);
    if (!inside.taken())
        return 0;
    const std::uint32_t ground = inside.at(inside.left(), inside.top());
    long ink = 0;
    for (int y = inside.top(); y < inside.bottom(); ++y)
        for (int x = inside.left(); x < inside.right(); ++x)
            if (colour ? inside.at(x, y) == *colour : inside.at(x, y) != ground)
                ++ink;
    return ink;
}

std::optional<XWindowInfo> Journey::runTheFinalErrorCheck() {
    menu({"Tools", "Final Error Check"});
    const auto reminder = waitForWindow("Final Error Check", WaitMs, true);
    if (!reminder)
        return std::nullopt;
    clickButton(*reminder, "Run Error Check");
    return waitForWindow("Error Check 2006");
}

std::vector<std::uint32_t> Journey::pixelsAlong(int y, int left, int right) {
    const std::vector<std::vector<std::uint32_t>> row = pixelsIn(left, y, right, y + 1);
    return row.empty() ? std::vector<std::uint32_t>{} : row.front();
}

std::vector<std::vector<std::uint32_t>> Journey::pixelsIn(int left, int top, int right, int bottom) {
    waitForWindowsDrawn(HangMs, WaitMs);
    return pictureOf(left, top, right, bottom).rows(left, top, right, bottom);
}

ScreenPicture Journey::pictureOf(int left, int top, int right, int bottom) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, m_width);
    bottom = std::min(bottom, m_height);
    if (!m_x || left >= right || top >= bottom)
        return ScreenPicture{};
    return ScreenPicture(m_x->screenshot(left, top, right - left, bottom - top), left, top);
}

ScreenPicture Journey::pictureOfTheScreen() {
    return pictureOf(0, 0, m_width, m_height);
}

fs::path Journey::keepPicture(const ScreenPicture& picture, const std::string& step) {
    const fs::path file = screenshotPath(step + ".png");
    picture.save(file);
    return file;
}

fs::path Journey::screenshotPath(const std::string& name) {
    std::string file = testName() + "-" + name;
    for (char& c : file)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.' && c != '_')
            c = '_';
    const fs::path folder = fs::path(JOURNEY_SHOTS);
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    return folder / file;
}

void Journey::waitForWindowsDrawn(int answerMs, int boundMs) {
    if (!m_x || !m_program || !m_program->running() || m_hung)
        return;
    testdriver::waitUntil(
        [&] {
            for (const XWindowInfo& window : m_x->windows()) {
                // Menus and tips aside, and the windows of other programs
                // (a calculator the program started), which answer nothing.
                if (window.overrideRedirect || window.klass != ProgramWindowClass)
                    continue;
                const std::optional<std::string> answer = m_x->describe(window.id, answerMs);
                if (!answer)
                    return true;
                const Screen screen(*answer);
                if (screen.window() != nullptr && screen.window()->hasInputWaiting())
                    return false;
                if (screen.find([](const Shown& s) { return s.waitsToBePainted(); }) != nullptr)
                    return false;
            }
            return true;
        },
        boundMs);
}

fs::path Journey::screenshot(const std::string& step) {
    const fs::path file = screenshotPath(step + ".png");
    if (!m_x)
        return file;
    // The picture shows the windows as drawn: a moment is given for what
    // still waits to be painted (a program that does not answer at once gets
    // none).
    waitForWindowsDrawn(2000, 20000);
    m_x->saveScreenshot(file.string());
    return file;
}

fs::path Journey::keep(const fs::path& file, const std::string& name) {
    const fs::path shot = screenshotPath(name);
    std::error_code ignored;
    fs::copy_file(file, shot, fs::copy_options::overwrite_existing, ignored);
    return shot;
}

bool Journey::waitForFile(const fs::path& path, int timeoutMs) {
    std::uintmax_t size = static_cast<std::uintmax_t>(-1);
    int steady = 0;
    return testdriver::waitUntil(
               [&] {
                   std::error_code error;
                   const std::uintmax_t now = fs::file_size(path, error);
                   if (error)
                       return m_hung.load();
                   steady = now == size && now > 0 ? steady + 1 : 0;
                   size = now;
                   return steady >= 3 || m_hung;
               },
               timeoutMs) &&
           !m_hung;
}

std::optional<fs::path> Journey::waitForPdfHolding(const std::string& text, int timeoutMs) {
    std::optional<fs::path> found;
    std::map<fs::path, std::uintmax_t> sizes; // a file is read once it stops growing
    testdriver::waitUntil(
        [&] {
            std::error_code error;
            for (auto it = fs::recursive_directory_iterator(m_installation->root(), error);
                 !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
                if (it->path().extension() != ".pdf" && it->path().extension() != ".PDF")
                    continue;
                // Not the file Save As PDF writes while it works ("~" and the
                // name): it is renamed to the chosen name once it is done.
                if (it->path().filename().string().starts_with("~"))
                    continue;
                const std::uintmax_t size = fs::file_size(it->path(), error);
                if (error || size == 0)
                    continue;
                auto [known, added] = sizes.emplace(it->path(), size);
                if (added || known->second != size) {
                    known->second = size;
                    continue;
                }
                if (pdfText(it->path()).find(text) != std::string::npos) {
                    found = it->path();
                    return true;
                }
            }
            return m_hung.load();
        },
        timeoutMs);
    failIfHung();
    return found;
}

std::optional<fs::path> Journey::printTheReturn(const std::string& holding) {
    menu({"File", "Print..."});
    const auto dialog = waitForWindow("Print");
    if (!dialog)
        return std::nullopt;
    clickButton(*dialog, "Print");
    if (!waitForWindow("Print to File"))
        return std::nullopt;
    key("Return");
    return waitForPdfHolding(holding);
}

std::optional<Journey::PrintedReturn> Journey::printTheWholeReturn(const std::string& step, bool forMyRecords,
                                                                   const std::string& holding,
                                                                   const std::string& returnName) {
    constexpr int ReturnsList = 1173, PrintButton = 1;
    menu({"File", "Print..."});
    const auto dialog = waitForWindow("Print", WaitMs, true);
    if (!dialog)
        return std::nullopt;
    if (!returnName.empty())
        chooseFromDropDown(*dialog, ReturnsList, returnName);
    clickButton(*dialog,
                forMyRecords ? "Entire Return for my records" : "Entire Return to Send to IRS/State");
    // The list and its estimate follow the click once the program has taken it.
    waitUntilTaken();
    waitForDrawn(*dialog);
    PrintedReturn printed;
    printed.estimate = estimateShown(*dialog);
    screenshot(step + "-print-dialog");
    clickControl(*dialog, PrintButton);
    if (!waitForWindow("Print to File"))
        return std::nullopt;
    key("Return");
    const auto pdf = waitForPdfHolding(holding);
    if (!pdf)
        return std::nullopt;
    printed.pdf = keep(*pdf, step + ".pdf");
    fs::remove(*pdf);
    return printed;
}

int Journey::estimateShown(const XWindowInfo& dialog) {
    constexpr int EstimatedPages = 1028;
    const auto label = waitForShown(
        [](const Shown& s) {
            return s.id == std::to_string(EstimatedPages) && s.text.rfind("Estimated Pages: ", 0) == 0;
        },
        dialog);
    if (!label) {
        ADD_FAILURE() << "no page estimate: " << describe(dialog).texts();
        return -1;
    }
    return std::stoi(label->text.substr(17));
}

testdriver::ProcessResult Journey::printFromTheCommandLine(const std::string& name, const std::string& pdf,
                                                           const std::vector<std::string>& flags) {
    std::vector<std::string> argv{"-print", "-file:C:\\Returns\\" + name + ".m06", "-printer:PDF995",
                                  "-output:C:\\Returns\\" + pdf};
    argv.insert(argv.end(), flags.begin(), flags.end());
    return installation().run(argv, 120000);
}

int Journey::pdfPages(const fs::path& pdf) {
    const auto info = testdriver::runProgram({"pdfinfo", pdf.string()}, {}, 30000);
    const std::size_t at = info.out.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.out.substr(at + 6));
}

int Journey::pdfPagesHolding(const fs::path& pdf, const std::string& text) {
    int count = 0;
    for (const std::string& page : testdriver::pdfPageTexts(pdf.string()))
        if (page.find(text) != std::string::npos)
            ++count;
    return count;
}

std::string Journey::withCheckValue(const std::string& contents) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(contents.data()), contents.size(), digest);
    std::string hex;
    for (const unsigned char byte : digest) {
        hex += "0123456789abcdef"[byte >> 4];
        hex += "0123456789abcdef"[byte & 0x0F];
    }
    return contents + "<?mavlet-digest sha256=\"" + hex + "\"?>\n";
}

std::string Journey::pdfText(const fs::path& path) {
    return testdriver::runProgram({"pdftotext", "-layout", path.string(), "-"}, {}, 30000).out;
}

void Journey::openTheReturnForWork() {
    ASSERT_NO_FATAL_FAILURE(clickButton(mainWindow(), "Start My Return"));
    ASSERT_TRUE(waitForShown([](const Shown& s) { return s.kind == "element" && s.text == "Transfer"; }))
        << "the return did not open for work";
}

std::string Journey::pageHeading() {
    const Screen main = describe();
    const Shown* heading = main.find([](const Shown& s) { return s.kind == "element" && s.klass == "h1"; });
    return heading ? heading->text : "";
}

std::string Journey::pageContent() {
    const Screen main = describe();
    const Shown* content = main.element("content");
    return content ? content->text : "";
}

void Journey::goToStep(int tabId, int stepId) {
    constexpr int GoButton = 6056;
    const std::string step = std::to_string(stepId);
    ASSERT_NO_FATAL_FAILURE(clickControl(mainWindow(), tabId));
    const auto button = waitForShown([&](const Shown& s) { return s.kind == "window" && s.id == step; });
    ASSERT_TRUE(button) << "no step button " << stepId;
    click(*button);
    const auto navigator = waitForWindow("Take me to");
    ASSERT_TRUE(navigator);
    ASSERT_TRUE(
        waitForShown([](const Shown& s) { return s.kind == "listitem" && s.selected(); }, *navigator));
    const std::string before = pageHeading();
    clickControl(*navigator, GoButton);
    ASSERT_TRUE(waitForWindowGone("Take me to"));
    // The step's page replaces the tab's.
    ASSERT_TRUE(waitForShown([&](const Shown& s) {
        return s.kind == "element" && s.klass == "h1" && s.text != before;
    })) << "the step's page did not come";
    waitForDrawn();
}

void Journey::pageButton(const std::string& kind) {
    pageButton([&](const Shown& s) { return s.klass.find(kind) != std::string::npos && s.enabled(); },
               kind + " button");
}

void Journey::pageButton(const std::function<bool(const Shown&)>& which, const std::string& what) {
    const std::string before = pageHeading();
    std::string seen;
    const std::optional<Shown> button = waitForPressable(
        mainWindow(),
        [&](const Screen& screen) {
            return screen.find([&](const Shown& s) { return s.kind == "element" && which(s); });
        },
        seen);
    ASSERT_TRUE(button) << "no " << what << " on \"" << before << "\"\n" << seen;
    click(*button);
    ASSERT_TRUE(waitForShown([&](const Shown& s) {
        return s.kind == "element" && s.klass == "h1" && s.text != before;
    })) << "the page after \""
        << before << "\" did not come";
    // The page is read, and its buttons pressed, once it has come up whole.
    waitForDrawn();
}

void Journey::enter(const std::string& name, const std::string& text) {
    const Screen main = describe();
    const Shown* field = main.element(name);
    ASSERT_NE(field, nullptr) << "no field " << name << " on \"" << pageHeading() << "\"";
    click(*field);
    type(text);
    key("Tab");
    ASSERT_TRUE(waitForShown([&](const Shown& s) {
        return s.kind == "element" && s.id == name && s.text == text;
    })) << "field "
        << name << " does not hold " << text << "\n"
        << describe().texts();
}

void Journey::expectPageShows(std::initializer_list<const char*> lines) {
    for (const char* line : lines)
        EXPECT_TRUE(waitForShown(
            [&](const Shown& s) {
                return s.kind == "element" && s.id == "content" && s.text.find(line) != std::string::npos;
            },
            std::nullopt, WaitMs))
            << "no \"" << line << "\" in: " << pageContent();
}

void Journey::startANewReturn() {
    start();
    const Screen home = describe();
    const Shown* fresh = home.button("Start a New Return");
    ASSERT_NE(fresh, nullptr) << home.texts();
    click(*fresh);
    ASSERT_TRUE(waitForWindow("Untitled - Mavlet 2006"));
    ASSERT_TRUE(waitForShown([](const Shown& s) { return s.kind == "element" && s.text == "Untitled"; }));
    ASSERT_NO_FATAL_FAILURE(openTheReturnForWork());
    ASSERT_NO_FATAL_FAILURE(nextUntil("Filing an Extension"));
    ASSERT_NO_FATAL_FAILURE(setBox("92.1205", true));
}

void Journey::next() {
    pageButton([](const Shown& s) { return s.klass.find("navbtnright") != std::string::npos && s.enabled(); },
               "Next");
}

void Journey::nextUntil(const std::string& heading) {
    for (int page = 0; page < 40 && pageHeading() != heading; ++page)
        ASSERT_NO_FATAL_FAILURE(next());
    ASSERT_EQ(pageHeading(), heading);
}

void Journey::typeInAJointCouple(const JointCouple& couple) {
    ASSERT_NO_FATAL_FAILURE(startANewReturn());
    ASSERT_NO_FATAL_FAILURE(nextUntil("Your Name and Social Security Number"));
    ASSERT_NO_FATAL_FAILURE(enter("92.1", couple.first));
    ASSERT_NO_FATAL_FAILURE(enter("92.3", couple.last));
    ASSERT_NO_FATAL_FAILURE(enter("92.7", couple.ssn));
    if (!couple.dateOfBirth.empty())
        ASSERT_NO_FATAL_FAILURE(enter("92.9", couple.dateOfBirth));
    ASSERT_NO_FATAL_FAILURE(next());
    ASSERT_EQ(pageHeading(), "Your Address");
    ASSERT_NO_FATAL_FAILURE(enter("92.20", couple.street));
    ASSERT_NO_FATAL_FAILURE(enter("92.22", couple.city));
    ASSERT_NO_FATAL_FAILURE(enter("92.23", couple.state));
    ASSERT_NO_FATAL_FAILURE(enter("92.24", couple.zip));
    ASSERT_NO_FATAL_FAILURE(next());
    ASSERT_EQ(pageHeading(), "Filing Status");
    ASSERT_NO_FATAL_FAILURE(choose("92.30", 2, "2"));
    ASSERT_NO_FATAL_FAILURE(next());
    ASSERT_EQ(pageHeading(), "Your Spouse");
    ASSERT_NO_FATAL_FAILURE(enter("92.2", couple.spouseFirst));
    ASSERT_NO_FATAL_FAILURE(enter("92.4", couple.spouseLast));
    ASSERT_NO_FATAL_FAILURE(enter("92.8", couple.spouseSsn));
}

void Journey::prepareTheCaliforniaReturn() {
    constexpr int StateTab = 5503;
    ASSERT_NO_FATAL_FAILURE(clickControl(mainWindow(), StateTab));
    const auto yes = waitForShown([](const Shown& s) { return s.kind == "element" && s.text == "Yes"; });
    ASSERT_TRUE(yes) << pageHeading() << "\n" << describe().texts();
    click(*yes);
    ASSERT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "element" && s.klass == "h1" && s.text == "Your California Return";
    })) << "the California return was not prepared: " << pageHeading();
}

void Journey::setAutoSaveEveryMinute(const std::string& shot) {
    constexpr int IntervalBox = 1192, DisableAutoSave = 1195;
    menu({"File", "AutoSave..."});
    const auto dialog = waitForWindow("Set AutoSave Interval", WaitMs, true);
    ASSERT_TRUE(dialog);
    ASSERT_NO_FATAL_FAILURE(clickControl(*dialog, DisableAutoSave));
    const Screen settings = describe(*dialog);
    const Shown* box = settings.control(IntervalBox);
    ASSERT_NE(box, nullptr);
    click(*box);
    key("End");
    key("shift+Home");
    type("1");
    if (!shot.empty())
        screenshot(shot);
    clickButton(*dialog, "OK");
    ASSERT_TRUE(waitForWindowGone("Set AutoSave Interval", WaitMs, true));
}

std::optional<XWindowInfo> Journey::formsCentralOn(const std::string& title) {
    menu({"Forms", "Open Forms..."});
    const auto central = waitForWindow("Forms Central");
    EXPECT_TRUE(central) << "Forms Central did not open";
    if (!central)
        return std::nullopt;
    const auto entry = waitForShown(
        [&](const Shown& s) { return s.kind == "listitem" && s.text.starts_with(title); }, *central);
    EXPECT_TRUE(entry) << title << " is not listed: " << describe(*central).texts();
    if (!entry)
        return std::nullopt;
    click(*entry);
    return central;
}

void Journey::exitSavingAndStartAgain() {
    menu({"File", "Exit"});
    // The save question comes only after a change: it is answered if it
    // comes before the program has ended, however long either takes.
    bool answered = false;
    ASSERT_TRUE(testdriver::waitUntil(
        [&] {
            if (!m_program->running() || m_hung)
                return true;
            if (const auto question = m_x->waitForWindow("Mavlet", 0, true); question && !answered) {
                answered = true;
                clickButton(*question, "Yes");
            }
            return false;
        },
        WaitMs))
        << "the program did not end";
    failIfHung();
    start();
}

void Journey::pickCopy(int row) {
    const Screen main = describe();
    const Shown* list = main.element("instancelist");
    ASSERT_NE(list, nullptr) << main.texts();
    // Rows are 15 pixels apart.
    click(list->left + 30, list->top + 8 + 15 * row);
}

void Journey::contentButton(const std::string& caption) {
    pageButton(
        [&](const Shown& s) { return s.klass.find("contentbtn") != std::string::npos && s.text == caption; },
        caption);
}

void Journey::setBox(const std::string& name, bool checked) {
    const Screen page = describe();
    const Shown* box = page.element(name);
    ASSERT_NE(box, nullptr) << "no box " << name;
    if (box->checked() != checked)
        click(*box);
    ASSERT_TRUE(waitForShown([&](const Shown& s) {
        return s.kind == "element" && s.id == name && s.checked() == checked;
    })) << "box "
        << name << " not " << (checked ? "ticked" : "clear");
}

void Journey::choose(const std::string& name, int steps, const std::string& shown) {
    const Screen page = describe();
    const Shown* list = page.element(name);
    ASSERT_NE(list, nullptr) << "no list " << name;
    click(*list);
    key("Home");
    for (int i = 0; i < steps; ++i)
        key("Down");
    key("Return");
    key("Tab");
    const bool chosen = waitForShown([&](const Shown& s) {
                            return s.kind == "element" && s.id == name && s.text == shown;
                        }).has_value();
    if (!chosen)
        screenshot("not-chosen-" + name);
    ASSERT_TRUE(chosen) << "list " << name << " does not show " << shown << "\n" << describe().texts();
}

void Journey::showTheWholeForm() {
    constexpr int ShowTheForm = 6039, ViewTheEntireForm = 6037, FieldEditor = 6052;
    waitForDrawn();
    if (describe().control(ShowTheForm) != nullptr)
        clickControl(mainWindow(), ShowTheForm);
    ASSERT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "window" && s.id == std::to_string(ViewTheEntireForm) && s.visible();
    })) << describe().texts();
    clickControl(mainWindow(), ViewTheEntireForm);
    ASSERT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.visible();
    })) << "no field in the form";
}

void Journey::expectAnswering() {
    failIfHung();
    ASSERT_TRUE(m_program->running()) << "the program ended:\n" << m_program->errors();
    EXPECT_TRUE(m_x->describe(m_main, HangMs).has_value()) << "hung: the main window does not answer";
}

// ---------------------------------------------------------------- the watchdog

// The watchdog is the window manager that pings: every half second it asks
// the main window's program for a reply (_NET_WM_PING, which the program's
// input loop answers), on a connection of its own.
void Journey::watch(unsigned long window, int pid) {
    m_watching = true;
    const std::string displayName = m_x->displayName();
    m_watchdog = std::thread([this, window, pid, displayName, began = m_began] {
        XSetErrorHandler(quietErrors);
        Display* d = XOpenDisplay(displayName.c_str());
        if (!d)
            return;
        const ::Window root = DefaultRootWindow(d);
        XSelectInput(d, root, SubstructureNotifyMask);
        const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
        const Atom ping = XInternAtom(d, "_NET_WM_PING", False);
        Clock::time_point answered = Clock::now();
        long stamp = 0;
        // Once the main window is gone the program is ending (its sanitizers
        // may still be at work for a while): nothing is left to answer a
        // ping, and the journey waits for the end with bounds of its own.
        bool ending = false;
        const auto askForAnAnswer = [&](long number) {
            XEvent question{};
            question.xclient.type = ClientMessage;
            question.xclient.window = window;
            question.xclient.message_type = protocols;
            question.xclient.format = 32;
            question.xclient.data.l[0] = static_cast<long>(ping);
            question.xclient.data.l[1] = number;
            question.xclient.data.l[2] = static_cast<long>(window);
            XSendEvent(d, window, False, NoEventMask, &question);
            XFlush(d);
        };
        while (m_watching) {
            if (ending)
                answered = Clock::now();
            else
                askForAnAnswer(++stamp);
            const Clock::time_point asked = Clock::now();
            while (m_watching && millisecondsSince(asked) < 500) {
                while (XPending(d) > 0) {
                    XEvent event;
                    XNextEvent(d, &event);
                    if (event.type == ClientMessage && event.xclient.message_type == protocols &&
                        static_cast<Atom>(event.xclient.data.l[0]) == ping &&
                        event.xclient.data.l[1] == stamp)
                        answered = Clock::now();
                    if (event.type == DestroyNotify && event.xdestroywindow.window == window)
                        ending = true;
                }
                pollfd fd{ConnectionNumber(d), POLLIN, 0};
                poll(&fd, 1, 50);
            }
            std::string reason;
            if (millisecondsSince(answered) > HangMs)
                reason = "the program has not answered the window manager's ping for " +
                         std::to_string(HangMs / 1000) + " s";
            else if (millisecondsSince(began) > JourneyBoundMs)
                reason = "the journey ran past its bound of " + std::to_string(JourneyBoundMs / 1000) + " s";
            if (!reason.empty()) {
                // Taken as it is: the journey's own connection to the X
                // server is not this thread's to use.
                const fs::path shot = screenshotPath("hung.png");
                m_x->saveScreenshot(shot.string());
                m_hungReason = reason + "; a screenshot: " + shot.string();
                m_hung = true;
                ::kill(pid, SIGKILL);
                break;
            }
        }
        XCloseDisplay(d);
    });
}

struct Journey::OtherCopy {
    std::unique_ptr<testdriver::XvfbSession> x;
    std::unique_ptr<testdriver::ProgramInstallation> installation;
    std::unique_ptr<testdriver::ChildProcess> program;
    unsigned long main = 0;
};

Journey::Journey() = default;
Journey::~Journey() = default;

void Journey::startAnotherPersonsCopy(const std::string& person, std::vector<std::string> arguments) {
    ASSERT_FALSE(m_otherCopy) << "a second copy runs already";
    stopWatching();
    m_otherCopy = std::make_unique<OtherCopy>();
    m_otherCopy->installation = std::make_unique<testdriver::ProgramInstallation>(*m_installation, person);
    // The first copy stands aside with its display; the second takes the
    // journey's place on a display of its own.
    std::swap(m_x, m_otherCopy->x);
    std::swap(m_installation, m_otherCopy->installation);
    std::swap(m_program, m_otherCopy->program);
    std::swap(m_main, m_otherCopy->main);
    start(std::move(arguments));
}

void Journey::switchCopies() {
    ASSERT_TRUE(m_otherCopy) << "no second copy was started";
    stopWatching();
    std::swap(m_x, m_otherCopy->x);
    std::swap(m_installation, m_otherCopy->installation);
    std::swap(m_program, m_otherCopy->program);
    std::swap(m_main, m_otherCopy->main);
    if (m_program && m_program->running())
        watch(m_main, m_program->pid());
}

void Journey::killTheProgram() {
    stopWatching();
    ::kill(m_program->pid(), SIGKILL);
    EXPECT_EQ(m_program->wait(20000).exitCode, -1) << "the program ended by itself";
}

void Journey::stopWatching() {
    m_watching = false;
    if (m_watchdog.joinable())
        m_watchdog.join();
}

void Journey::failIfHung() {
    if (m_hung && !m_hungReported.exchange(true))
        ADD_FAILURE() << "hung: " << m_hungReason;
}

std::optional<std::string> Journey::messageShown(const std::string& part) {
    for (const XWindowInfo& window : m_x->windows()) {
        if (!window.viewable || window.overrideRedirect || window.id == m_main)
            continue;
        const Screen screen = describe(window);
        if (const Shown* shown = screen.find([&](const Shown& s) {
                return s.isClass("Static") && s.text.find(part) != std::string::npos;
            }))
            return shown->text;
    }
    return std::nullopt;
}

std::optional<std::string> Journey::waitForMessage(const std::string& part, int timeoutMs) {
    std::optional<std::string> text;
    testdriver::waitUntil([&] { return (text = messageShown(part)).has_value(); }, timeoutMs);
    return text;
}

bool Journey::waitForMessageGone(const std::string& part, int timeoutMs) {
    return testdriver::waitUntil([&] { return !messageShown(part); }, timeoutMs);
}

std::optional<std::string> Journey::messageOnceTaken(const std::string& part) {
    waitUntilTaken();
    return messageShown(part);
}

std::string Journey::startOnAnEditedReturn(const std::filesystem::path& file) {
    std::string notice;
    whileStarting([&] {
        if (!notice.empty())
            return;
        const auto box = m_x->waitForWindow("Mavlet", 0, true);
        if (!box)
            return;
        const auto text = waitForShown(
            [](const Shown& s) {
                return s.isClass("Static") &&
                       s.text.find("was figured again as it was opened") != std::string::npos;
            },
            *box, 10000);
        if (!text)
            return;
        notice = text->text;
        screenshot("figured-again");
        key("Return");
        m_x->waitForWindowGone("Mavlet", 20000, true);
    });
    start({"-file:" + file.string()});
    whileStarting({});
    EXPECT_FALSE(notice.empty()) << "opening " << file << " told nothing of the figures figured again";
    return notice;
}

void Journey::typeIntoSaveAs(const std::string& path) {
    menu({"File", "Save As..."});
    const auto dialog = waitForWindow("Save As", WaitMs, true);
    ASSERT_TRUE(dialog);
    const Screen saveAs = describe(*dialog);
    const Shown* name = saveAs.control(1067);
    ASSERT_NE(name, nullptr) << saveAs.texts();
    click(*name);
    key("End");
    key("shift+Home");
    key("Delete");
    type(path);
}

std::optional<XWindowInfo> Journey::searchAndGoThere(const std::string& text, const std::string& keyword,
                                                     const std::string& entry) {
    menu({"Help", "Search..."});
    const auto search = waitForWindow("Search", WaitMs, true);
    if (!search) {
        ADD_FAILURE() << "Help > Search... showed no window";
        return std::nullopt;
    }
    type(text);
    const auto word =
        waitForShown([&](const Shown& s) { return s.kind == "listitem" && s.text == keyword; }, *search);
    if (!word) {
        ADD_FAILURE() << "no keyword \"" << keyword << "\": " << describe(*search).texts();
        return std::nullopt;
    }
    click(*word);
    const auto found = waitForShown(
        [&](const Shown& s) { return s.kind == "listitem" && s.text.starts_with(entry); }, *search);
    if (!found) {
        ADD_FAILURE() << "no entry \"" << entry << "\": " << describe(*search).texts();
        return std::nullopt;
    }
    click(*found);
    clickButton(*search, "Go there");
    return waitForWindow("Forms Central");
}

void Journey::useService(const std::string& key, const std::string& address) {
    const std::filesystem::path certificates = installation().programFolder() / "certs";
    std::filesystem::create_directories(certificates);
    std::filesystem::copy_file(onlinetest::certificates().authority, certificates / "trusted-ca.pem",
                               std::filesystem::copy_options::overwrite_existing);
    const std::filesystem::path settings = installation().programFolder() / "settings.cfg";
    std::string text = onlinetest::readWholeFile(settings);
    const std::string line = "S " + key + "=";
    const std::size_t at = text.find(line);
    ASSERT_NE(at, std::string::npos) << key;
    text.replace(at, text.find('\n', at) - at, line + address);
    std::ofstream(settings, std::ios::binary | std::ios::trunc) << text;
}

namespace {

// Where the screen stacks a window now (0 at the bottom).
std::optional<std::size_t> stackedAt(const std::vector<XWindowInfo>& windows, unsigned long id) {
    for (std::size_t i = 0; i < windows.size(); ++i)
        if (windows[i].viewable && windows[i].id == id)
            return i;
    return std::nullopt;
}

} // namespace

void Journey::expectOnTop(const XWindowInfo& box) {
    const std::vector<XWindowInfo> windows = x().windows(); // bottom first
    const auto boxAt = stackedAt(windows, box.id);
    ASSERT_TRUE(boxAt) << "the message does not show";
    for (std::size_t i = *boxAt + 1; i < windows.size(); ++i)
        EXPECT_FALSE(windows[i].viewable && !windows[i].overrideRedirect)
            << "\"" << windows[i].name << "\" stands above the message";
}

void Journey::answerTheMessageOnTop(const std::string& part, const std::string& waiting,
                                    const std::string& step) {
    const auto said = waitForMessage(part);
    ASSERT_TRUE(said) << "no message holding \"" << part << "\"";
    const auto box = waitForWindow("Mavlet", 10000, true);
    ASSERT_TRUE(box);
    screenshot(step);
    ASSERT_NO_FATAL_FAILURE(expectOnTop(*box));

    const XWindowInfo main = mainWindow();
    click(main.x + main.width / 2, main.y + main.height * 3 / 4); // the page's empty foot
    waitUntilTaken();
    screenshot(step + "-main-clicked");
    ASSERT_NO_FATAL_FAILURE(expectOnTop(*box));

    clickButton(*box, "OK");
    EXPECT_TRUE(waitForMessageGone(part)) << "the message stayed";
    EXPECT_TRUE(x().waitForWindowGone(waiting, WaitMs)) << "the wait window stayed";
    screenshot(step + "-answered");
    expectAnswering();
}

std::vector<std::vector<std::uint32_t>> Journey::refundMeter() {
    constexpr int RefundPicture = 6046, OwePicture = 6047, StatePicture = 6049;
    const Screen screen = describe();
    const auto picture = [&](std::initializer_list<int> ids) {
        return screen.find([&](const Shown& s) {
            if (s.kind != "element" || s.klass != "picture")
                return false;
            for (const int id : ids)
                if (s.id == std::to_string(id))
                    return true;
            return false;
        });
    };
    const Shown* federal = picture({RefundPicture, OwePicture});
    if (federal == nullptr) {
        ADD_FAILURE() << "no refund meter shows";
        return {};
    }
    const Shown* state = picture({StatePicture});
    const int right = state != nullptr ? state->right : federal->right;
    // The meter is drawn again once the program has figured the return, which
    // can come after the page a person sees it beside: its figures are what
    // it shows when two readings with a round trip to the program between
    // them agree.
    std::vector<std::vector<std::uint32_t>> shown =
        pixelsIn(federal->left, federal->top, right, federal->bottom);
    testdriver::waitUntil(
        [&] {
            describe();
            std::vector<std::vector<std::uint32_t>> again =
                pixelsIn(federal->left, federal->top, right, federal->bottom);
            const bool same = again == shown;
            shown = std::move(again);
            return same;
        },
        20000);
    return shown;
}

} // namespace journeys
