// Wizards run modally as a user sees them: the pages one at a time, Back,
// Next, Accept, Close and Cancel in their modes, pages refusing to be left,
// values handed from page to page, the button row's layout, and the check of
// a zip code against a state.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datatier/utils/UtilitiesMgr.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/user/WinUser.h"
#include "resources/ResourceIds.h"
#include "toolkit/controls/DIBButton.h"
#include "toolkit/controls/EditBox.h"
#include "toolkit/controls/Wizard.h"
#include "toolkit/controls/WizardPage.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Size.h"
#include "toolkit/tests/controls/ControlsTestSupport.h"

namespace {

using namespace controlstest;
using namespace testdriver;
using ControlMgmt::Wizard;
using ControlMgmt::WizardPage;

// These are the ids of the dialog's buttons. The same numbers reach the pages as the reason for a
// change, and doModal answers 1 or 2 after Close or Cancel.
constexpr int Close = 1;
constexpr int Cancel = 2;
constexpr int Back = 14;
constexpr int Next = 15;
constexpr int Accept = 16;
constexpr int NameBox = 300;
// The key under which both name pages store and fetch their text in the wizard's table of values.
constexpr int NameKey = 7;

// A page that records what the wizard tells it and refuses to be left while
// `refuses` is set.
class RecordingPage : public WizardPage {
public:
    // The page keeps a reference to the wizard's log and not a copy. Entries of several pages and
    // of the wizard thus land in one list, in the order they happened. The vector must live as
    // long as the page records.
    RecordingPage(std::string title, std::vector<std::string>& log)
        : WizardPage(std::move(title)), m_log(log) {
        setBackground(GraphicsMgmt::Color(GraphicsMgmt::ColorId_Yellow));
    }

    // The call is recorded before the answer is given, so a refused attempt shows up in the log
    // too.
    bool validatePage(short id) override {
        record("validate", id);
        return !refuses;
    }
    // The base class runs first, and the button mode is set last, still inside the activation. A
    // mode chosen here has to outlast the buttons the wizard picks for the page. The default -1
    // leaves the wizard's choice alone.
    void onPageActivate(short id) override {
        WizardPage::onPageActivate(id);
        record("activate", id);
        if (modeOnActivate >= 0)
            getWizard()->setButtonMode(modeOnActivate);
    }
    void onPageDeactivate(short id) override { record("deactivate", id); }
    // The button layout asks for this size to keep room for a picture. The default of 0 by 0
    // reserves nothing.
    void getImageSize(GraphicsMgmt::Size& size) override { size = image; }

    bool refuses = false;
    int modeOnActivate = -1;
    GraphicsMgmt::Size image{0, 0};

private:
    // An entry reads "validate Welcome 15": the call, the page's title and the id it was given.
    void record(const char* what, short id) {
        m_log.push_back(std::string(what) + " " + getTitle() + " " + std::to_string(id));
    }

    std::vector<std::string>& m_log;
};

// A page with a name box that hands its text to the wizard when it is left,
// and shows the wizard's value when it is shown.
class NamePage : public RecordingPage {
public:
    using RecordingPage::RecordingPage;

    // Both box pointers are null until this has run, so the page must be built before it is
    // activated or left. Each box gets the same id in its constructor and in addControl. The
    // second one, with id 301, gives the Tab test a place to go inside the page.
    void buildContent() override {
        WizardPage::buildContent();
        name = new ControlMgmt::EditBox(NameBox, this);
        addControl(name, NameBox);
        name->setBounds(20, 20, 200, 22);
        second = new ControlMgmt::EditBox(NameBox + 1, this);
        addControl(second, NameBox + 1);
        second->setBounds(20, 60, 200, 22);
    }
    // On the first visit the key has no value yet, the wizard answers with an empty string, and
    // the box starts blank.
    void onPageActivate(short id) override {
        RecordingPage::onPageActivate(id);
        name->setText(getWizardValue(NameKey));
    }
    // The text is stored on Back as well as on Next, and also when the page has refused to be
    // left, because the wizard calls this in that case too. Close does not come through here.
    void onPageDeactivate(short id) override {
        RecordingPage::onPageDeactivate(id);
        setWizardValue(NameKey, name->getText());
    }

    ControlMgmt::EditBox* name = nullptr;
    ControlMgmt::EditBox* second = nullptr;
};

// A wizard that adds its pages once its window exists and keeps a table of
// values, as the program's wizards do.
class TestWizard : public Wizard {
public:
    // The titles are only kept here. The pages are made from them in dialogCreated, so made is
    // empty until the dialog runs.
    explicit TestWizard(std::vector<std::string> titles) : Wizard(0, nullptr), m_titles(std::move(titles)) {}

    // The base class goes first, then the size is set, then the pages are added, and onCreated
    // comes last. A test that wants to prepare a page must use that hook, since page(i) throws
    // before the pages exist.
    void dialogCreated(MvcMgmt::MvcDialogEvent& event) override {
        Wizard::dialogCreated(event);
        setBounds(20, 20, 520, 380);
        for (const std::string& title : m_titles) {
            // A title that starts with "Name" yields a NamePage, so "Name again" does too. The
            // tests rely on this when they cast a page to NamePage.
            auto* page =
                title.rfind("Name", 0) == 0 ? new NamePage(title, log) : new RecordingPage(title, log);
            addPage(page);
            made.push_back(page);
        }
        if (onCreated)
            onCreated(*this);
    }
    void prepare(MvcMgmt::MvcDialogEvent&) override { log.push_back("prepare"); }
    void onPageChanged(WizardPage* page) override { log.push_back("changed " + page->getTitle()); }
    // The answer decides whether the dialog may end. The log entry lets a test count how often the
    // wizard was asked.
    bool onCancel() override {
        log.push_back("cancel?");
        return cancelAllowed;
    }
    // Looking up an unknown key inserts an empty string. This differs from the base class, which
    // answers with a marker text.
    std::string getWizardValue(int key) override { return values[key]; }
    void setWizardValue(int key, std::string value) override { values[key] = std::move(value); }

    RecordingPage* page(int i) const { return made.at(i); }

    std::vector<std::string> log;
    std::vector<RecordingPage*> made;
    std::map<int, std::string> values;
    bool cancelAllowed = true;
    std::function<void(TestWizard&)> onCreated;

private:
    std::vector<std::string> m_titles;
};

// A wizard that adds its pages in its constructor, before its window exists.
class EarlyWizard : public Wizard {
public:
    // The pages take a reference to log, which is already constructed when the constructor's body
    // runs. This class overrides none of the wizard's own hooks, so its log holds page entries
    // only.
    EarlyWizard() : Wizard(0, nullptr) {
        for (const char* title : {"Welcome", "Done"}) {
            auto* page = new RecordingPage(title, log);
            addPage(page);
            made.push_back(page);
        }
    }

    std::vector<std::string> log;
    std::vector<RecordingPage*> made;
};

// The main window owns the wizards; the data tier knows the installation.
class WizardTest : public ControlsTest {
protected:
    // The tables and the settings file are put in place before the data tier starts. The main
    // window is then created and made the application's, since the wizards are built with a null
    // parent. Idling at the end handles its pending messages before a dialog opens.
    void SetUp() override {
        m_session.mapFolder("C:\\Program Files\\Mavlet\\tables", MAVLET_SOURCE_DIR "/install/tables");
        installTaxYear(2006);
        Utils::UtilitiesMgr::initInstance(0, nullptr, "");
        main.CreateEx(0, AfxRegisterWndClass(0), "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 600, 400,
                      nullptr, nullptr);
        m_app.m_pMainWnd = &main;
        runUntilIdle();
    }
    // This pairs with initInstance in SetUp, so each test starts the data tier afresh.
    void TearDown() override { Utils::UtilitiesMgr::freeInstance(); }

    // The tax year the installation's settings name.
    static void installTaxYear(int year) {
        // The file is written anew as a whole, for example as "S tax_year=2006". A test may call
        // this again while it runs to change the year.
        writeFile("C:\\Program Files\\Mavlet\\settings.cfg", "S tax_year=" + std::to_string(year) + "\n");
    }

    // Which of the five buttons show, as "Back Next Cancel".
    static std::string shownButtons(HWND dialog) {
        // The order of this table fixes the order of the names in the answer. It says nothing
        // about where the buttons stand on the screen.
        const std::pair<int, const char*> buttons[] = {
            {Back, "Back"}, {Next, "Next"}, {Accept, "Accept"}, {Close, "Close"}, {Cancel, "Cancel"}};
        std::string shown;
        for (const auto& [id, name] : buttons)
            if (inspect(GetDlgItem(dialog, id)).visible)
                shown += (shown.empty() ? "" : " ") + std::string(name);
        return shown;
    }
    static bool enabled(HWND dialog, int id) { return inspect(GetDlgItem(dialog, id)).enabled; }
    // The mask drops whatever the upper 16 bits carry, so the answer can be compared with a plain
    // id such as 15.
    static int defaultButton(Wizard& wizard) { return wizard.getDefaultButton() & 0xFFFF; }
    static HWND pageWindow(WizardPage* page) { return windowOf(*page); }
    // The button's window in the dialog's client coordinates.
    static RECT placeOf(HWND dialog, int id) {
        // Both rectangles from inspect are in screen coordinates, unlike those of GetClientRect,
        // which start at 0,0. With a client area starting at x = 28, a button at x = 391 is
        // answered as 363.
        RECT r = inspect(GetDlgItem(dialog, id)).windowRect;
        const RECT client = inspect(dialog).clientRect;
        return RECT{r.left - client.left, r.top - client.top, r.right - client.left, r.bottom - client.top};
    }

    CWnd main;
};

TEST_F(WizardTest, WalksItsPagesWithNextAndBackAndClosesOnTheLastPage) {
    TestWizard wizard({"Welcome", "Details", "Done"});
    // The callback does not run yet. doModal at the end of the test opens the dialog, the callback
    // works it from inside the modal loop, and it must end the dialog or doModal would not return.
    answerDialog(
        [&](HWND dialog) {
            EXPECT_EQ(inspect(dialog).text, "Abstract Wizard");
            // The id -1 stands for a page shown without a button press.
            EXPECT_EQ(wizard.log,
                      (std::vector<std::string>{"prepare", "changed Welcome", "activate Welcome -1"}));
            EXPECT_EQ(shownButtons(dialog), "Back Next Cancel");
            EXPECT_FALSE(enabled(dialog, Back));
            EXPECT_EQ(defaultButton(wizard), Next);
            EXPECT_EQ(wizard.getCurrentPageTitle(), "Welcome");

            // The first page fills the area above the button row, which
            // begins 46 pixels above the bottom.
            const RECT client = inspect(dialog).clientRect;
            const int height = client.bottom - client.top;
            const RECT page = inspect(pageWindow(wizard.page(0))).windowRect;
            EXPECT_EQ(page.left, client.left);
            EXPECT_EQ(page.top, client.top);
            EXPECT_EQ(page.right, client.right);
            // The page stops 51 pixels above the bottom: 46 for the button row and 5 more as a gap
            // between them.
            EXPECT_EQ(page.bottom, client.bottom - 51);
            EXPECT_EQ(placeOf(dialog, Next).top, height - 46);
            EXPECT_TRUE(inspect(pageWindow(wizard.page(0))).visible);
            EXPECT_FALSE(inspect(pageWindow(wizard.page(1))).visible);
            // The page paints its background; the wizard is white around it.
            EXPECT_EQ(windowPixel(pageWindow(wizard.page(0)), POINT{200, 100}) & 0xFFFFFF, RGB(249, 233, 40));
            // The point lies 10 pixels above the bottom, below the buttons, which end 20 pixels
            // above it. The mask removes the top byte so that only the colour is compared.
            EXPECT_EQ(windowPixel(dialog, POINT{10, height - 10}) & 0xFFFFFF, RGB(255, 255, 255));
            savePng(dialog, "wizard_first_page");

            // Emptying the log makes the next comparison cover exactly one click.
            wizard.log.clear();
            click(GetDlgItem(dialog, Next));
            // The order matters to pages that pass values on: the old page has stored its text
            // before the new one is activated and reads it.
            EXPECT_EQ(wizard.log, (std::vector<std::string>{"validate Welcome 15", "deactivate Welcome 15",
                                                            "changed Details", "activate Details 15"}));
            EXPECT_FALSE(inspect(pageWindow(wizard.page(0))).visible);
            EXPECT_TRUE(inspect(pageWindow(wizard.page(1))).visible);
            EXPECT_TRUE(enabled(dialog, Back));

            // The last page offers Back and Close.
            click(GetDlgItem(dialog, Next));
            EXPECT_EQ(wizard.getCurrentPage(), wizard.page(2));
            EXPECT_EQ(shownButtons(dialog), "Back Close");
            // Next is disabled as well as hidden, so it must be enabled again on the way back,
            // which is checked below.
            EXPECT_FALSE(enabled(dialog, Next));
            EXPECT_EQ(defaultButton(wizard), Close);
            // The focus cannot stay on Next, which was just clicked and is now disabled. It moves
            // to the new default button.
            EXPECT_EQ(focusWindow(), GetDlgItem(dialog, Close));

            wizard.log.clear();
            click(GetDlgItem(dialog, Back));
            // Going back asks for no validation, so a page with incomplete input can still be left
            // this way.
            EXPECT_EQ(wizard.log, (std::vector<std::string>{"deactivate Done 14", "changed Details",
                                                            "activate Details 14"}));
            EXPECT_EQ(shownButtons(dialog), "Back Next Cancel");
            EXPECT_TRUE(enabled(dialog, Next));

            click(GetDlgItem(dialog, Next));
            click(GetDlgItem(dialog, Close));
        },
        DialogMatcher{resources::EmptyDialog, ""});
    EXPECT_EQ(wizard.doModal(), 1);
    // Close does not ask the page anything.
    EXPECT_EQ(wizard.log.back(), "activate Done 15");
}

TEST_F(WizardTest, PagesAddedBeforeTheWindowExistsShowInsideIt) {
    EarlyWizard wizard;
    // A page does not know its wizard until the dialog has been made, so code that runs earlier
    // cannot use getWizard.
    EXPECT_EQ(wizard.made[0]->getWizard(), nullptr);
    answerDialog([&](HWND dialog) {
        EXPECT_EQ(wizard.made[0]->getWizard(), &wizard);
        // The page was added when there was no window to put it in, so the dialog must adopt it
        // later. Otherwise it would end up outside the wizard.
        EXPECT_EQ(GetParent(pageWindow(wizard.made[0])), dialog);
        EXPECT_TRUE(inspect(pageWindow(wizard.made[0])).visible);
        EXPECT_FALSE(inspect(pageWindow(wizard.made[1])).visible);
        click(GetDlgItem(dialog, Next));
        EXPECT_EQ(GetParent(pageWindow(wizard.made[1])), dialog);
        EXPECT_TRUE(inspect(pageWindow(wizard.made[1])).visible);
        EXPECT_EQ(shownButtons(dialog), "Back Close");
        click(GetDlgItem(dialog, Close));
    });
    EXPECT_EQ(wizard.doModal(), 1);
    // These are the same steps as for pages added late, without the "prepare" and "changed"
    // entries that TestWizard writes.
    EXPECT_EQ(wizard.log, (std::vector<std::string>{"activate Welcome -1", "validate Welcome 15",
                                                    "deactivate Welcome 15", "activate Done 15"}));
}

TEST_F(WizardTest, APageThatRefusesStaysButHasBeenToldItWasLeft) {
    TestWizard wizard({"Welcome", "Details"});
    answerDialog([&](HWND dialog) {
        wizard.page(0)->refuses = true;
        wizard.log.clear();
        click(GetDlgItem(dialog, Next));
        // Enter presses the focused Next button too.
        pressKey(VK_RETURN);
        // The click and the Enter key give one round each. Deactivation follows a refusal too, so
        // whatever a page does in it must bear being repeated while the page stays current.
        EXPECT_EQ(wizard.log, (std::vector<std::string>{"validate Welcome 15", "deactivate Welcome 15",
                                                        "validate Welcome 15", "deactivate Welcome 15"}));
        EXPECT_EQ(wizard.getCurrentPageTitle(), "Welcome");
        EXPECT_TRUE(inspect(pageWindow(wizard.page(0))).visible);

        // Once the page agrees, the same key moves on. An earlier refusal leaves nothing behind
        // that blocks the wizard.
        wizard.page(0)->refuses = false;
        pressKey(VK_RETURN);
        EXPECT_EQ(wizard.getCurrentPageTitle(), "Details");
        click(GetDlgItem(dialog, Close));
    });
    EXPECT_EQ(wizard.doModal(), 1);
}

TEST_F(WizardTest, PagesHandValuesOnThroughTheWizard) {
    TestWizard wizard({"Name", "Name again", "Done"});
    answerDialog([&](HWND dialog) {
        auto* first = static_cast<NamePage*>(wizard.page(0));
        auto* second = static_cast<NamePage*>(wizard.page(1));
        // The click gives the box the focus, which is where the typed keys go.
        click(findControl(pageWindow(first), NameBox));
        type("Pat Doe");
        click(GetDlgItem(dialog, Next));
        // The value passed through two calls: leaving the first page wrote it into the wizard's
        // table, and activating the second page read it from there.
        EXPECT_EQ(wizard.values[NameKey], "Pat Doe");
        EXPECT_EQ(inspect(findControl(pageWindow(second), NameBox)).text, "Pat Doe");

        // Changed on the second page and taken back: the first page shows
        // the new value.
        second->name->setText("Pat Roe");
        // Back deactivates the second page, which stores "Pat Roe", and then activates the first
        // page, which loads it over the old "Pat Doe".
        click(GetDlgItem(dialog, Back));
        EXPECT_EQ(first->name->getText(), "Pat Roe");
        EXPECT_EQ(first->getWizardValue(NameKey), "Pat Roe");
        click(GetDlgItem(dialog, Cancel));
    });
    EXPECT_EQ(wizard.doModal(), 2);
}

TEST_F(WizardTest, TheLastPageDecidesBetweenCloseAndAnErrorPagesCancel) {
    // The buttons and the default id are those seen when the wizard opens. With two pages the
    // opening page is an ordinary one, and the error page's buttons are checked after a click on
    // Next.
    const struct {
        std::vector<std::string> titles;
        std::string buttons;
        int defaultId;
    } cases[] = {
        {{"Only"}, "Back Close", Close},
        {{"Error"}, "Back Cancel", Next},
        {{"Welcome", "Error"}, "Back Next Cancel", Next},
        {{"error"}, "Back Close", Close}, // the title compares exactly
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.titles.back());
        TestWizard wizard(c.titles);
        answerDialog([&](HWND dialog) {
            EXPECT_EQ(shownButtons(dialog), c.buttons);
            EXPECT_FALSE(enabled(dialog, Back));
            EXPECT_EQ(defaultButton(wizard), c.defaultId);
            // Only the case with "Welcome" in front of "Error" gets here, as a single page has
            // nowhere to go.
            if (c.titles.size() > 1) {
                click(GetDlgItem(dialog, Next));
                EXPECT_EQ(shownButtons(dialog), "Back Cancel");
                EXPECT_TRUE(enabled(dialog, Back));
            }
            // The cases offer different buttons, so the dialog is ended directly instead of by a
            // click. Its result is not of interest here.
            wizard.endDialog(Cancel);
        });
        wizard.doModal();
    }
}

TEST_F(WizardTest, CancelEndsTheWizardOnlyWhenItAgrees) {
    TestWizard wizard({"Welcome", "Details"});
    wizard.cancelAllowed = false;
    answerDialog([&](HWND dialog) {
        click(GetDlgItem(dialog, Cancel));
        // Escape takes the same way as the Cancel button and asks the wizard first, which makes
        // two questions in the log and leaves the dialog open.
        pressKey(VK_ESCAPE);
        EXPECT_TRUE(IsWindowVisible(dialog));
        EXPECT_EQ(std::count(wizard.log.begin(), wizard.log.end(), "cancel?"), 2);
        wizard.cancelAllowed = true;
        pressKey(VK_ESCAPE);
    });
    EXPECT_EQ(wizard.doModal(), 2);
}

TEST_F(WizardTest, AcceptValidatesWithItsOwnIdAndStaysOnTheLastPage) {
    TestWizard wizard({"Choose", "Import", "Done"});
    // The pages do not exist before doModal, so their modes are set in the hook. The first page
    // keeps -1 and with it the usual Next button.
    wizard.onCreated = [](TestWizard& w) {
        w.page(1)->modeOnActivate = 1;
        w.page(2)->modeOnActivate = 1;
    };
    answerDialog([&](HWND dialog) {
        click(GetDlgItem(dialog, Next));
        // Mode 1, set by the page during its activation, stands after the page change has
        // finished.
        EXPECT_EQ(shownButtons(dialog), "Back Accept Cancel");
        EXPECT_EQ(defaultButton(wizard), Accept);
        wizard.log.clear();
        pressKey(VK_RETURN);
        EXPECT_EQ(wizard.log, (std::vector<std::string>{"validate Import 16", "deactivate Import 16",
                                                        "changed Done", "activate Done 16"}));
        wizard.log.clear();
        click(GetDlgItem(dialog, Accept));
        // There is no page after this one, so neither a "changed" nor an "activate" entry follows.
        // The page has been told it was left and yet remains current, and the wizard has to be
        // ended with Cancel.
        EXPECT_EQ(wizard.log, (std::vector<std::string>{"validate Done 16", "deactivate Done 16"}));
        EXPECT_EQ(wizard.getCurrentPageTitle(), "Done");
        click(GetDlgItem(dialog, Cancel));
    });
    EXPECT_EQ(wizard.doModal(), 2);
}

TEST_F(WizardTest, ShowPageTakesOnlyItsOwnPagesAndActivatesOnlyANewOne) {
    TestWizard wizard({"Welcome", "Details", "Error"});
    // This wizard is never run, so its title is never turned into a page. It serves further down
    // for the answers of a wizard without pages.
    TestWizard other({"Elsewhere"});
    answerDialog([&](HWND dialog) {
        WizardPage foreign("Foreign");
        wizard.log.clear();
        // A page that was never added and a null page are both ignored without a log entry, and
        // the current page stays.
        wizard.showPage(&foreign, -1);
        wizard.showPage(nullptr, -1);
        EXPECT_EQ(wizard.getCurrentPage(), wizard.page(0));
        EXPECT_TRUE(wizard.log.empty());

        // A jump to the error page, then back to the current page again:
        // the buttons are set anew, but the page is not activated twice.
        wizard.showPage(wizard.findPage("Error"), 99);
        EXPECT_EQ(shownButtons(dialog), "Back Cancel");
        // A direct jump neither validates nor deactivates the page it leaves, so a NamePage left
        // this way would not store its text. The 99 is just handed through to the new page.
        EXPECT_EQ(wizard.log, (std::vector<std::string>{"changed Error", "activate Error 99"}));
        // Mode 6 leaves Close alone on the row. That differs from what an error page shows, so the
        // next call can prove that the buttons are set again.
        wizard.setButtonMode(6);
        EXPECT_EQ(shownButtons(dialog), "Close");
        wizard.showPage(wizard.page(2), 98);
        EXPECT_EQ(shownButtons(dialog), "Back Cancel");
        EXPECT_EQ(wizard.log.size(), 2u);
        EXPECT_EQ(wizard.findPage("Nowhere"), nullptr);
        wizard.endDialog(Close);
    });
    wizard.doModal();
    EXPECT_EQ(other.getCurrentPageTitle(), "This Wizard has no pages.  Call addPage");
    EXPECT_EQ(other.getCurrentPage(), nullptr);
    EXPECT_EQ(other.getWizardValue(3), "");
    // The qualified name bypasses TestWizard's table and reaches the base class's own answer.
    EXPECT_EQ(wizard.Wizard::getWizardValue(3), "<WizValue>");
}

TEST_F(WizardTest, TheButtonRowSpreadsFromThePageImageToTheRightMargin) {
    TestWizard wizard({"Welcome", "Details"});
    answerDialog([&](HWND dialog) {
        // A client area 500 wide and a page image 100 wide.
        const RECT frame = inspect(dialog).windowRect;
        const RECT client = inspect(dialog).clientRect;
        // setBounds takes the outer size, so the width of the frame is added to get a client area
        // of exactly 500.
        const int extraWidth = (frame.right - frame.left) - (client.right - client.left);
        const int extraHeight = (frame.bottom - frame.top) - (client.bottom - client.top);
        wizard.setBounds(20, 20, 500 + extraWidth, 300 + extraHeight);
        wizard.page(0)->image = GraphicsMgmt::Size(100, 0);
        // The image is a plain field and changing it moves nothing, so the layout has to be asked
        // for.
        wizard.layoutButtons();
        // gap = (500 - 3 * 89 - 2 * 48 - 100) / 2 = 18
        EXPECT_EQ(placeOf(dialog, Cancel).left, 363);
        // The row is laid out from the right. Cancel ends at 500 - 48 = 452 and starts at 363, and
        // each button to its left starts 89 + 18 = 107 pixels earlier, at 256 and 149. The gap is
        // 37 / 2 rounded down, and the pixel left over puts Back at 149 instead of 100 + 48 = 148.
        EXPECT_EQ(placeOf(dialog, Next).left, 256);
        EXPECT_EQ(placeOf(dialog, Back).left, 149);
        EXPECT_EQ(placeOf(dialog, Back).top, 300 - 20 - 26);
        EXPECT_EQ(placeOf(dialog, Back).right - placeOf(dialog, Back).left, 89);
        EXPECT_EQ(placeOf(dialog, Back).bottom - placeOf(dialog, Back).top, 26);

        // A single button ends 48 pixels from the right edge.
        wizard.setButtonMode(6);
        // Changing the mode places the buttons again by itself, with no call to layoutButtons.
        EXPECT_EQ(placeOf(dialog, Close).right, 500 - 48);
        wizard.endDialog(Close);
    });
    wizard.doModal();
}

TEST_F(WizardTest, TabLeavesThePagesLastControlForTheWizardsButtons) {
    TestWizard wizard({"Name", "Done"});
    answerDialog([&](HWND dialog) {
        auto* page = static_cast<NamePage*>(wizard.page(0));
        const HWND name = findControl(pageWindow(page), NameBox);
        const HWND second = findControl(pageWindow(page), NameBox + 1);
        SetFocus(name);
        pressKey(VK_TAB);
        EXPECT_EQ(focusWindow(), second);
        pressKey(VK_TAB);
        const HWND focus = focusWindow();
        // The page's window is a child of the dialog as well, so the parent alone would not prove
        // that the focus has left the page. The next line rules the page out.
        EXPECT_EQ(GetParent(focus), dialog);
        EXPECT_NE(focus, pageWindow(page));
        wizard.endDialog(Close);
    });
    wizard.doModal();
}

TEST_F(WizardTest, KnowsTheInstallationsTaxYearAndWhetherAZipCodeLiesInAState) {
    // The year is read from the settings file as it stands now, without restarting the data tier.
    // No dialog is needed for it.
    installTaxYear(2007);
    EXPECT_EQ(TestWizard({"Welcome"}).getTaxYear(), 2007);
    installTaxYear(2006);
    TestWizard wizard({"Welcome"});
    EXPECT_EQ(wizard.getTaxYear(), 2006);
    // Case does not matter for the state, and an unknown or empty one passes with any zip listed
    // here. True therefore does not prove that the zip belongs to the state; only false is a
    // definite answer. Zips are text because of leading zeros, as in 00501.
    const struct {
        const char* state;
        const char* zip;
        bool inState;
    } cases[] = {
        {"CA", "94105", true},
        {"ca", "94105", true},
        {"CA", "10001", false},
        {"NY", "00501", true},
        {"NY", "94105", false},
        {"XX", "12345", true},
        {"", "12345", true},
        {"AP", "96201", true},
        // Oregon is not among the states the wizard knows: every zip passes.
        {"OR", "97201", true},
        {"OR", "10001", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wizard.isZipInState(c.state, c.zip), c.inState) << c.state << " " << c.zip;
}

} // namespace
