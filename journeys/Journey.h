#pragma once

// A person's journey through the program, on an X server of the journey's
// own: the program runs as a process with its own settings folders and
// installation, and is driven with X input only (pointer moves, clicks,
// keys, typing, sent to the X server as a keyboard's and a mouse's). Where to click is read from what the
// program's windows show, as the program describes them (Screen below), never acted on through that
// description. What a person sees is read back: window titles and places, screenshots (saved as PNG under the
// build folder, shots/<journey>-<step>.png), printed PDFs.
//
// Every journey runs under a watchdog: a program that stops answering the
// window manager's ping, or a journey that outlives its bound, fails as
// "hung" with a screenshot, and the program is killed.
//
// Writing one: a file journeys/<Something>Journey.cpp with
//
//     TEST_F(Journey, ...) {
//         start();                                // the sample return
//         menu({"Tools", "Memo Pad..."});
//         const auto pad = waitForWindow("Memo Pad");
//         type("a word");
//         clickButton(*pad, "Close");
//         waitForWindowGone("Memo Pad");
//         expectAnswering();
//     }

#include "platform/testdriver/ProgramInstallation.h"
#include "platform/testdriver/XvfbSession.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace journeys {

using testdriver::XWindowInfo;

// One thing a window shows (a line of the program's description).
struct Shown {
    std::string kind;                             // window, menubar, menuitem, listitem, element
    int left = 0, top = 0, right = 0, bottom = 0; // screen
    std::string flags;
    std::string id;
    std::string klass;
    std::string text; // UTF-8; "&" marks of buttons removed

    int centreX() const { return (left + right) / 2; }
    int centreY() const { return (top + bottom) / 2; }
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool visible() const { return flags.find('v') != std::string::npos; }
    bool enabled() const { return flags.find('e') != std::string::npos; }
    bool checked() const { return flags.find('c') != std::string::npos; }
    bool focused() const { return flags.find('f') != std::string::npos; }
    bool selected() const { return flags.find('s') != std::string::npos; }
    // Shown but not drawn whole yet: a part of it waits to be painted.
    bool waitsToBePainted() const { return flags.find('p') != std::string::npos; }
    // (A top-level window) the program has input or messages it has not
    // taken yet.
    bool hasInputWaiting() const { return flags.find('q') != std::string::npos; }
    // A window whose content is wider than it shows a horizontal scroll bar.
    bool scrollsSideways() const { return flags.find('h') != std::string::npos; }
    // Such a window scrolled away from its left edge.
    bool scrolledSideways() const { return flags.find('r') != std::string::npos; }
    // The class, compared without regard to case ("button" matches "Button").
    bool isClass(const std::string& name) const;
};

// What one top-level window shows.
class Screen {
public:
    Screen() = default;
    explicit Screen(const std::string& description);

    const std::vector<Shown>& all() const { return m_things; }
    // The window itself (the first line).
    const Shown* window() const { return m_things.empty() ? nullptr : &m_things.front(); }
    // The first visible thing the predicate accepts.
    const Shown* find(const std::function<bool(const Shown&)>& accepts) const;
    // The first visible thing of that kind whose text is `text`.
    const Shown* withText(const std::string& kind, const std::string& text) const;
    // The first visible thing of that kind whose text holds `part`.
    const Shown* containing(const std::string& kind, const std::string& part) const;
    // A button a person presses: a push button or check box window, or a
    // button or submit input on a page, by its caption.
    const Shown* button(const std::string& caption) const;
    // A child window by its control id.
    const Shown* control(int id) const;
    // A page element by its id (or name).
    const Shown* element(const std::string& id) const;
    // Every text shown, one a line (for failure messages).
    std::string texts() const;

private:
    std::vector<Shown> m_things;
};

// The screen, or a rectangle of it, at one moment, as it stands: nothing is
// waited for, so that a program that answers nothing (it waits for a
// server) is seen as it shows. Taking one costs the time of its pixels alone.
class ScreenPicture {
public:
    ScreenPicture() = default;
    // Takes the image (null when none could be taken), whose top-left pixel
    // stands at (left, top) of the screen.
    ScreenPicture(cairo_surface_t* image, int left, int top);

    bool taken() const { return m_image != nullptr; }
    int left() const { return m_left; }
    int top() const { return m_top; }
    int right() const;
    int bottom() const;
    // The colour (0xRRGGBB) of the screen at (x, y), which must lie within
    // the picture.
    std::uint32_t at(int x, int y) const;
    // The colours along the rows from `top` up to but not including
    // `bottom`, each from `left` up to but not including `right`, as far as
    // the picture reaches.
    std::vector<std::vector<std::uint32_t>> rows(int left, int top, int right, int bottom) const;
    // Saved as a PNG file; whether it was.
    bool save(const std::filesystem::path& file) const;

private:
    std::shared_ptr<cairo_surface_t> m_image;
    int m_left = 0;
    int m_top = 0;
};

// The program the journeys drive: the test build's, or the one that
// MAVLET_JOURNEY_PROGRAM names (the optimised program a person runs, as
// scripts/run builds it). The libraries the program loads from its folder
// (the Quicken converter, the finance program's partner library) are those
// built beside that program, so that each build is driven with its own.
std::filesystem::path programFile();
std::filesystem::path qw2mvLibrary();
std::filesystem::path moneyPartnerLibrary();

class Journey : public ::testing::Test {
protected:
    // How long the waits below wait by default for what a person waits for
    // (a window, a page, what the program does with a click): generous, as
    // a busy machine slows the program many times over; a wait that is met
    // returns at once.
    static constexpr int WaitMs = 60000;

    Journey();
    ~Journey() override;

    void SetUp() override;
    void TearDown() override;

    // The screen's size; call before start().
    void useScreen(int width, int height);
    // Called again and again while start() waits for the main window (what
    // shows only while the program starts, as its splash picture), and once
    // more as the main window shows.
    void whileStarting(std::function<void()> look) { m_whileStarting = std::move(look); }

    // Starts the program on the sample return (or with these arguments)
    // and waits for its main window. Environment changes may be added.
    void start(std::vector<std::string> arguments = {});
    void start(std::vector<std::string> arguments, const testdriver::Environment& extra);

    testdriver::XvfbSession& x() { return *m_x; }
    testdriver::ProgramInstallation& installation() { return *m_installation; }
    testdriver::ChildProcess& program() { return *m_program; }

    // The main window as the X server shows it now.
    XWindowInfo mainWindow();
    // What a window shows (the main window by default), once the program
    // has taken in what it was given (a click, keys): a description given
    // while they still wait in its queue may be of the moment before them,
    // and is asked again (within WaitMs; the last one when the program stays
    // that busy). Fails the journey when the program does not answer.
    Screen describe(std::optional<XWindowInfo> window = std::nullopt);
    // Waits until the window (the main window by default) has come up
    // whole: the program has done what it was given, and nothing of the
    // window waits to be painted. A failure of the journey, saying what was
    // still to come, when it has not in time.
    bool waitForDrawn(std::optional<XWindowInfo> window = std::nullopt, int timeoutMs = WaitMs);
    // Waits until the program has taken in what it was given (a click, the
    // keys typed, the command a menu entry sent): nothing waits in its
    // queue. A failure of the journey when it has not in time.
    bool waitUntilTaken(int timeoutMs = WaitMs);
    // Waits until the window shows a thing the predicate accepts, once the
    // program has taken in what it was given (a thing that shows before a
    // key is taken, as the Next of the page the key leaves, is not yet what
    // came of the key).
    std::optional<Shown> waitForShown(const std::function<bool(const Shown&)>& accepts,
                                      std::optional<XWindowInfo> window = std::nullopt,
                                      int timeoutMs = WaitMs);

    // A top-level window of the program by (part of) its title, waited for
    // until it shows and the program has taken in its showing (it has the
    // keyboard then, when it takes it); a failure of the journey when it
    // does not come.
    std::optional<XWindowInfo> waitForWindow(const std::string& title, int timeoutMs = WaitMs,
                                             bool exact = false);
    bool waitForWindowGone(const std::string& title, int timeoutMs = WaitMs, bool exact = false);

    // The menu bar's item, then the entries of the menus it opens, by the
    // captions a person reads ("File", "Import Financial Information...").
    // Each click waits for what a person waits for: the main window taking
    // input again, the menu opened and its entries shown. With the bar's
    // item alone, its menu is left open.
    void menu(const std::vector<std::string>& path);
    // The menus shown now (not tips or lists), the one opened last at the end.
    std::vector<XWindowInfo> openMenus();
    // Waits until `count` menus show; what shows then.
    std::vector<XWindowInfo> waitForMenus(std::size_t count, int timeoutMs = WaitMs);
    // Clicks the middle of a thing.
    void click(const Shown& thing);
    void click(int x, int y);
    // Clicks a button of a window by its caption, once it shows and can be
    // pressed; fails when it does not in time.
    void clickButton(const XWindowInfo& window, const std::string& caption);
    // Clicks a child window of a window by its control id (bitmap buttons
    // have no caption), once it shows and can be pressed; fails when it
    // does not in time.
    void clickControl(const XWindowInfo& window, int id);
    // Opens the drop-down list `id` of the window and clicks its entry as
    // the pop-up shows it.
    void chooseFromDropDown(const XWindowInfo& window, int id, const std::string& entry);
    // Keys by their X names ("Escape", "Return", "alt+f"), and typing,
    // which returns once the program has taken what was typed.
    void key(const std::string& name);
    void type(const std::string& text);

    // The pixel reads below read the screen once the program's windows are
    // drawn (what the program was given taken, nothing waiting to be
    // painted), as a person looks once the screen has settled.
    //
    // How many pixels inside a thing (less a 2-pixel edge) the screen shows
    // in another colour than the inside's first pixel: 0 for an empty box.
    long inkIn(const Shown& thing);
    // The pixels of exactly this colour (0xRRGGBB) inside it, or with none
    // given those that differ from its ground.
    long inkIn(const Shown& thing, std::optional<std::uint32_t> colour);
    // The colours (0xRRGGBB) the screen shows along a row, from `left` up to
    // but not including `right`.
    std::vector<std::uint32_t> pixelsAlong(int y, int left, int right);
    // The colours of a rectangle of the screen, row by row (from `top` up to
    // but not including `bottom`), taken from one picture of the screen.
    std::vector<std::vector<std::uint32_t>> pixelsIn(int left, int top, int right, int bottom);
    // A picture of the part of a rectangle (`right` and `bottom` not in it)
    // that the screen holds, as it stands; of the whole screen with none
    // given.
    ScreenPicture pictureOf(int left, int top, int right, int bottom);
    ScreenPicture pictureOfTheScreen();
    // Keeps a picture beside the screenshots, as shots/<journey>-<step>.png:
    // what was read from the screen at that moment, where screenshot() would
    // first wait for the program to draw; its path.
    std::filesystem::path keepPicture(const ScreenPicture& picture, const std::string& step);
    // Saves a screenshot as shots/<journey>-<step>.png, once the program's
    // windows are drawn (a few seconds at most); its path.
    std::filesystem::path screenshot(const std::string& step);

    // Keeps a copy of a file the program wrote (a PDF) beside the
    // screenshots, as shots/<journey>-<name>; its path.
    std::filesystem::path keep(const std::filesystem::path& file, const std::string& name);
    // Waits for a file to exist and stop growing.
    bool waitForFile(const std::filesystem::path& path, int timeoutMs = WaitMs);
    // Waits for a PDF file anywhere in the program's folders (its drive,
    // settings and data: where prints and saved copies go) whose text holds
    // `text`; its path.
    std::optional<std::filesystem::path> waitForPdfHolding(const std::string& text, int timeoutMs = 60000);
    // The text of a PDF file (pdftotext -layout).
    static std::string pdfText(const std::filesystem::path& path);
    // A return file's contents followed by the check value the program
    // writes after them: the SHA-256 of the contents, in hexadecimal.
    static std::string withCheckValue(const std::string& contents);
    // File > Print..., the dialog's Print, the file name the program's
    // printer offers taken: the PDF that comes of it, known by a text it
    // holds.
    std::optional<std::filesystem::path> printTheReturn(const std::string& holding);
    // File > Print..., the whole return to send or for one's records (its
    // supporting forms too), of the return of that name in the dialog's list
    // when one is given, the program's printer to the file it offers: the
    // page estimate the dialog showed, and the PDF (kept as
    // shots/<journey>-<step>.pdf), known by a text it holds.
    struct PrintedReturn {
        int estimate = -1;
        std::filesystem::path pdf;
    };
    std::optional<PrintedReturn> printTheWholeReturn(const std::string& step, bool forMyRecords,
                                                     const std::string& holding,
                                                     const std::string& returnName = "");
    // The Print dialog's page estimate, as it reads.
    int estimateShown(const XWindowInfo& dialog);
    // The return saved as C:\Returns\<name>.m06 printed from the command
    // line with the flags given ("-irs", "-extra", ...) to C:\Returns\<pdf>.
    testdriver::ProcessResult printFromTheCommandLine(const std::string& name, const std::string& pdf,
                                                      const std::vector<std::string>& flags);
    // A PDF's number of pages, and how many of its pages hold the text.
    static int pdfPages(const std::filesystem::path& pdf);
    static int pdfPagesHolding(const std::filesystem::path& pdf, const std::string& text);

    // The first page shows no return to work on, and most commands are off
    // there: "Start My Return" opens the return for work.
    void openTheReturnForWork();
    // The interview page the main window shows: its heading, and the text of
    // its content.
    std::string pageHeading();
    std::string pageContent();
    // Goes to a step's first page as a person does: the tab, the step
    // button, then "Go" in the topic navigator it opens; waits until the
    // page has come up whole.
    void goToStep(int tabId, int stepId);
    // Clicks an interview page's button by its class (navbtnright is
    // Next, navbtnleft Back) and waits for the page after it to come up whole.
    void pageButton(const std::string& kind);
    // Clicks the first page element the predicate accepts (`what` names it
    // in a failure), once it can be pressed, and waits for the page after it.
    void pageButton(const std::function<bool(const Shown&)>& which, const std::string& what);
    // Clicks a field of the page by its name and types into it; the Tab key
    // leaves it, which commits the entry.
    void enter(const std::string& name, const std::string& text);
    // The page shows these lines (waited for: a page shows the figures of
    // an entry again after the entry is taken).
    void expectPageShows(std::initializer_list<const char*> lines);
    // File's "Start a New Return" on the first page, the return opened for
    // work and its Welcome pages walked; the extension answered "no".
    void startANewReturn();
    // The interview's Next, and Next page by page until the page of that
    // heading (a failure of the journey when it does not come).
    void next();
    void nextUntil(const std::string& heading);
    // A married couple filing jointly, as the interview's first pages ask
    // for them.
    struct JointCouple {
        std::string first, last, ssn, dateOfBirth;  // no date of birth typed when empty
        std::string street, city, state, zip;
        std::string spouseFirst, spouseLast, spouseSsn;
    };
    // A new return started and the couple typed in page by page, from the
    // name page to the spouse's page, which is left showing for what else
    // the journey types there.
    void typeInAJointCouple(const JointCouple& couple);
    // The State tab's first page answered Yes: the California return is
    // prepared and its first page shows.
    void prepareTheCaliforniaReturn();
    // File > AutoSave...: AutoSave on, every minute, and OK. A screenshot of
    // the dialog so set is taken under `shot` when one is named.
    void setAutoSaveEveryMinute(const std::string& shot = {});
    // A button of the page's content (Add, Edit, Delete ...) by its caption.
    void contentButton(const std::string& caption);
    // Forms > Open Forms..., and the row of the form whose name begins with
    // `title` clicked in its list: Forms Central, or nothing (a failure of
    // the journey) when it or the form does not show.
    std::optional<XWindowInfo> formsCentralOn(const std::string& title);
    // File > Exit, Yes to the save question if it comes, and the program
    // started again once it has ended.
    void exitSavingAndStartAgain();
    // Clicks a row (the first is 0) of the page's list of a form's copies.
    void pickCopy(int row = 0);
    // Clicks a check box of the page, when it does not show as asked yet,
    // and waits until it does.
    void setBox(const std::string& name, bool checked);
    // Opens a list of the page with a click and picks the entry `steps`
    // below its first with the arrow keys, as the keyboard does it; waits
    // until the list shows `shown`.
    void choose(const std::string& name, int steps, const std::string& shown);
    // The form under the interview's page shown, then alone in the main
    // window (form mode), its field editor in it.
    void showTheWholeForm();

    // Tools > Final Error Check, then "Run Error Check" on its reminder: the
    // Error Check window, or nothing (a failure of the journey) when it does
    // not come.
    std::optional<XWindowInfo> runTheFinalErrorCheck();

    // The main window answers: a question to its input loop comes back.
    void expectAnswering();

    // A message the program shows in a window of its own besides the main
    // window (a message box, whatever its caption), by a part of its text:
    // the whole text, waited for; nothing when it does not come.
    std::optional<std::string> waitForMessage(const std::string& part, int timeoutMs = WaitMs);
    // Waits until no such message shows.
    bool waitForMessageGone(const std::string& part, int timeoutMs = WaitMs);
    // Such a message that may come of what the program was given (a save
    // question asked only after a change): what shows once the program has
    // taken it all in, however long that takes; a question it asks stands
    // open then, waiting for its answer. Nothing when none shows.
    std::optional<std::string> messageOnceTaken(const std::string& part);
    // File > Save As..., the path typed into the dialog's name box in place
    // of the name it offers; Enter, the caller's, sends it.
    void typeIntoSaveAs(const std::string& path);
    // Help > Search..., the text typed, the keyword and then the entry that
    // starts with `entry` (a form line) picked, and "Go there": the Forms
    // Central window it goes to; nothing, with a failure, when a step did
    // not come.
    std::optional<XWindowInfo> searchAndGoThere(const std::string& text, const std::string& keyword,
                                                const std::string& entry);

    // Starts the program on a return file whose figures are not those of
    // its entries (a file a hand edited and gave its check value): the
    // program figures it again as it opens and says which lines changed;
    // the notice is answered, and is a failure of the journey when it does
    // not come. The notice's text.
    std::string startOnAnEditedReturn(const std::filesystem::path& file);

    // The installation the program reads: the test authority trusted, and a
    // service's address (its key in the installation's settings) pointing
    // at the journey's own server.
    void useService(const std::string& key, const std::string& address);

    // No window of the program (a wait window and the main window included)
    // stands above the message box; menus and tips aside.
    void expectOnTop(const XWindowInfo& box);
    // The message box holding `part` shows above every other window of the
    // program, and stays there when the person clicks the main window
    // instead of answering; its OK answers the mouse; then it goes, the
    // wait window titled `waiting` with it, and the main window answers
    // again. Screenshots are named after `step`.
    void answerTheMessageOnTop(const std::string& part, const std::string& waiting, const std::string& step);
    // The refund meter's figures (the federal and, once there is one, the
    // state return's) as the screen shows them.
    std::vector<std::vector<std::uint32_t>> refundMeter();

    // Ends the program as a crash does (SIGKILL), and waits until it is gone.
    void killTheProgram();
    // Moves the program's calendar on (what it reads as the date and time;
    // its timers keep their pace), as if that much time had passed.
    void moveClockOn(int seconds);

    // Whether the watchdog found the program hung (it is then killed).
    bool hung() const { return m_hung; }

    // A failure of the journey, naming `what`, when input did not reach the
    // X server.
    void expectInputSent(const testdriver::InputSent& sent, const std::string& what);

    // A second copy of the program, run by another person on the same
    // installation and drive C: (settings, data and runtime folders and a
    // user name of their own, as on a shared machine), on an X server of its
    // own, started with these arguments as start() starts one. The journey's
    // steps drive it from now on; switchCopies() hands them back to the
    // first copy, which stood meanwhile as it was left, and back again.
    void startAnotherPersonsCopy(const std::string& person, std::vector<std::string> arguments);
    void switchCopies();

private:
    std::optional<std::string> messageShown(const std::string& part);
    // Waits until the window shows the thing `find` finds, able to be
    // pressed, and the program has taken what it was given before (the
    // screen a person sees has come of it); what it showed last goes to
    // `seen`.
    std::optional<Shown> waitForPressable(const XWindowInfo& window,
                                          const std::function<const Shown*(const Screen&)>& find,
                                          std::string& seen);
    std::filesystem::path screenshotPath(const std::string& name);
    // Waits, within boundMs, until each window of the program on the screen
    // is drawn whole and the program has taken what it was given; a window
    // whose program does not answer within answerMs is taken as it stands.
    void waitForWindowsDrawn(int answerMs, int boundMs);
    void watch(unsigned long window, int pid);
    void stopWatching();
    void failIfHung();

    std::filesystem::path clockFile() const;

    std::chrono::steady_clock::time_point m_began;
    std::function<void()> m_whileStarting;
    int m_clockOffset = 0;
    int m_width = 1024;
    int m_height = 768;
    std::unique_ptr<testdriver::XvfbSession> m_x;
    std::unique_ptr<testdriver::ProgramInstallation> m_installation;
    std::unique_ptr<testdriver::ChildProcess> m_program;
    unsigned long m_main = 0;
    std::thread m_watchdog;
    std::atomic<bool> m_watching{false};
    std::atomic<bool> m_hung{false};
    std::string m_hungReason;
    std::atomic<bool> m_hungReported{false};
    // The copy the journey's steps do not drive now (startAnotherPersonsCopy).
    struct OtherCopy;
    std::unique_ptr<OtherCopy> m_otherCopy;
};

} // namespace journeys
