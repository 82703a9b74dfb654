// Help that answers, in the running program as a person asks for it: the
// questions beside a form and in the Error Check window open their own
// answers, the search goes to the help page it found and says when it finds
// nothing, F1 opens the help of the page, Shortcut Keys lists the keys the
// program has; and in the main window the form's help links in form mode,
// the refund meter's tip, the interview's savings list whose entries go to
// their lines, and Jump To Related in Forms Central.

#include <algorithm>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProgramWindowsSupport.h"
#include "RunningProgramSupport.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "formpane/FormViewport.h"
#include "glyphs/kinds/FormSyncButtonGlyph.h"
#include "glyphs/kinds/HyperLinkInfo.h"
#include "glyphs/kinds/HypertextGlyph.h"
#include "glyphs/tree/GlyphVisitor.h"
#include "mainwindow/layout/ContentContainer.h"
#include "navigation/MainNavigationViewport.h"
#include "platform/browser/Document.h"
#include "platform/browser/Strings.h"
#include "platform/browser/WebBrowserControl.h"
#include "platform/testdriver/Clock.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/Menus.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/PageDriver.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/gdi/Journal.h"
#include "platform/win32/kernel/Resources.h"
#include "screens/errorcheck/ErrorCheckNavViewport.h"
#include "screens/errorcheck/ErrorCheckViewport.h"
#include "screens/formscentral/FormsCentralNavViewport.h"
#include "screens/formscentral/FormsCentralPresentModel.h"
#include "screens/help/HelpLinksViewport.h"
#include "shell/BubbleHelp.h"
#include "shell/FormsCentralFrame.h"
#include "shell/NavigationFrame.h"
#include "shell/NavigationView.h"
#include "uibridge/WindowRegistry.h"
#include "uibridge/dialogs/DialogTemplates.h"
#include "uibridge/dialogs/RapidFindDialog.h"

namespace {

using namespace testdriver;
using Primitives::MVImmutableFormIdentifier;
using Primitives::MVImmutableIdentifier;
using shelltest::helpPageTitle;
using shelltest::htmlViewIn;
using shelltest::windowOf;

constexpr int InterviewBrowserId = 6097;
const MVImmutableFormIdentifier kForm1040(1, false);
const MVImmutableFormIdentifier kInfo(92, false);
const MVImmutableFormIdentifier kW2(52, false);

// The links of a glyph page with the glyphs that show them.
class LinkFinder : public GlyphMgmt::GlyphVisitor {
public:
    void visitHypertext(GlyphMgmt::HypertextGlyph* glyph, bool begin) override {
        if (begin)
            links.push_back(glyph);
    }
    // The link whose text begins so; null when none.
    GlyphMgmt::HypertextGlyph* withText(const std::string& text, shelltest::TextCollector& scratch) {
        for (GlyphMgmt::HypertextGlyph* link : links) {
            scratch.text.clear();
            link->accept(scratch);
            if (scratch.text.rfind(text, 0) == 0)
                return link;
        }
        return nullptr;
    }
    std::vector<GlyphMgmt::HypertextGlyph*> links;
};

// The go-to buttons of a message list, in order.
class ButtonCollector : public GlyphMgmt::GlyphVisitor {
public:
    void visitFormSyncButton(GlyphMgmt::FormSyncButtonGlyph* glyph) override { buttons.push_back(glyph); }
    std::vector<GlyphMgmt::FormSyncButtonGlyph*> buttons;
};

std::string textOf(const GlyphMgmt::GlyphPtr& page) {
    shelltest::TextCollector collector;
    if (!page.isNull())
        page->accept(collector);
    return collector.text;
}

// The key of an accelerator as a person reads it: "Ctrl+Shift+F3".
std::string keyName(const ACCEL& accelerator) {
    std::string name;
    if (accelerator.fVirt & FCONTROL)
        name += "Ctrl+";
    if (accelerator.fVirt & FSHIFT)
        name += "Shift+";
    if (accelerator.fVirt & FALT)
        name += "Alt+";
    const WORD key = accelerator.key;
    if (key >= VK_F1 && key <= VK_F12)
        return name + "F" + std::to_string(key - VK_F1 + 1);
    if (key == VK_DELETE)
        return name + "Delete";
    if (key == VK_INSERT)
        return name + "Insert";
    return name + static_cast<char>(key);
}

// The command ids of a menu and its submenus.
void commandsOf(HMENU menu, std::set<int>& ids) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (HMENU sub = GetSubMenu(menu, i))
            commandsOf(sub, ids);
        else if (GetMenuItemID(menu, i) != static_cast<UINT>(-1))
            ids.insert(static_cast<int>(GetMenuItemID(menu, i)));
    }
}

class HelpAnswersTest : public shelltest::RunningProgramTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startProgram());
        runUntilIdle();
    }

    UIMgmt::MainNavigationViewport* mainViewport() {
        return dynamic_cast<UIMgmt::MainNavigationViewport*>(model()->getNavigationViewport());
    }
    HWND helpWindow() { return findWindow({"Help Central 2006", "", "", {}, nullptr, true}); }
    std::string helpLocation() { return shelltest::helpPageLocation(helpWindow()); }
    // The source of the page Help Central shows.
    std::string helpText() { return shelltest::helpPageSource(helpWindow()); }
    void closeHelp() {
        if (HWND help = helpWindow()) {
            click(findControl(help, 6024));
            runUntilIdle();
        }
    }

    // A click in the middle of a link of a glyph pane.
    template <class Pane> void clickLink(Pane* pane, const std::string& text) {
        LinkFinder finder;
        pane->getGlyph()->accept(finder);
        shelltest::TextCollector scratch;
        GlyphMgmt::HypertextGlyph* link = finder.withText(text, scratch);
        ASSERT_NE(link, nullptr) << "no link " << text << " in " << textOf(pane->getGlyph());
        HWND window = windowOf(pane);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(IsWindowVisible(window));
        // The link's first word.
        GlyphMgmt::Glyph* word = link->getChildGlyph(0);
        const GraphicsMgmt::Rect r = word->getBounds();
        click(window,
              POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2 - pane->getVerticalScrollPosition()});
        runUntilIdle();
    }

    // The interview's page and its buttons.
    HWND interviewWindow() { return findControl(m_main->m_hWnd, InterviewBrowserId); }
    CHtmlView* interviewView() { return dynamic_cast<CHtmlView*>(CWnd::FromHandle(interviewWindow())); }
    void clickButton(int event) {
        PageDriver page(interviewView()->m_pBrowserApp, [] { runUntilIdle(); });
        browser::ComRef<IHTMLElement> button = page.firstElement([event](IHTMLElement* element) {
            return PageDriver::attribute(element, "type") == "submit" &&
                   PageDriver::attribute(element, "title") == std::to_string(event);
        });
        ASSERT_TRUE(button) << "no button " << event;
        const std::optional<RECT> box = interviewView()->GetPageView()->boxOf(button.get());
        ASSERT_TRUE(box.has_value());
        click(interviewWindow(), POINT{(box->left + box->right) / 2, (box->top + box->bottom) / 2});
        runUntilIdle();
    }
    std::string path() { return federal().getStringProperty("CURRENT_TOPIC_PATH"); }
    void goTo(int topic) {
        model()->goToTopicId(Primitives::MVImmutableTopicIdentifier(topic));
        runUntilIdle();
    }
    void set(const MVImmutableFormIdentifier& form, int field, const std::string& value) {
        federal().setFieldValue(form, MVImmutableIdentifier(field), 1, value, false);
    }
    // A return typed in earlier: a single filer with one W-2.
    void typeInAReturn() {
        set(kInfo, 1, "Pat");
        set(kInfo, 3, "Lee");
        set(kInfo, 7, "123-45-6789");
        set(kInfo, 30, "1");
        set(kW2, 10, "60450");
        set(kW2, 11, "10000");
        set(kW2, 62, "Acme");
        model()->getTaxDataStore().recalc(false, false);
        runUntilIdle();
    }
};

// Forms Central's "Who can I claim as a dependent?" beside Form 1040.
TEST_F(HelpAnswersTest, AFormsQuestionInFormsCentralOpensItsAnswer) {
    typeInAReturn();
    goTo(101); // past the welcome page the return is open for work
    chooseMenu(m_main->m_hWnd, {"Forms", "Open Forms..."});
    runUntilIdle();
    UIMgmt::FormsCentralPresentModel* forms = getFormsCentralPresentModel(m_application.getWindowRegistry());
    ASSERT_NE(forms, nullptr);
    // The form picked in the list: its help links come beside the list.
    CWnd* window = m_application.getWindowRegistry().findWindow(UIBridgeMgmt::FormsCentralWindowId);
    ASSERT_NE(window, nullptr);
    HWND list = findWindow({"", "", "", 200, window->m_hWnd});
    const std::vector<std::string> rows = listBoxState(list).items;
    const auto form1040 = std::find_if(
        rows.begin(), rows.end(), [](const std::string& row) { return row.rfind("Form 1040\t", 0) == 0; });
    ASSERT_NE(form1040, rows.end());
    clickListItem(list, static_cast<int>(form1040 - rows.begin()));
    runUntilIdle();
    UIMgmt::HelpLinksViewport* links = forms->getNavViewport()->getHelpLinks();
    ASSERT_NE(links, nullptr);
    clickLink(links, "Who can I claim as a dependent?");
    ASSERT_NE(helpWindow(), nullptr);
    EXPECT_EQ(helpPageTitle(helpWindow()), "Who can I claim as a dependent?");
    EXPECT_NE(helpText().find("qualifying relative"), std::string::npos) << helpText();
    shoot(helpWindow(), "help-dependents-answer");

    // The form's instructions, a help file of the installation.
    closeHelp(); // it stands over Forms Central
    clickLink(links, "Instructions for Form 1040");
    EXPECT_EQ(helpPageTitle(helpWindow()), "Instructions for Form 1040");
}

// The Error Check window's questions.
TEST_F(HelpAnswersTest, TheErrorChecksQuestionsOpenTheirAnswers) {
    typeInAReturn();
    set(kInfo, 7, "666-12-3456"); // a number no one has
    model()->showErrorCheck(false, false);
    runUntilIdle();
    UIMgmt::ErrorCheckNavViewport* errors = shelltest::errorCheckPane(m_application.getWindowRegistry());
    ASSERT_NE(errors, nullptr);

    clickLink(errors->getHelpLinks(), "Why should I finish my return");
    ASSERT_NE(helpWindow(), nullptr);
    EXPECT_NE(helpText().find("The Final Error Check looks at the return as it is"), std::string::npos)
        << helpText();
    EXPECT_EQ(helpText().find("Visual Help Link Error."), std::string::npos);
    shoot(helpWindow(), "help-errorcheck-question");
    closeHelp(); // it stands over the Error Check window
    clickLink(errors->getHelpLinks(), "How can I review my entire return?");
    EXPECT_NE(helpText().find("Review Your Entries lists every entry"), std::string::npos) << helpText();
}

// Help > Search: "wag", the keyword "Wages", the help topic; Go there opens it.
TEST_F(HelpAnswersTest, SearchingWagGoesToTheWagesPageAndNoMatchSaysSo) {
    answerDialog(
        [](HWND d) {
            type("wag");
            HWND keywords = findControl(d, UIBridgeMgmt::IDC_FIND_KEYWORDS);
            const std::vector<std::string> listed = listBoxState(keywords).items;
            const auto wages = std::find(listed.begin(), listed.end(), "Wages");
            ASSERT_NE(wages, listed.end());
            clickListItem(keywords, static_cast<int>(wages - listed.begin()));
            HWND topics = findControl(d, UIBridgeMgmt::IDC_FIND_TOPICS);
            const std::vector<std::string> found = listBoxState(topics).items;
            const auto help = std::find(found.begin(), found.end(), "Which wages are taxable?");
            ASSERT_NE(help, found.end());
            clickListItem(topics, static_cast<int>(help - found.begin()));
            click(findControl(d, UIBridgeMgmt::IDC_FIND_GO));
        },
        {"#167", ""});
    chooseMenu(m_main->m_hWnd, {"Help", "Search..."});
    runUntilIdle();
    ASSERT_NE(helpWindow(), nullptr) << "Go there opened the help page";
    EXPECT_EQ(helpPageTitle(helpWindow()), "Wages");
    closeHelp();

    // Help only: a phrase whose keywords have no help page, and no page
    // holds as one word, finds nothing, and says so.
    std::vector<std::string> listed;
    bool goThereEnabled = true;
    answerDialog(
        [&](HWND d) {
            HWND category = findControl(d, UIBridgeMgmt::IDC_FIND_CATEGORY);
            SendMessageA(category, CB_SETCURSEL, 1, 0); // Help
            SendMessageA(d, WM_COMMAND, MAKEWPARAM(UIBridgeMgmt::IDC_FIND_CATEGORY, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(category));
            type("student loan");
            listed = listBoxState(findControl(d, UIBridgeMgmt::IDC_FIND_KEYWORDS)).items;
            goThereEnabled = IsWindowEnabled(findControl(d, UIBridgeMgmt::IDC_FIND_GO)) != FALSE;
            click(findControl(d, IDCANCEL));
        },
        {"#167", ""});
    chooseMenu(m_main->m_hWnd, {"Help", "Search..."});
    runUntilIdle();
    EXPECT_EQ(listed, std::vector<std::string>{UIBridgeMgmt::NoKeywordsMatch});
    EXPECT_FALSE(goThereEnabled);
}

// F1 on the W-2 page opens the help about the W-2; Help > Shortcut Keys lists
// the keys the main window has.
TEST_F(HelpAnswersTest, F1OnTheW2PageAndTheShortcutKeys) {
    typeInAReturn();
    goTo(121);
    clickButton(4); // Add a W-2
    ASSERT_EQ(path().rfind("/Federal;1/Income;1/W2List;1/W2;", 0), 0u) << path();
    SetFocus(m_main->m_hWnd);
    pressKey(VK_F1);
    runUntilIdle();
    ASSERT_NE(helpWindow(), nullptr);
    EXPECT_EQ(helpPageTitle(helpWindow()), "Form W-2");
    closeHelp();

    chooseMenu(m_main->m_hWnd, {"Help", "Shortcut Keys"});
    runUntilIdle();
    ASSERT_NE(helpWindow(), nullptr);
    EXPECT_EQ(helpPageTitle(helpWindow()), "Shortcut Keys");
    shoot(helpWindow(), "help-shortcut-keys");

    // The page's keys against the program's accelerator table: every key
    // whose command is on the menu, and no other.
    std::set<int> commands;
    commandsOf(GetMenu(m_main->m_hWnd), commands);
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCE(100), RT_ACCELERATOR);
    ASSERT_NE(found, nullptr);
    const auto* table = static_cast<const ACCEL*>(LockResource(LoadResource(nullptr, found)));
    const std::size_t count = SizeofResource(nullptr, found) / sizeof(ACCEL);
    std::set<std::string> expected;
    for (std::size_t i = 0; i < count; ++i)
        if (commands.count(table[i].cmd) != 0)
            expected.insert(keyName(table[i]));
    EXPECT_GE(expected.size(), 20u);
    const std::string page = helpText();
    std::set<std::string> listed;
    const std::regex key("<td class=\"key\">([^<]*)</td>");
    for (auto match = std::sregex_iterator(page.begin(), page.end(), key); match != std::sregex_iterator();
         ++match)
        listed.insert((*match)[1]);
    EXPECT_EQ(listed, expected);
}

// In form mode the button panel shows the form's help links, and they answer.
TEST_F(HelpAnswersTest, FormModeShowsTheFormsHelpLinks) {
    typeInAReturn();
    goTo(103); // Filing Status, with the taxpayer information below it
    model()->showFormPane();
    runUntilIdle();
    UIMgmt::MainNavigationViewport* main = mainViewport();
    ASSERT_TRUE(main->isFormMode());
    UIMgmt::HelpLinksViewport* links = main->getHelpLinksViewport();
    ASSERT_TRUE(links->isVisible());
    const std::string shown = textOf(links->getGlyph());
    EXPECT_NE(shown.find("Who should be on this worksheet?"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Which filing status should I choose?"), std::string::npos) << shown;
    saveWindowPng(m_main->m_hWnd, std::string(MAVLET_SOURCE_DIR) + "/build/shots/form-mode-help-links.png");
    clickLink(links, "Which filing status should I choose?");
    EXPECT_EQ(helpPageTitle(helpWindow()), "Which filing status should I choose?");
    closeHelp();

    // Back in the interview the pane goes.
    m_main->SendMessage(WM_COMMAND, 6034, 0);
    runUntilIdle();
    EXPECT_FALSE(links->isVisible());
}

// The refund meter's tip: the title, the figures of the tax summary so far,
// and where the details are.
TEST_F(HelpAnswersTest, TheMetersTipShowsItsTitleFiguresAndFooter) {
    typeInAReturn();
    goTo(170);
    UIMgmt::MainNavigationViewport* main = mainViewport();
    MvcMgmt::MvcComponentPtr meter = main->getWithKey(6046);
    ASSERT_FALSE(meter.isNull());
    ASSERT_TRUE(meter->isVisible());
    const GraphicsMgmt::Rect at = meter->getBounds();
    HWND view = m_main->getView()->m_hWnd;
    moveMouse(view, POINT{at.left + 20, at.top + 10});
    advanceClock(BubbleHelp::RestDelay);
    runUntilIdle();
    BubbleHelp* tip = BubbleHelp::getCurrent();
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(IsWindowVisible(tip->m_hWnd));
    const auto journal = journalWindow(tip->m_hWnd);
    InvalidateRect(tip->m_hWnd, nullptr, TRUE);
    UpdateWindow(tip->m_hWnd);
    const std::string drawn = journal->dump();
    EXPECT_NE(drawn.find("Federal Computed Taxes, so far"), std::string::npos) << drawn;
    EXPECT_NE(drawn.find("For details click Refund/Owe Meter"), std::string::npos) << drawn;
    EXPECT_NE(drawn.find("60,450"), std::string::npos) << "the wages of the summary: " << drawn;
    RECT tipRect{};
    GetWindowRect(tip->m_hWnd, &tipRect);
    EXPECT_GT(tipRect.right - tipRect.left, 100) << "the tip is measured";
    EXPECT_GT(tipRect.bottom - tipRect.top, 40);
    shoot(tip->m_hWnd, "meter-tip");
}

// Check for Savings: the interview's own audit lists its tips in the error
// pane over the page; a tip's button goes to its line in form mode.
TEST_F(HelpAnswersTest, TheSavingsCheckListsItsTipsAndEachGoesToItsLine) {
    typeInAReturn();
    goTo(185);
    ASSERT_EQ(path(), "/Federal;1/Finish;1/TaxSavings;1#");
    UIMgmt::MainNavigationViewport* main = mainViewport();
    UIMgmt::ErrorCheckViewport* pane = main->getErrorCheckViewport();
    ASSERT_NE(pane, nullptr);
    EXPECT_FALSE(pane->isVisible());
    clickButton(118);
    ASSERT_TRUE(pane->isVisible()) << "the savings list floats over the page";
    const std::string listed = textOf(pane->getGlyph());
    EXPECT_NE(listed.find("long-distance telephone service"), std::string::npos) << listed;
    EXPECT_NE(listed.find("traditional IRA"), std::string::npos) << listed;
    saveWindowPng(m_main->m_hWnd, std::string(MAVLET_SOURCE_DIR) + "/build/shots/savings-list.png");

    // The first tip's button (the IRA deduction): line 32 of Form 1040, in the form alone.
    ButtonCollector collector;
    pane->getGlyph()->accept(collector);
    ASSERT_FALSE(collector.buttons.empty());
    const GraphicsMgmt::Rect button = collector.buttons.front()->getBounds();
    click(windowOf(pane), POINT{(button.left + button.right) / 2,
                                (button.top + button.bottom) / 2 - pane->getVerticalScrollPosition()});
    runUntilIdle();
    EXPECT_TRUE(main->isFormMode());
    EXPECT_EQ(main->getDisplayedForm().getID().getImmutableID(), 1);
    UIMgmt::FormViewport* form = main->getFormViewport();
    ASSERT_NE(form->getCurrentField(), nullptr);
    EXPECT_EQ(form->getCurrentField()->getID().getImmutableID(), 2320);

    // Back to the interview and on: the list stays with its page.
    m_main->SendMessage(WM_COMMAND, 6034, 0);
    runUntilIdle();
    goTo(183);
    EXPECT_FALSE(pane->isVisible());
}

// Jump To Related from a line of a form in Forms Central goes to the line it
// comes from.
TEST_F(HelpAnswersTest, JumpToRelatedWorksInFormsCentral) {
    typeInAReturn();
    goTo(170);
    chooseMenu(m_main->m_hWnd, {"Forms", "Open Forms..."});
    runUntilIdle();
    UIMgmt::FormsCentralPresentModel* forms = getFormsCentralPresentModel(m_application.getWindowRegistry());
    ASSERT_NE(forms, nullptr);
    forms->openForm(federal(), federal().getTaxFormDescriptor(kForm1040), 1);
    runUntilIdle();
    UIMgmt::FormViewport* pane = forms->getNavViewport()->getFormViewport();
    const DataMgmt::FormFieldHandle wages =
        federal().getTaxForm(kForm1040, 1).getFormField(MVImmutableIdentifier(2070));
    pane->showField(&wages);
    runUntilIdle();
    std::vector<std::string> listed;
    shelltest::goToFirstRelatedEntry(listed);
    // The field's context menu sends the command to the window.
    CWnd* frame = m_application.getWindowRegistry().findWindow(UIBridgeMgmt::FormsCentralWindowId);
    ASSERT_NE(frame, nullptr);
    frame->SendMessage(WM_COMMAND, 1184, 0);
    runUntilIdle();
    EXPECT_EQ(pendingAnswers(), 0u) << "the related entries were listed";
    EXPECT_EQ(listed, (std::vector<std::string>{"COMES FROM W-2, line 1", "GOES TO Form 1040, line 22"}));
    EXPECT_EQ(pane->getForm().getID().getImmutableID(), 52) << "the W-2 is shown in Forms Central";
}

} // namespace
