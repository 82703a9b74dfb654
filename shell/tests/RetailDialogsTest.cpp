// The program's dialogs on the running program, as a person uses them: each
// opened from its menu command, filled in by typing and clicking, and its
// effect seen in the return or the settings; Cancel changes nothing, and
// bad input is refused with the box's message.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "RunningProgramSupport.h"
#include "TestPeers.h"
#include "autosave/AutoSave.h"
#include "core/mvc/MvcObserver.h"
#include "datatier/cmd/FormCopyCmds.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/io/FileName.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/persistence/ReturnFile.h"
#include "datatier/persistence/ReturnFileSettings.h"
#include "formpane/FormViewport.h"
#include "glyphs/kinds/FormFieldGlyph.h"
#include "glyphs/layout/FindGlyphVisitor.h"
#include "mainwindow/MavletPresentationModel.h"
#include "mainwindow/NavigationViewport.h"
#include "online/internet/InternetConnection.h"
#include "platform/testdriver/Clock.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/GdiDriver.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/Menus.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/Printing.h"
#include "platform/testdriver/WindowSession.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "screens/formscentral/FormsCentralNavViewport.h"
#include "screens/formscentral/FormsCentralPresentModel.h"
#include "shell/BubbleHelp.h"
#include "shell/FormsCentralFrame.h"
#include "shell/MavletRetailWin.h"
#include "shell/NavigationFrame.h"
#include "toolkit/tests/controls/ControlsTestSupport.h"
#include "uibridge/DataUIRetailBridgeImp.h"
#include "uibridge/UserInterfaceHandle.h"
#include "uibridge/dialogs/AutoSaveDialog.h"
#include "uibridge/dialogs/DialogTemplates.h"
#include "uibridge/dialogs/DirectCarryDialog.h"
#include "uibridge/dialogs/FieldEditDialog.h"
#include "uibridge/dialogs/FormListDialogs.h"
#include "uibridge/dialogs/PrintReturnDialog.h"
#include "uibridge/dialogs/RapidFindDialog.h"
#include "uibridge/dialogs/ShoeboxDialog.h"
#include "uibridge/dialogs/WinProxySettingsDialog.h"

namespace {

using namespace testdriver;

class RetailDialogsTest : public shelltest::RunningProgramTest {
protected:
    void SetUp() override {
        // Past the home page the return is open for work: the Federal tab.
        ASSERT_NO_FATAL_FAILURE(startOnFederalReturn());
    }
    void TearDown() override {
        // Forms Central is closed as a person closes it: the form, then the window.
        if (HWND formsCentral = findWindow({"Forms Central 2006", "", "", {}, nullptr, true})) {
            for (int button : {6034, 6024})
                if (HWND close = findWindow({"", "", "", button, formsCentral, false, true});
                    close != nullptr && IsWindowVisible(close))
                    click(close);
        }
        closeProgram();
    }

    DataMgmt::MavletConfiguration& settings() { return DataMgmt::MavletConfiguration::getInstance(); }

    // Chooses the menu command and hands the dialog it opens to `actions`.
    void withDialog(const std::vector<std::string>& menu, const std::string& templateName,
                    std::function<void(HWND)> actions) {
        answerDialog(std::move(actions), {templateName});
        chooseMenu(m_main->m_hWnd, menu);
        EXPECT_EQ(pendingAnswers(), 0u) << "the command opened no dialog " << templateName;
    }
    static HWND item(HWND dialog, int id) { return findControl(dialog, id); }
    // Replaces what an edit box (or an editable combo box) holds, as typed.
    static void setText(HWND dialog, int id, const std::string& text) {
        HWND edit = item(dialog, id);
        if (inspect(edit).className == "ComboBox")
            edit = comboBoxState(edit).edit;
        click(edit);
        pressKey(VK_HOME);
        pressKey(VK_END, Shift);
        pressKey(VK_DELETE);
        type(text);
    }
};

// ---------------------------------------------------------------- AutoSave

TEST_F(RetailDialogsTest, AutoSaveIntervalIsShownAndSetFromTheFileMenu) {
    struct Case {
        const char* what;
        int storedBefore;
        std::function<void(HWND)> fill;
        int expected;
    };
    const Case cases[] = {
        {"off: box checked, 10 shown; unchecking turns it on at 10", -1,
         [](HWND d) {
             EXPECT_EQ(buttonCheck(item(d, UIBridgeMgmt::IDC_AUTOSAVE_DISABLE)),
                       static_cast<UINT>(BST_CHECKED));
             EXPECT_EQ(comboBoxState(item(d, UIBridgeMgmt::IDC_AUTOSAVE_MINUTES)).text, "10");
             EXPECT_EQ(comboBoxState(item(d, UIBridgeMgmt::IDC_AUTOSAVE_MINUTES)).items.size(), 15u);
             click(item(d, UIBridgeMgmt::IDC_AUTOSAVE_DISABLE));
             click(item(d, IDOK));
         },
         10},
        {"5 minutes, 12 chosen from the list", 5,
         [](HWND d) {
             EXPECT_EQ(comboBoxState(item(d, UIBridgeMgmt::IDC_AUTOSAVE_MINUTES)).text, "5");
             chooseComboItem(item(d, UIBridgeMgmt::IDC_AUTOSAVE_MINUTES), 11);
             click(item(d, IDOK));
         },
         12},
        {"7 minutes typed", 5,
         [](HWND d) {
             setText(d, UIBridgeMgmt::IDC_AUTOSAVE_MINUTES, "7");
             click(item(d, IDOK));
         },
         7},
        {"disabled, whatever the box shows", 5,
         [](HWND d) {
             click(item(d, UIBridgeMgmt::IDC_AUTOSAVE_DISABLE));
             click(item(d, IDOK));
         },
         -1},
        {"Cancel keeps the interval", 5,
         [](HWND d) {
             chooseComboItem(item(d, UIBridgeMgmt::IDC_AUTOSAVE_MINUTES), 11);
             click(item(d, UIBridgeMgmt::IDC_AUTOSAVE_DISABLE));
             click(item(d, IDCANCEL));
         },
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AutoSave::setInterval(c.storedBefore);
        withDialog({"File", "AutoSave..."}, "#180", c.fill);
        EXPECT_EQ(AutoSave::getInterval(), c.expected);
        EXPECT_EQ(storedSetting("ui_prop_autosave_cycle"), std::to_string(c.expected));
    }
}

TEST_F(RetailDialogsTest, AutoSaveRefusesWhatIsNotAWholeNumberOfMinutesFromOneToFifteen) {
    struct Case {
        const char* typed;
        const char* message;
    };
    const Case cases[] = {{"ten", "Please enter an integer."},
                          {"4.5", "Please enter an integer."},
                          {"0", "Please enter an integer between 1 and 15."},
                          {"99", "Please enter an integer between 1 and 15."}};
    AutoSave::setInterval(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        withDialog({"File", "AutoSave..."}, "#180", [&](HWND d) {
            setText(d, UIBridgeMgmt::IDC_AUTOSAVE_MINUTES, c.typed);
            answerMessageBox(IDOK, {c.message});
            click(item(d, IDOK));
            EXPECT_TRUE(IsWindow(d)) << "the dialog stays open";
            EXPECT_EQ(focusWindow(), comboBoxState(item(d, UIBridgeMgmt::IDC_AUTOSAVE_MINUTES)).edit);
            shoot(d, "autosave-dialog");
            click(item(d, IDCANCEL));
        });
        EXPECT_EQ(AutoSave::getInterval(), 5);
    }
}

// ---------------------------------------------------------------- proxies

using namespace UIBridgeMgmt;

std::vector<std::string> ownProxies() {
    std::vector<std::string> four(4);
    DataMgmt::MavletConfiguration::getInstance().getMavletProxies(four[0], four[1], four[2], four[3]);
    return four;
}

TEST_F(RetailDialogsTest, ProxyChoicesAreStoredForTheOnlineServicesAndCancelStoresNothing) {
    struct Case {
        const char* what;
        std::function<void(HWND)> fill;
        std::string mode;
        std::vector<std::string> proxies;
    };
    const Case cases[] = {
        {"own proxies, ports defaulted",
         [](HWND d) {
             click(item(d, IDC_PROXY_OWN));
             setText(d, IDC_OWN_HTTP_ADDRESS, "proxy.example.com");
             setText(d, IDC_OWN_HTTPS_ADDRESS, "secure.example.com");
             click(item(d, IDOK));
         },
         "mavlet",
         {"proxy.example.com", "80", "secure.example.com", "443"}},
        {"only an HTTPS proxy is enough",
         [](HWND d) {
             click(item(d, IDC_PROXY_OWN));
             setText(d, IDC_OWN_HTTP_ADDRESS, "");
             setText(d, IDC_OWN_HTTP_PORT, "");
             setText(d, IDC_OWN_HTTPS_ADDRESS, "10.0.0.7");
             setText(d, IDC_OWN_HTTPS_PORT, "");
             click(item(d, IDOK));
         },
         "mavlet",
         {"", "", "10.0.0.7", "443"}},
        {"no proxy keeps the own list as typed",
         [](HWND d) {
             EXPECT_EQ(buttonCheck(item(d, IDC_PROXY_OWN)), static_cast<UINT>(BST_CHECKED));
             EXPECT_EQ(editState(item(d, IDC_OWN_HTTPS_ADDRESS)).text, "10.0.0.7");
             setText(d, IDC_OWN_HTTP_ADDRESS, "kept.example.com");
             setText(d, IDC_OWN_HTTP_PORT, "3128");
             click(item(d, IDC_PROXY_NONE));
             click(item(d, IDOK));
         },
         "none",
         {"kept.example.com", "3128", "10.0.0.7", "443"}},
        {"the system's settings",
         [](HWND d) {
             click(item(d, IDC_PROXY_SYSTEM));
             click(item(d, IDOK));
         },
         "system",
         {"kept.example.com", "3128", "10.0.0.7", "443"}},
        {"Cancel stores nothing",
         [](HWND d) {
             click(item(d, IDC_PROXY_OWN));
             setText(d, IDC_OWN_HTTP_ADDRESS, "other.example.com");
             click(item(d, IDCANCEL));
         },
         "system",
         {"kept.example.com", "3128", "10.0.0.7", "443"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        withDialog({"Tools", "Proxy Settings..."}, "#171", c.fill);
        EXPECT_EQ(storedSetting("ui_prop_which_proxy"), c.mode);
        EXPECT_EQ(ownProxies(), c.proxies);
    }
}

TEST_F(RetailDialogsTest, ProxyDialogRefusesBadEntriesWithTheirMessages) {
    struct Case {
        const char* what;
        int id;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"both addresses empty", IDC_OWN_HTTP_ADDRESS, "",
         "If you choose the proxies from Mavlet settings you must configure those proxy settings"},
        {"letters in a port", IDC_OWN_HTTP_PORT, "80a", "The proxy port must be a number from 1 to 65535."},
        {"a port out of range", IDC_OWN_HTTPS_PORT, "70000",
         "The proxy port must be a number from 1 to 65535."},
        {"an address with a path", IDC_OWN_HTTP_ADDRESS, "host/x",
         "The proxy address must be a host name or an IP address."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        withDialog({"Tools", "Proxy Settings..."}, "#171", [&](HWND d) {
            click(item(d, IDC_PROXY_OWN));
            setText(d, IDC_OWN_HTTP_ADDRESS, "proxy.example.com");
            setText(d, c.id, c.typed);
            answerMessageBox(IDOK, {c.message});
            click(item(d, IDOK));
            EXPECT_TRUE(IsWindow(d)) << "the dialog stays open";
            EXPECT_EQ(focusWindow(), item(d, c.id));
            shoot(d, "proxy-dialog");
            click(item(d, IDCANCEL));
        });
        EXPECT_EQ(storedSetting("ui_prop_which_proxy"), "");
    }
    // The boxes take no more than a host name or a port can be long.
    withDialog({"Tools", "Proxy Settings..."}, "#171", [&](HWND d) {
        setText(d, IDC_OWN_HTTP_ADDRESS, std::string(300, 'a'));
        setText(d, IDC_OWN_HTTPS_PORT, "1234567");
        EXPECT_EQ(editState(item(d, IDC_OWN_HTTP_ADDRESS)).text.size(), 255u);
        EXPECT_EQ(editState(item(d, IDC_OWN_HTTPS_PORT)).text, "12345");
        click(item(d, IDCANCEL));
    });
}

TEST_F(RetailDialogsTest, ALaterRequestGoesThroughTheProxyChosenInTheDialog) {
    onlinetest::TempFolder site;
    site.write("report.txt", "the report");
    onlinetest::Nginx nginx(site.path());
    onlinetest::TinyProxy proxy;
    withDialog({"Tools", "Proxy Settings..."}, "#171", [&](HWND d) {
        click(item(d, IDC_PROXY_OWN));
        setText(d, IDC_OWN_HTTP_ADDRESS, "127.0.0.1");
        setText(d, IDC_OWN_HTTP_PORT, std::to_string(proxy.port()));
        setText(d, IDC_OWN_HTTPS_ADDRESS, "127.0.0.1");
        setText(d, IDC_OWN_HTTPS_PORT, std::to_string(proxy.port()));
        click(item(d, IDOK));
    });
    InternetMgmt::InternetConnectionPtr connection = InternetMgmt::createInternetConnection();
    connection->setTimeout(10);
    IOMgmt::FileNamePtr target(new IOMgmt::FileName("C:\\downloaded.txt"));
    std::int16_t status = 0;
    const std::string address = "http://localhost:" + std::to_string(nginx.httpPort()) + "/report.txt";
    EXPECT_TRUE(connection->getToFile(target, address, &status)) << connection->getError(-1);
    EXPECT_EQ(status, 200);
    EXPECT_TRUE(proxy.logShows(std::to_string(nginx.httpPort()))) << proxy.log();
}

// ---------------------------------------------------------------- search

std::vector<std::string> listed(HWND dialog, int id) {
    return listBoxState(findControl(dialog, id)).items;
}

int rowOf(HWND list, const std::string& text) {
    const ListBoxState state = listBoxState(list);
    for (std::size_t i = 0; i < state.items.size(); ++i)
        if (state.items[i] == text)
            return static_cast<int>(i);
    ADD_FAILURE() << "no line " << text;
    return 0;
}

TEST_F(RetailDialogsTest, SearchingWagListsTheWageKeywordsAndTopicsAndGoesToTheFormLineChosen) {
    withDialog({"Help", "Search..."}, "#167", [](HWND d) {
        EXPECT_EQ(comboBoxState(item(d, IDC_FIND_CATEGORY)).items,
                  (std::vector<std::string>{"All Content", "Help", "Interviews", "Forms"}));
        EXPECT_EQ(focusWindow(), item(d, IDC_FIND_TEXT));
        type("wag");
        // The keywords of the search file, and "Wage", a word of the help pages.
        EXPECT_EQ(listed(d, IDC_FIND_KEYWORDS),
                  (std::vector<std::string>{"Wage", "Wage and Tax Statement", "Wages", "Wages, Medicare",
                                            "Wages, Social Security", "Wages, state"}));
        EXPECT_EQ(listBoxState(item(d, IDC_FIND_KEYWORDS)).selection, 0);
        clickListItem(item(d, IDC_FIND_KEYWORDS), rowOf(item(d, IDC_FIND_KEYWORDS), "Wages"));
        // The file's topics, and the help pages that hold the word by their titles.
        EXPECT_EQ(listed(d, IDC_FIND_TOPICS),
                  (std::vector<std::string>{"Form 1040, Line 7", "Form 1040, Line 7 - Wages, salaries, tips",
                                            "Form W-2", "Instructions for Form 1040",
                                            "Instructions for Schedule SE", "Other Income", "Searching",
                                            "Tax and Financial Planning Library", "The Tax Summary",
                                            "W-2, Box 1 - Wages, tips, other compensation",
                                            "Wages and Salaries (Interview)", "Which wages are taxable?"}));
        shoot(d, "search-dialog");
        clickListItem(item(d, IDC_FIND_TOPICS),
                      rowOf(item(d, IDC_FIND_TOPICS), "W-2, Box 1 - Wages, tips, other compensation"));
        click(item(d, IDC_FIND_GO));
    });
    UIMgmt::FormsCentralPresentModel* forms = getFormsCentralPresentModel(m_application.getWindowRegistry());
    ASSERT_NE(forms, nullptr) << "Forms Central opened";
    UIMgmt::FormViewport* pane = forms->getNavViewport()->getFormViewport();
    EXPECT_EQ(pane->getForm().getID().getImmutableID(), 52);
    ASSERT_NE(pane->getCurrentField(), nullptr);
    EXPECT_EQ(pane->getCurrentField()->getID().getImmutableID(), 10);
}

TEST_F(RetailDialogsTest, SearchCategoryNoMatchCloseAndTheInterviewTopic) {
    withDialog({"Help", "Search..."}, "#167", [](HWND d) {
        type("zzz");
        EXPECT_EQ(listed(d, IDC_FIND_KEYWORDS), std::vector<std::string>{NoKeywordsMatch});
        EXPECT_TRUE(listed(d, IDC_FIND_TOPICS).empty());
        EXPECT_FALSE(IsWindowEnabled(item(d, IDC_FIND_GO)));
        pressKey(VK_RETURN);
        EXPECT_TRUE(IsWindow(d)) << "Enter does nothing while Go there is grey";
        click(item(d, IDCANCEL));
    });
    EXPECT_EQ(getFormsCentralPresentModel(m_application.getWindowRegistry()), nullptr);

    withDialog({"Help", "Search..."}, "#167", [](HWND d) {
        chooseComboItem(item(d, IDC_FIND_CATEGORY), 2); // Interviews
        setText(d, IDC_FIND_TEXT, "w");
        EXPECT_EQ(listed(d, IDC_FIND_KEYWORDS),
                  (std::vector<std::string>{"W-2", "Wage and Tax Statement", "Wages", "Withholding"}))
            << "only keywords with an interview topic";
        clickListItem(item(d, IDC_FIND_KEYWORDS), rowOf(item(d, IDC_FIND_KEYWORDS), "Wages"));
        EXPECT_EQ(listed(d, IDC_FIND_TOPICS), std::vector<std::string>{"Wages and Salaries (Interview)"});
        doubleClickListItem(item(d, IDC_FIND_TOPICS), 0);
    });
    UIMgmt::NavigationViewport* navigation = model()->getNavigationViewport();
    ASSERT_NE(navigation, nullptr);
    EXPECT_EQ(navigation->getCurrentTopic().getName(), "W2List");
}

TEST(SearchTopicTitles, TheParenthesisRuleLeavesOutEmptyAndReversedParentheses) {
    const std::pair<const char*, bool> cases[] = {{"Wages", true},        {"Wages (Interview)", true},
                                                  {"Wages ()", false},    {"Wages ) and (", false},
                                                  {"(a) then (b)", true}, {"a(b)", true},
                                                  {")", false},           {"()", false}};
    for (const auto& [title, passes] : cases)
        EXPECT_EQ(passesParenthesisRule(title), passes) << title;
}

// ---------------------------------------------------------------- shoebox

// The jumps to a field the data tier asks the windows for, as "form.field".
class JumpsHeard : public MvcMgmt::MvcObserver {
public:
    JumpsHeard() { DataMgmt::TaxDataMgrHandle::getInstance().attach(this, message()); }
    ~JumpsHeard() override { DataMgmt::TaxDataMgrHandle::getInstance().detach(this, message()); }
    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr& heard) override {
        if (auto* jump = dynamic_cast<CmdMgmt::JumpToFieldCmd*>(heard.get()))
            fields.push_back(std::to_string(jump->jumpToFieldDesc().getFormID().getImmutableID()) + "." +
                             std::to_string(jump->jumpToFieldDesc().getID().getImmutableID()));
    }
    std::vector<std::string> fields;

private:
    static MvcMgmt::MvcMessagePtr message() { return MvcMgmt::MvcMessagePtr(new MvcMgmt::MvcMessage(1185)); }
};

TEST_F(RetailDialogsTest, TheShoeboxWalksItsColumnsAndGoesToTheLineFound) {
    JumpsHeard jumps;
    withDialog({"Tools", "Shoebox..."}, "#173", [](HWND d) {
        EXPECT_EQ(listBoxState(item(d, IDC_SHOEBOX_FROM)).items,
                  (std::vector<std::string>{"Your Employer", "Your Bank", "The Government",
                                            "Your Pension Plan", "A Charity", "Your Doctor or Hospital"}));
        EXPECT_EQ(listBoxState(item(d, IDC_SHOEBOX_FOR)).selection, 0);
        EXPECT_EQ(listBoxState(item(d, IDC_SHOEBOX_TO)).items[0], "Wages, tips, other compensation");
        EXPECT_EQ(inspect(item(d, IDC_SHOEBOX_TARGET)).text, "Enter this item on W-2, line 1");
        // Another sender refills the two columns after it from their first entries.
        clickListItem(item(d, IDC_SHOEBOX_FROM), 1);
        EXPECT_EQ(listBoxState(item(d, IDC_SHOEBOX_FOR)).items,
                  (std::vector<std::string>{"Interest (1099-INT)", "Dividends (1099-DIV)",
                                            "Mortgage interest (1098)"}));
        EXPECT_EQ(listBoxState(item(d, IDC_SHOEBOX_TO)).items,
                  (std::vector<std::string>{"Interest income", "Tax-exempt interest"}));
        // An entry without children leaves the last column empty; the line is its own.
        clickListItem(item(d, IDC_SHOEBOX_FOR), 2);
        EXPECT_TRUE(listBoxState(item(d, IDC_SHOEBOX_TO)).items.empty());
        EXPECT_EQ(inspect(item(d, IDC_SHOEBOX_TARGET)).text, "Enter this item on Schedule A, line 10");
        clickListItem(item(d, IDC_SHOEBOX_FOR), 0);
        clickListItem(item(d, IDC_SHOEBOX_TO), 1);
        EXPECT_EQ(inspect(item(d, IDC_SHOEBOX_TARGET)).text, "Enter this item on Form 1040, line 8b");
        shoot(d, "shoebox-dialog");
        click(item(d, IDOK));
    });
    // The jump to the line reaches the windows.
    ASSERT_EQ(jumps.fields.size(), 1u);
    EXPECT_EQ(jumps.fields[0], "1.2082");
}

// ---------------------------------------------------------------- field editing

const Primitives::MVImmutableFormIdentifier kW2Form(52, false);
const Primitives::MVImmutableFormIdentifier k1040Form(1, false);

class FieldEditTest : public RetailDialogsTest {
protected:
    // A form line reached the way a person finds it: the search's topic.
    void goToLine(const std::string& keyword, const std::string& topic) {
        withDialog({"Help", "Search..."}, "#167", [&](HWND d) {
            type(keyword);
            clickListItem(item(d, IDC_FIND_KEYWORDS), rowOf(item(d, IDC_FIND_KEYWORDS), keyword));
            clickListItem(item(d, IDC_FIND_TOPICS), rowOf(item(d, IDC_FIND_TOPICS), topic));
            click(item(d, IDC_FIND_GO));
        });
    }
    UIMgmt::FormViewport* pane() {
        UIMgmt::FormsCentralPresentModel* forms =
            getFormsCentralPresentModel(m_application.getWindowRegistry());
        return forms == nullptr ? nullptr : forms->getNavViewport()->getFormViewport();
    }
    // Right-clicks the line on the form and chooses the command of the
    // "Field" pop-up; the dialog it opens goes to `actions`.
    void chooseFromField(int fieldId, UINT command, std::function<void(HWND)> actions) {
        HWND paneWindow = nullptr;
        POINT middle{};
        ASSERT_NO_FATAL_FAILURE(showLine(fieldId, paneWindow, middle));
        answerPopupMenu(command);
        answerDialog(std::move(actions), {"#143"});
        click(paneWindow, middle, MouseButton::Right);
        EXPECT_EQ(pendingAnswers(), 0u);
    }
    // Brings the line on the form into view, as a person scrolls to it: its
    // middle in the pane's window.
    void showLine(int fieldId, HWND& paneWindow, POINT& point) {
        UIMgmt::FormViewport* form = pane();
        ASSERT_NE(form, nullptr);
        GlyphMgmt::FindFormFieldGlyphVisitor finder(
            form->getForm().getFormField(Primitives::MVImmutableIdentifier(fieldId)), nullptr);
        form->getPage()->accept(finder);
        auto* glyph = dynamic_cast<GlyphMgmt::FormFieldGlyph*>(finder.getFoundGlyph());
        ASSERT_NE(glyph, nullptr);
        const GraphicsMgmt::Rect b = glyph->getBounds();
        paneWindow = controlstest::windowOf(*form);
        RECT client{};
        GetClientRect(paneWindow, &client);
        auto middle = [&] {
            return POINT{(b.left + b.right) / 2 - form->getHorizontalScrollPosition(),
                         (b.top + b.bottom) / 2 - form->getVerticalScrollPosition()};
        };
        auto inside = [&](POINT p) {
            return p.x >= client.left && p.x < client.right && p.y >= client.top && p.y < client.bottom;
        };
        // With its scroll bars, as a person brings a line into view.
        if (!inside(middle())) {
            if (middle().y < client.top || middle().y >= client.bottom)
                scrollTo(paneWindow, SB_VERT, std::max(0, b.top - 20));
            if (middle().x < client.left || middle().x >= client.right)
                scrollTo(paneWindow, SB_HORZ, std::max(0, b.right + 20 - client.right));
            GetClientRect(paneWindow, &client);
        }
        ASSERT_TRUE(inside(middle())) << "the line shows in the pane";
        point = middle();
    }
    DataMgmt::FormFieldHandle field(const Primitives::MVImmutableFormIdentifier& form, int id) {
        DataMgmt::TaxDataStoreHandle store = model()->getTaxDataStore();
        return store.getTaxReturn(DataMgmt::kFederalReturn)
            .getTaxForm(form, 1)
            .getFormField(Primitives::MVImmutableIdentifier(id));
    }
    std::string value(const Primitives::MVImmutableFormIdentifier& form, int id) {
        DataMgmt::TaxDataStoreHandle store = model()->getTaxDataStore();
        return store.getTaxReturn(DataMgmt::kFederalReturn)
            .getFieldAsString(form, 1, Primitives::MVImmutableIdentifier(id));
    }
    static HWND grid(HWND d) { return findControl(d, UIBridgeMgmt::IDC_ITEMIZE_GRID); }
    static HWND editor(HWND d) { return findControl(d, UIBridgeMgmt::IDC_CELL_EDITOR); }
    // The grid's rows with text or an amount: "description|cents".
    static std::vector<std::string> rows(HWND d) {
        const ListBoxState state = listBoxState(grid(d));
        std::vector<std::string> shown;
        for (std::size_t i = 0; i < state.items.size(); ++i)
            if (!state.items[i].empty() || state.data[i] != 0)
                shown.push_back(
                    state.items[i] + "|" +
                    std::to_string(static_cast<std::int32_t>(static_cast<std::intptr_t>(state.data[i]))));
        return shown;
    }
    // Clicks where the grid is, on the page (the grid is disabled until a list is started).
    static void clickDisabledGrid(HWND d) {
        HWND list = grid(d);
        HWND page = GetParent(list);
        RECT r{};
        GetWindowRect(list, &r);
        POINT inside{r.left + 20, r.top + 5};
        ScreenToClient(page, &inside);
        click(page, inside);
    }
};

TEST_F(FieldEditTest, TheMiniSpreadsheetTakesTypedRowsAndCarriesItsTotalToTheFormLine) {
    goToLine("Wages", "W-2, Box 1 - Wages, tips, other compensation");
    chooseFromField(10, 1164, [](HWND d) {
        EXPECT_EQ(inspect(d).text, "1");
        EXPECT_EQ(inspect(findControl(d, IDOK)).text, "OK");
        EXPECT_FALSE(IsWindowEnabled(grid(d)));
        clickDisabledGrid(d);
        ASSERT_TRUE(IsWindowEnabled(grid(d)));
        EXPECT_EQ(focusWindow(), editor(d)) << "the first cell is edited";
        type("Acme");
        pressKey(VK_TAB);
        type("1234567.891");
        pressKey(VK_RETURN);
        EXPECT_EQ(listBoxState(grid(d)).selection, 1);
        type("Beta");
        pressKey(VK_TAB);
        type("abc");
        answerMessageBox(IDOK, {"This field must be numeric!"});
        pressKey(VK_TAB);
        EXPECT_EQ(focusWindow(), editor(d)) << "a refused amount keeps the cell";
        type("-1234");
        pressKey(VK_TAB);
        type("Gamma");
        pressKey(VK_TAB);
        type("2000000.01");
        answerMessageBox(IDOK, {"This number is too large!"});
        pressKey(VK_TAB);
        type("1,000");
        pressKey(VK_TAB);
        EXPECT_EQ(rows(d), (std::vector<std::string>{"Acme|123456789", "Beta|-123400", "Gamma|100000"}));
        EXPECT_EQ(inspect(findControl(d, UIBridgeMgmt::IDC_ITEMIZE_TOTAL)).text, "1,234,333.89");

        // Arrows: up two rows to Beta's description, then Right and Left.
        pressKey(VK_UP);
        pressKey(VK_UP);
        EXPECT_EQ(listBoxState(grid(d)).selection, 1);
        // Beta's row is deleted by emptying it.
        pressKey(VK_DELETE);
        pressKey(VK_TAB);
        type("0");
        pressKey(VK_TAB);
        EXPECT_EQ(rows(d), (std::vector<std::string>{"Acme|123456789", "Gamma|100000"}));
        saveWindowPng(d, std::string(MAVLET_SOURCE_DIR) + "/build/shots/itemized-list.png");
        click(findControl(d, IDOK));
    });
    // The pop-up showed what applies to an entry the user types: no override.
    ASSERT_FALSE(popupMenus().empty());
    for (const MenuItem& entry : popupMenus().back().items) {
        if (entry.id == 1175)
            EXPECT_TRUE(entry.grayed) << "Override... on a user entry";
        if (entry.id == 1164)
            EXPECT_FALSE(entry.grayed) << "Add Itemized List...";
    }
    const DataMgmt::FormFieldHandle wages = field(kW2Form, 10);
    EXPECT_TRUE(wages.isItemized());
    EXPECT_TRUE(wages.getItemizedListCarriedToForm());
    ASSERT_EQ(wages.getItemizedList().size(), 2u);
    EXPECT_EQ(wages.getItemizedList()[0].getTitle(), "Acme");
    EXPECT_EQ(wages.getItemizedList()[1].getValue(), 100000);
    EXPECT_EQ(*wages.getData(false), "1,235,568") << "the form shows whole dollars";
    EXPECT_EQ(value(k1040Form, 2070), value(kW2Form, 10)) << "the wages reach the 1040";

    // Opened again, the list is there; Cancel keeps it as it was.
    chooseFromField(10, 1194, [](HWND d) {
        EXPECT_EQ(rows(d), (std::vector<std::string>{"Acme|123456789", "Gamma|100000"}));
        click(findControl(d, UIBridgeMgmt::IDC_ITEMIZE_CLEAR));
        EXPECT_TRUE(rows(d).empty());
        click(findControl(d, IDCANCEL));
    });
    EXPECT_EQ(field(kW2Form, 10).getItemizedList().size(), 2u);
}

// OK while an amount is still being typed in a cell: the amount is taken
// as leaving the cell would take it, and one that is refused keeps the
// dialog open on the cell.
TEST_F(FieldEditTest, OkTakesTheAmountStillBeingTypedAndRefusesABadOne) {
    goToLine("Wages", "W-2, Box 1 - Wages, tips, other compensation");
    chooseFromField(10, 1164, [](HWND d) {
        clickDisabledGrid(d);
        ASSERT_EQ(focusWindow(), editor(d));
        type("Acme");
        pressKey(VK_TAB);
        type("1500");
        pressKey(VK_TAB);
        type("Beta");
        pressKey(VK_TAB);
        type("12x");
        answerMessageBox(IDOK, {"This field must be numeric!"});
        click(findControl(d, IDOK));
        EXPECT_EQ(pendingAnswers(), 0u) << "the refused amount was said";
        ASSERT_TRUE(IsWindow(d)) << "the dialog stays open on the cell";
        EXPECT_EQ(focusWindow(), editor(d));
        EXPECT_EQ(rows(d), (std::vector<std::string>{"Acme|150000", "Beta|0"}));
        type("250.75");
        click(findControl(d, IDOK));
    });
    const DataMgmt::FormFieldHandle wages = field(kW2Form, 10);
    ASSERT_EQ(wages.getItemizedList().size(), 2u);
    EXPECT_EQ(wages.getItemizedList()[1].getTitle(), "Beta");
    EXPECT_EQ(wages.getItemizedList()[1].getValue(), 25075) << "the amount typed last is in the list";
    EXPECT_EQ(*wages.getData(false), "1,751") << "and in the total carried to the form";
}

TEST_F(FieldEditTest, AnOverrideIsCheckedAgainstTheLineAndCancelChangesNothing) {
    goToLine("Salary", "Form 1040, Line 7 - Wages, salaries, tips");
    chooseFromField(2070, 1175, [](HWND d) {
        EXPECT_EQ(inspect(findControl(d, IDC_FE_ENTRY_TYPE)).text,
                  "Entry Type: This value is calculated by Mavlet.");
        click(findControl(d, IDC_FE_OVERRIDE));
        HWND edit = findControl(d, IDC_FE_OVERRIDE_TEXT);
        EXPECT_TRUE(IsWindowEnabled(edit));
        click(edit);
        type("12abc");
        answerMessageBox(IDOK);
        click(findControl(d, IDOK));
        EXPECT_TRUE(IsWindow(d)) << "letters in an amount are refused";
        EXPECT_EQ(focusWindow(), edit);
        pressKey(VK_HOME);
        pressKey(VK_END, Shift);
        type("50000");
        saveWindowPng(d, std::string(MAVLET_SOURCE_DIR) + "/build/shots/field-edit.png");
        click(findControl(d, IDCANCEL));
    });
    EXPECT_FALSE(field(k1040Form, 2070).isOverridden());
    // The amount column stands inside the pane: nothing was scrolled sideways.
    EXPECT_EQ(pane()->getHorizontalScrollPosition(), 0);
    shoot(findWindow({"Forms Central 2006", "", "", {}, nullptr, true}), "formscentral-1040-amounts");

    chooseFromField(2070, 1175, [](HWND d) {
        click(findControl(d, IDC_FE_OVERRIDE));
        click(findControl(d, IDC_FE_OVERRIDE_TEXT));
        type("50000");
        click(findControl(d, IDC_FE_TENTATIVE));
        click(findControl(d, IDOK));
    });
    EXPECT_TRUE(field(k1040Form, 2070).isOverridden());
    EXPECT_TRUE(field(k1040Form, 2070).isTentative());
    EXPECT_EQ(*field(k1040Form, 2070).getData(true), "50000");
}

// ---------------------------------------------------------------- carried entries

class CarriedEntryTest : public FieldEditTest {
protected:
    void SetUp() override {
        FieldEditTest::SetUp();
        DataMgmt::TaxDataStoreHandle store = model()->getTaxDataStore();
        store.getTaxReturn(DataMgmt::kFederalReturn)
            .setFieldValue(kTaxInfoForm, Primitives::MVImmutableIdentifier(1), 1, std::string("Ann"), false);
        store.recalc(true, false);
    }
    // Forms Central on the form the list names, as a person opens it there.
    void openForm(const std::string& name) {
        if (findWindow({"Forms Central 2006", "", "", {}, nullptr, true}) == nullptr)
            chooseMenu(m_main->m_hWnd, {"Forms", "Open Forms..."});
        HWND formsCentral = findWindow({"Forms Central 2006", "", "", {}, nullptr, true});
        ASSERT_NE(formsCentral, nullptr);
        HWND list = findWindow({"", "", "", 200, formsCentral});
        const ListBoxState state = listBoxState(list);
        for (std::size_t i = 0; i < state.items.size(); ++i)
            if (state.items[i].rfind(name + "\t", 0) == 0) {
                doubleClickListItem(list, static_cast<int>(i));
                break;
            }
        ASSERT_NE(pane(), nullptr);
    }
    int shownForm() { return pane()->getForm().getID().getImmutableID(); }
    // Clicks on the 1040's first name, which comes from the taxpayer
    // information, until the click asks: once to go there when the editor
    // stands elsewhere, once more to edit it. The form is opened afresh from
    // the list first.
    void clickFirstName() {
        HWND formsCentral = findWindow({"Forms Central 2006", "", "", {}, nullptr, true});
        if (HWND closeForm = findWindow({"", "", "", 6034, formsCentral, false, true});
            closeForm != nullptr && IsWindowVisible(closeForm))
            click(closeForm);
        ASSERT_NO_FATAL_FAILURE(openForm("Form 1040"));
        HWND paneWindow = nullptr;
        POINT middle{};
        ASSERT_NO_FATAL_FAILURE(showLine(1, paneWindow, middle));
        const std::size_t answers = pendingAnswers();
        click(paneWindow, middle);
        if (pendingAnswers() == answers)
            click(paneWindow, middle);
    }
    // Clicks the carried first name and answers the Carried Entry dialog,
    // then the dialog the choice opens (template `next`) with `nextActions`.
    void answerCarriedEntry(std::function<void(HWND)> actions, const char* next = nullptr,
                            std::function<void(HWND)> nextActions = {}) {
        answerDialog(std::move(actions), {"#158"});
        if (next != nullptr)
            answerDialog(std::move(nextActions), {next});
        clickFirstName();
    }
    std::string firstName(const Primitives::MVImmutableFormIdentifier& form) { return value(form, 1); }
    bool alwaysEditHere() {
        auto* handle = dynamic_cast<UIBridgeMgmt::UserInterfaceHandle*>(
            DataMgmt::TaxDataMgrHandle::getInstance().getUserInterface());
        auto* bridge = handle == nullptr
                           ? nullptr
                           : dynamic_cast<UIBridgeMgmt::DataUIRetailBridgeImp*>(handle->getImplementation());
        return bridge != nullptr && bridge->isAlwaysEditCarriedHere();
    }
    const Primitives::MVImmutableFormIdentifier kTaxInfoForm{92, false};
};

TEST_F(CarriedEntryTest, AClickOnACarriedEntryAsksWhereToEditAndDoesWhatWasChosen) {
    chooseMenu(m_main->m_hWnd, {"Forms", "Open Forms..."});
    ASSERT_EQ(firstName(k1040Form), "Ann");

    // Cancel, with "Don't ask me again" ticked: nothing changes, and the next click asks again.
    answerCarriedEntry([](HWND d) {
        EXPECT_EQ(inspect(d).text, "Carried Entry");
        EXPECT_EQ(inspect(findControl(d, UIBridgeMgmt::IDC_CARRY_INTRO)).text,
                  "This entry is carried from the Taxpayer Information, line 1. ");
        EXPECT_EQ(inspect(findControl(d, UIBridgeMgmt::IDC_CARRY_OPEN_LABEL)).text,
                  "Open the Taxpayer Information, line 1 (recommended)");
        EXPECT_TRUE(IsWindowEnabled(findControl(d, UIBridgeMgmt::IDC_CARRY_OVERRIDE)));
        shoot(d, "carried-entry");
        click(findControl(d, UIBridgeMgmt::IDC_CARRY_DONT_ASK));
        click(findControl(d, IDCANCEL));
    });
    EXPECT_EQ(pendingAnswers(), 0u) << "the click asked";
    EXPECT_FALSE(alwaysEditHere());
    EXPECT_EQ(firstName(kTaxInfoForm), "Ann");
    EXPECT_FALSE(field(k1040Form, 1).isOverridden());
    EXPECT_EQ(shownForm(), 1);
    // Override...: the field-edit dialog for this entry; its Cancel keeps the entry carried.
    answerCarriedEntry([](HWND d) { click(findControl(d, UIBridgeMgmt::IDC_CARRY_OVERRIDE)); }, "#143",
                       [](HWND d) { click(findControl(d, IDCANCEL)); });
    EXPECT_EQ(pendingAnswers(), 0u) << "Override... opened the field-edit dialog";
    EXPECT_FALSE(field(k1040Form, 1).isOverridden());

    // Edit Here: the origin's new value is asked for here and carried back.
    answerCarriedEntry([](HWND d) { click(findControl(d, UIBridgeMgmt::IDC_CARRY_EDIT_HERE)); }, "#156",
                       [](HWND d) {
                           EXPECT_EQ(inspect(findControl(d, UIBridgeMgmt::IDC_MESSAGE)).text,
                                     "Taxpayer Information, line 1");
                           EXPECT_EQ(inspect(findControl(d, UIBridgeMgmt::IDC_INPUT)).text, "Ann");
                           click(findControl(d, UIBridgeMgmt::IDC_INPUT));
                           pressKey(VK_HOME);
                           pressKey(VK_END, Shift);
                           type("Bea");
                           click(findControl(d, IDOK));
                       });
    EXPECT_EQ(pendingAnswers(), 0u);
    EXPECT_EQ(firstName(kTaxInfoForm), "Bea");
    EXPECT_EQ(firstName(k1040Form), "Bea") << "the new value is carried";
    EXPECT_EQ(shownForm(), 1) << "edited from where the user is";

    // Open Form, with "Don't ask me again": the taxpayer information opens.
    answerCarriedEntry([](HWND d) {
        click(findControl(d, UIBridgeMgmt::IDC_CARRY_DONT_ASK));
        click(findControl(d, UIBridgeMgmt::IDC_CARRY_OPEN_FORM));
    });
    EXPECT_EQ(shownForm(), 92);
    EXPECT_TRUE(alwaysEditHere());

    // From now on a carried entry is edited here without asking.
    answerDialog(
        [](HWND d) {
            EXPECT_EQ(inspect(findControl(d, UIBridgeMgmt::IDC_INPUT)).text, "Bea");
            click(findControl(d, IDCANCEL));
        },
        {"#156"});
    clickFirstName();
    EXPECT_EQ(pendingAnswers(), 0u) << "Edit Here came without the question";
    EXPECT_EQ(firstName(kTaxInfoForm), "Bea") << "Cancel changes nothing";
}

// After the dialog the pane reopens its editor on the entry; a further click
// there, with no other field clicked in between, asks again each time.
TEST_F(CarriedEntryTest, EachFurtherClickOnTheSameCarriedEntryAsksAgain) {
    chooseMenu(m_main->m_hWnd, {"Forms", "Open Forms..."});
    ASSERT_NO_FATAL_FAILURE(openForm("Form 1040"));
    HWND paneWindow = nullptr;
    POINT middle{};
    ASSERT_NO_FATAL_FAILURE(showLine(1, paneWindow, middle));
    if (pane()->getCurrentField()->getID().getImmutableID() != 1)
        click(paneWindow, middle); // the editor goes there
    ASSERT_EQ(pane()->getCurrentField()->getID().getImmutableID(), 1);

    const auto cancel = [](HWND d) { click(findControl(d, IDCANCEL)); };
    for (int time = 1; time <= 3; ++time) {
        answerDialog(cancel, {"#158"});
        click(paneWindow, middle);
        EXPECT_EQ(pendingAnswers(), 0u) << "click " << time << " asked";
    }
    // The answer still counts: Edit Here, and the new name is carried.
    answerDialog([](HWND d) { click(findControl(d, UIBridgeMgmt::IDC_CARRY_EDIT_HERE)); }, {"#158"});
    answerDialog(
        [](HWND d) {
            click(findControl(d, UIBridgeMgmt::IDC_INPUT));
            pressKey(VK_HOME);
            pressKey(VK_END, Shift);
            type("Cy");
            click(findControl(d, IDOK));
        },
        {"#156"});
    click(paneWindow, middle);
    EXPECT_EQ(pendingAnswers(), 0u);
    EXPECT_EQ(firstName(k1040Form), "Cy");
    // And once more after that dialog.
    answerDialog(cancel, {"#158"});
    click(paneWindow, middle);
    EXPECT_EQ(pendingAnswers(), 0u) << "asked after Edit Here";
    EXPECT_EQ(firstName(kTaxInfoForm), "Cy");
}

// The same for a calculated entry, whose click opens the field-edit dialog:
// the 1040's wages, in the column of amounts at the pane's right.
TEST_F(CarriedEntryTest, EachFurtherClickOnTheSameCalculatedEntryAsksAgain) {
    goToLine("Salary", "Form 1040, Line 7 - Wages, salaries, tips");
    // The form fits the pane's width: the jump to the amount needs no
    // sideways scrolling.
    EXPECT_EQ(pane()->getHorizontalScrollPosition(), 0);
    HWND paneWindow = nullptr;
    POINT middle{};
    ASSERT_NO_FATAL_FAILURE(showLine(2070, paneWindow, middle));
    if (pane()->getCurrentField()->getID().getImmutableID() != 2070)
        click(paneWindow, middle);
    ASSERT_EQ(pane()->getCurrentField()->getID().getImmutableID(), 2070);
    for (int time = 1; time <= 3; ++time) {
        answerDialog(
            [](HWND d) {
                EXPECT_EQ(inspect(findControl(d, IDC_FE_ENTRY_TYPE)).text,
                          "Entry Type: This value is calculated by Mavlet.");
                click(findControl(d, IDCANCEL));
            },
            {"#143"});
        click(paneWindow, middle);
        EXPECT_EQ(pendingAnswers(), 0u) << "click " << time << " asked";
    }
    EXPECT_FALSE(field(k1040Form, 2070).isOverridden());
}

TEST(ItemizedAmounts, AreReadRoundedAndShownAsTheListShowsThem) {
    struct Case {
        const char* typed;
        std::optional<std::int32_t> cents;
    };
    const Case cases[] = {{"1234567.891", 123456789},
                          {"-1234", -123400},
                          {"1,000", 100000},
                          {"12.3456", 1234},
                          {"12.3449", 1234},
                          {"", 0},
                          {"abc", std::nullopt},
                          {"12abc", std::nullopt},
                          // As papers print amounts.
                          {"$1,200.50", 120050},
                          {"-$12.50", -1250},
                          {"$-3", -300},
                          {"1,23", std::nullopt},
                          {"12.3.4", std::nullopt}};
    for (const Case& c : cases) {
        const std::optional<double> read = readAmount(c.typed);
        ASSERT_EQ(read.has_value(), c.cents.has_value()) << c.typed;
        if (read)
            EXPECT_EQ(toCents(*read), *c.cents) << c.typed;
    }
    EXPECT_EQ(formatAmount(123456789, true), "1,234,567.89");
    EXPECT_EQ(formatAmount(-123400, true), "-1,234.00");
    EXPECT_EQ(formatAmount(-12300, true), "-123.00");
    EXPECT_EQ(formatAmount(123456789, false), "1234567.89");
}

// ---------------------------------------------------------------- print

class PrintDialogTest : public RetailDialogsTest {
protected:
    void SetUp() override {
        testdriver::setPrinters({{"Office Laser"}, {"Upstairs Inkjet"}});
        RetailDialogsTest::SetUp();
        DataMgmt::TaxDataStoreHandle store = model()->getTaxDataStore();
        DataMgmt::TaxReturnHandle federal = store.getTaxReturn(DataMgmt::kFederalReturn);
        federal.setFieldValue(kW2Form, Primitives::MVImmutableIdentifier(10), 1, std::string("52000"), false);
        federal.setFieldValue(Primitives::MVImmutableFormIdentifier(92, false),
                              Primitives::MVImmutableIdentifier(1), 1, std::string("Ann"), false);
        store.recalc(true, false);
    }
    bool setting(const char* key, bool byDefault) { return settings().getBooleanProperty(key, byDefault); }
};

TEST_F(PrintDialogTest, ThePrintDialogListsTheJobCountsItsPagesAndPrintsWhatWasChosen) {
    withDialog({"File", "Print..."}, "#135", [](HWND d) {
        EXPECT_EQ(inspect(item(d, IDC_PRINT_PRINTER_NAME)).text, "Office Laser");
        EXPECT_EQ(buttonCheck(item(d, IDC_PRINT_SEND)), static_cast<UINT>(BST_CHECKED))
            << "send mode at first";
        EXPECT_EQ(listBoxState(item(d, IDC_PRINT_JOB)).items, (std::vector<std::string>{"Form 1040", "W-2"}));
        EXPECT_FALSE(IsWindowEnabled(item(d, IDC_PRINT_INSTRUCTIONS)));

        click(item(d, IDC_PRINT_RECORDS));
        EXPECT_EQ(listBoxState(item(d, IDC_PRINT_JOB)).items.front(), "Instructions for Filing");
        EXPECT_EQ(listBoxState(item(d, IDC_PRINT_JOB)).items.back(), "Taxpayer Information");
        const std::string withAll = inspect(item(d, IDC_PRINT_ESTIMATE)).text;
        // All three records checks cleared: nothing to print.
        click(item(d, IDC_PRINT_INSTRUCTIONS));
        click(item(d, IDC_PRINT_FORMS_TO_SUBMIT));
        click(item(d, IDC_PRINT_SUPPORTING));
        EXPECT_TRUE(listBoxState(item(d, IDC_PRINT_JOB)).items.empty());
        EXPECT_EQ(inspect(item(d, IDC_PRINT_ESTIMATE)).text, "Estimated Pages: 0");
        EXPECT_FALSE(IsWindowEnabled(item(d, IDOK)));
        EXPECT_NE(withAll, "Estimated Pages: 0");

        // Selected forms: My Forms lists those with a copy; a selection enables Print.
        click(item(d, IDC_PRINT_SELECTED));
        const std::vector<std::string> mine = listBoxState(item(d, IDC_PRINT_JOB)).items;
        click(item(d, IDC_PRINT_ALL_FORMS));
        EXPECT_GT(listBoxState(item(d, IDC_PRINT_JOB)).items.size(), mine.size());
        click(item(d, IDC_PRINT_MY_FORMS));
        EXPECT_FALSE(IsWindowEnabled(item(d, IDOK)));
        const int w2 = rowOf(item(d, IDC_PRINT_JOB), "W-2");
        clickListItem(item(d, IDC_PRINT_JOB), w2);
        EXPECT_TRUE(IsWindowEnabled(item(d, IDOK)));
        EXPECT_EQ(inspect(item(d, IDC_PRINT_ESTIMATE)).text, "Estimated Pages: 1");
        shoot(d, "print-dialog");
        click(item(d, IDOK));
    });
    ASSERT_EQ(printedJobs().size(), 1u);
    EXPECT_EQ(printedJobs().back().printer, "Office Laser");
    EXPECT_EQ(printedJobs().back().pages.size(), 1u) << "the W-2 alone";
    EXPECT_TRUE(setting("ui_prop_print_selected_forms", false)) << "the choices are kept for the next time";
    EXPECT_FALSE(setting("ui_prop_print_cover_page", true));

    // The next time opens as it was left; Cancel prints and stores nothing.
    withDialog({"File", "Print..."}, "#135", [](HWND d) {
        EXPECT_EQ(buttonCheck(item(d, IDC_PRINT_SELECTED)), static_cast<UINT>(BST_CHECKED));
        click(item(d, IDC_PRINT_SEND));
        click(item(d, IDCANCEL));
    });
    EXPECT_EQ(printedJobs().size(), 1u);
    EXPECT_TRUE(setting("ui_prop_print_selected_forms", false));
}

// Ann (single, a W-2 of 52,000, a daughter) enters 1,900 of real estate
// tax and 400 of gifts on Schedule A: 2,300, less than the standard
// deduction of 5,150, which the return takes. The return to send lists no
// Schedule A; the return for one's records lists it with the forms and
// prints it marked not for filing, the estimate counting its page, and
// lists the Child Tax Credit Worksheet by its name among the supporting
// forms.
TEST_F(PrintDialogTest, TheReturnForOnesRecordsHoldsTheScheduleTheReturnDoesNotFile) {
    DataMgmt::TaxDataStoreHandle store = model()->getTaxDataStore();
    DataMgmt::TaxReturnHandle federal = store.getTaxReturn(DataMgmt::kFederalReturn);
    const Primitives::MVImmutableFormIdentifier form1040(1, false);
    for (const auto& [field, value] : std::vector<std::pair<int, std::string>>{
             {4011, "Amy Lee"}, {4012, "345-67-8901"}, {4013, "Daughter"}, {4014, "X"}})
        federal.setFieldValue(form1040, Primitives::MVImmutableIdentifier(field), 1, value, false);
    const Primitives::MVImmutableFormIdentifier scheduleA(2, false);
    federal.getOrCreateForm(scheduleA, 1);
    federal.setFieldValue(scheduleA, Primitives::MVImmutableIdentifier(2060), 1, std::string("1900"), false);
    federal.setFieldValue(scheduleA, Primitives::MVImmutableIdentifier(170), 1, std::string("400"), false);
    store.recalc(true, false);
    ASSERT_EQ(federal.getFieldValue(scheduleA, 1, 2280), 2300);

    int estimate = -1;
    withDialog({"File", "Print..."}, "#135", [&](HWND d) {
        click(item(d, IDC_PRINT_SEND));
        EXPECT_EQ(listBoxState(item(d, IDC_PRINT_JOB)).items, (std::vector<std::string>{"Form 1040", "W-2"}));
        click(item(d, IDC_PRINT_RECORDS));
        EXPECT_EQ(listBoxState(item(d, IDC_PRINT_JOB)).items,
                  (std::vector<std::string>{"Instructions for Filing", "Extra Copy", "Form 1040", "W-2",
                                            "Schedule A", "Support Forms", "Taxpayer Information",
                                            "Child Tax Credit Worksheet"}));
        estimate =
            std::stoi(inspect(item(d, IDC_PRINT_ESTIMATE)).text.substr(std::strlen("Estimated Pages: ")));
        click(item(d, IDOK));
    });
    ASSERT_EQ(printedJobs().size(), 1u);
    const std::vector<std::string> pages = pdfPageTexts(printedJobs().back().pdfPath);
    EXPECT_EQ(static_cast<int>(pages.size()), estimate);
    int scheduleAPages = 0;
    for (const std::string& page : pages)
        if (page.find("Schedule A (Form 1040) 2006") != std::string::npos) {
            ++scheduleAPages;
            EXPECT_NE(page.find("NOT FOR FILING"), std::string::npos) << page;
            EXPECT_NE(page.find("2,300"), std::string::npos) << page;
        }
    EXPECT_EQ(scheduleAPages, 1);
}

// Mini-worksheets ticked for the last print: the return to send offers
// them not (the box stands empty and greyed) and prints Form 1040 and the
// W-2 for filing, unmarked; the tick comes back for one's records and is
// kept for the next time. Supporting Forms, no part of the return to send,
// is greyed too.
TEST_F(PrintDialogTest, TheReturnToSendOffersNoMiniWorksheetsAndPrintsTheFormsToFile) {
    settings().setBooleanProperty("ui_prop_print_mini_worksheets", true);
    withDialog({"File", "Print..."}, "#135", [](HWND d) {
        ASSERT_EQ(buttonCheck(item(d, IDC_PRINT_SEND)), static_cast<UINT>(BST_CHECKED));
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round == 0 ? "as the dialog opens" : "back from the records copy");
            EXPECT_FALSE(IsWindowEnabled(item(d, IDC_PRINT_MINI_WORKSHEETS)));
            EXPECT_EQ(buttonCheck(item(d, IDC_PRINT_MINI_WORKSHEETS)), static_cast<UINT>(BST_UNCHECKED));
            EXPECT_FALSE(IsWindowEnabled(item(d, IDC_PRINT_SUPPORTING)));
            EXPECT_TRUE(IsWindowEnabled(item(d, IDC_PRINT_ITEMIZED)));
            EXPECT_EQ(listBoxState(item(d, IDC_PRINT_JOB)).items,
                      (std::vector<std::string>{"Form 1040", "W-2"}));
            if (round == 1)
                break;
            click(item(d, IDC_PRINT_RECORDS));
            EXPECT_TRUE(IsWindowEnabled(item(d, IDC_PRINT_MINI_WORKSHEETS)));
            EXPECT_EQ(buttonCheck(item(d, IDC_PRINT_MINI_WORKSHEETS)), static_cast<UINT>(BST_CHECKED));
            click(item(d, IDC_PRINT_SEND));
        }
        shoot(d, "print-dialog-to-send");
        click(item(d, IDOK));
    });
    ASSERT_EQ(printedJobs().size(), 1u);
    const std::vector<std::string> pages = pdfPageTexts(printedJobs().back().pdfPath);
    ASSERT_EQ(pages.size(), 3u) << "Form 1040's two pages and the W-2";
    EXPECT_NE(pages[0].find("U.S. Individual Income Tax Return"), std::string::npos) << pages[0];
    EXPECT_NE(pages[2].find("Copy B"), std::string::npos) << pages[2];
    for (const std::string& page : pages) {
        EXPECT_EQ(page.find("Income Tax Return \u2014 2006"), std::string::npos)
            << "the screen layout's caption: " << page;
        for (const char* mark : {"NOT FOR FILING", "22222", "Void", "For Official Use Only"})
            EXPECT_EQ(page.find(mark), std::string::npos) << mark << " on " << page;
    }
    EXPECT_TRUE(setting("ui_prop_print_mini_worksheets", false)) << "the tick is kept for one's records";
    EXPECT_FALSE(setting("ui_prop_print_extra_copy", true));
}

TEST_F(PrintDialogTest, SelectPrinterChangesThePrinterTheJobGoesTo) {
    withDialog({"File", "Print..."}, "#135", [](HWND d) {
        answerPrintDialog("Upstairs Inkjet");
        click(item(d, IDC_PRINT_SELECT_PRINTER));
        EXPECT_EQ(inspect(item(d, IDC_PRINT_PRINTER_NAME)).text, "Upstairs Inkjet");
        click(item(d, IDOK));
    });
    ASSERT_EQ(printedJobs().size(), 1u);
    EXPECT_EQ(printedJobs().back().printer, "Upstairs Inkjet");
}

// Resting the pointer on a form of the selected-forms list shows the form's title.
TEST_F(PrintDialogTest, TheSelectedFormsListTellsEachFormsTitleInATip) {
    ASSERT_NE(BubbleHelp::getCurrent(), nullptr);
    auto tipOver = [](HWND list, int row) {
        RECT r{};
        SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        moveMouse(list, POINT{r.left + 10, (r.top + r.bottom) / 2});
        advanceClock(BubbleHelp::RestDelay);
        const bool shown = IsWindowVisible(BubbleHelp::getCurrent()->m_hWnd) != FALSE;
        const std::string text = shown ? inspect(BubbleHelp::getCurrent()->m_hWnd).text : "";
        advanceClock(BubbleHelp::DisplayTime);
        return text;
    };
    withDialog({"File", "Print..."}, "#135", [&](HWND d) {
        HWND list = item(d, IDC_PRINT_JOB);
        EXPECT_EQ(tipOver(list, 0), "") << "no tip while the whole return is listed";
        click(item(d, IDC_PRINT_SELECTED));
        EXPECT_EQ(tipOver(list, rowOf(list, "W-2")), "Wage and Tax Statement");
        EXPECT_EQ(tipOver(list, rowOf(list, "Form 1040")), "U.S. Individual Income Tax Return");
        click(item(d, IDCANCEL));
    });
}

// Forms Central's "Print this form": the option box asks how; Cancel prints nothing.
TEST_F(PrintDialogTest, PrintThisFormAsksHowAndPrintsTheFormThatWay) {
    chooseMenu(m_main->m_hWnd, {"Forms", "Open Forms..."});
    HWND formsCentral = findWindow({"Forms Central 2006", "", "", {}, nullptr, true});
    ASSERT_NE(formsCentral, nullptr);
    HWND list = findWindow({"", "", "", 200, formsCentral});
    auto open = [&](const std::string& name) {
        if (HWND closeForm = findWindow({"", "", "", 6034, formsCentral, false, true});
            closeForm != nullptr && IsWindowVisible(closeForm))
            click(closeForm);
        const ListBoxState state = listBoxState(list);
        for (std::size_t i = 0; i < state.items.size(); ++i)
            if (state.items[i].rfind(name + "\t", 0) == 0)
                doubleClickListItem(list, static_cast<int>(i));
    };
    HWND printButton = findWindow({"", "", "", 6029, formsCentral, false, true});
    ASSERT_NE(printButton, nullptr);
    auto printForm = [&](std::function<void(HWND)> actions) {
        answerDialog(std::move(actions), {"#166"});
        click(printButton);
        EXPECT_EQ(pendingAnswers(), 0u) << "the print button asked";
    };
    struct Case {
        const char* form;
        bool filing;      // the form has a filing layout
        int option;       // clicked before OK; 0: Cancel
        std::size_t jobs; // printed jobs afterwards
    };
    const Case cases[] = {
        {"W-2", true, 0, 0},
        {"W-2", true, UIBridgeMgmt::IDC_OPTION_A, 1},
        {"W-2", true, UIBridgeMgmt::IDC_OPTION_B, 2},
        {"Taxpayer Information", false, -1, 3},
    };
    std::vector<std::vector<std::string>> printed;
    for (const Case& c : cases) {
        open(c.form);
        printForm([&](HWND d) {
            EXPECT_EQ(inspect(findControl(d, UIBridgeMgmt::IDC_QUESTION)).text,
                      "Make sure your printer is ready and click OK.  The form will be printed in the mode "
                      "selected below.");
            EXPECT_EQ(inspect(findControl(d, UIBridgeMgmt::IDC_OPTION_A)).text, "Print for filing");
            EXPECT_EQ(inspect(findControl(d, UIBridgeMgmt::IDC_OPTION_B)).text, "Print as shown");
            EXPECT_EQ(IsWindowEnabled(findControl(d, UIBridgeMgmt::IDC_OPTION_A)) != FALSE, c.filing)
                << c.form;
            EXPECT_EQ(buttonCheck(findControl(d, UIBridgeMgmt::IDC_OPTION_B)) == BST_CHECKED, !c.filing)
                << "Print as shown is chosen at first only for a form without filing layout";
            if (!c.filing)
                shoot(d, "print-confirm");
            if (c.option > 0)
                click(findControl(d, c.option));
            click(findControl(d, c.option == 0 ? IDCANCEL : IDOK));
        });
        ASSERT_EQ(printedJobs().size(), c.jobs) << c.form << " " << c.option;
        if (c.jobs > 0)
            printed.push_back(pdfPageTexts(printedJobs().back().pdfPath));
    }
    ASSERT_EQ(printed.size(), 3u);
    for (const auto& pages : printed)
        EXPECT_FALSE(pages.empty());
    EXPECT_NE(printed[0], printed[1]) << "for filing and as shown are printed apart";
}

// ---------------------------------------------------------------- About

TEST_F(RetailDialogsTest, TheAboutBoxShowsTheInstalledVersions) {
    withDialog({"Help", "About Mavlet"}, "#137", [](HWND d) {
        EXPECT_EQ(inspect(d).text, "About Mavlet");
        const std::string text = inspect(findControl(d, 1177)).text;
        // No promotion code in this installation: no comma after the version.
        EXPECT_NE(text.find("Federal Version 2006.1.0\n"), std::string::npos) << text;
        EXPECT_NE(text.find("Additional Version Information:\nCA Version 1.0"), std::string::npos) << text;
        EXPECT_EQ(text.rfind("\n\n\n\n", 0), 0u) << "one state version: four line breaks first";
        shoot(d, "about-dialog");
        click(findControl(d, IDOK));
    });
}

// ---------------------------------------------------------------- recent forms

TEST_F(RetailDialogsTest, TheRecentFormsListOpensBesideFormsCentralAndReopensAForm) {
    chooseMenu(m_main->m_hWnd, {"Forms", "Open Forms..."});
    UIMgmt::FormsCentralPresentModel* forms = getFormsCentralPresentModel(m_application.getWindowRegistry());
    ASSERT_NE(forms, nullptr);
    HWND formsCentral = findWindow({"Forms Central 2006", "", "", {}, nullptr, true});
    HWND list = findWindow({"", "", "", 200, formsCentral});
    auto open = [&](const std::string& name) {
        const ListBoxState state = listBoxState(list);
        for (std::size_t i = 0; i < state.items.size(); ++i)
            if (state.items[i].rfind(name + "\t", 0) == 0)
                doubleClickListItem(list, static_cast<int>(i));
        click(findWindow({"", "", "", 6034, formsCentral, false, true})); // close the form again
    };
    open("W-2");
    open("Schedule B");
    click(findWindow({"", "", "", 6030, formsCentral, false, true}));
    HWND recent = findWindow({"", "Recent Forms List", "", {}, nullptr, true});
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(listBoxState(findControl(recent, IDC_FORM_LIST)).items,
              (std::vector<std::string>{"Schedule B", "W-2, Copy 1"}));
    EXPECT_EQ(inspect(recent).windowRect.right, inspect(formsCentral).windowRect.left == 0
                                                    ? inspect(recent).windowRect.right
                                                    : inspect(formsCentral).windowRect.left);
    shoot(recent, "recent-forms");
    doubleClickListItem(findControl(recent, IDC_FORM_LIST), 1);
    EXPECT_EQ(forms->getNavViewport()->getFormViewport()->getForm().getID().getImmutableID(), 52);
    EXPECT_TRUE(IsWindow(recent)) << "the list stays open";
    EXPECT_EQ(listBoxState(findControl(recent, IDC_FORM_LIST)).items,
              (std::vector<std::string>{"W-2, Copy 1", "Schedule B"}))
        << "the form opened again moves to the top";
    // A form opened from Forms Central comes to the top of the open list.
    click(findWindow({"", "", "", 6034, formsCentral, false, true}));
    open("Form 1040");
    EXPECT_EQ(listBoxState(findControl(recent, IDC_FORM_LIST)).items,
              (std::vector<std::string>{"Form 1040", "W-2, Copy 1", "Schedule B"}));
    // "&Close": the object goes with its window and the bridge forgets it.
    click(findControl(recent, IDCANCEL));
    EXPECT_FALSE(IsWindow(recent));
}

// The program ends while Forms Central shows a form of several copies: the
// copy selector's items go with it (the sanitizer build reports any left).
TEST_F(RetailDialogsTest, TheProgramEndsWithFormsCentralOpenOnAFormOfSeveralCopies) {
    chooseMenu(m_main->m_hWnd, {"Forms", "Open Forms..."});
    UIMgmt::FormsCentralPresentModel* forms = getFormsCentralPresentModel(m_application.getWindowRegistry());
    ASSERT_NE(forms, nullptr);
    HWND formsCentral = findWindow({"Forms Central 2006", "", "", {}, nullptr, true});
    HWND list = findWindow({"", "", "", 200, formsCentral});
    const ListBoxState state = listBoxState(list);
    for (std::size_t i = 0; i < state.items.size(); ++i)
        if (state.items[i].rfind("W-2\t", 0) == 0)
            doubleClickListItem(list, static_cast<int>(i));
    ASSERT_GT(forms->getNavViewport()->getCopyComboBox()->getCount(), 0) << "the copies are listed";

    if (model()->getTaxDataStore().isSaveNeeded())
        answerMessageBox(IDNO, {"Do you want to save existing return?"});
    m_main->PostMessage(WM_CLOSE);
    m_application.Run();
    EXPECT_FALSE(IsWindow(formsCentral));
}

// ---------------------------------------------------------------- AutoSave at the interval

// A return file as the program writes it, with its digest.
std::string returnFile(const std::string& firstName) {
    const std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<mavlet-return format=\"1\" tax-year=\"2006\">\n"
                                 "  <return type=\"1\" abbreviation=\"us\">\n"
                                 "    <form id=\"92\" copy=\"1\">\n"
                                 "      <field id=\"1\" value=\"" +
                                 firstName +
                                 "\"/>\n"
                                 "    </form>\n"
                                 "  </return>\n"
                                 "</mavlet-return>\n";
    return PersistanceMgmt::ReturnFile::withDigest(document);
}

class AutoSaveTimerTest : public shelltest::RunningProgramTest {
protected:
    static constexpr const char* kReturn = "C:\\Returns\\Lee.m06";
    AutoSaveTimerTest() {
        testdriver::writeFile(kReturn, returnFile("Pat"));
        m_session.setCommandLine({std::string("-file:") + kReturn});
    }
    // The files of the returns folder, less the mark that the return is
    // open here ("<name>.~lock").
    static int filesInReturnsFolder() {
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(
                 std::filesystem::path(testdriver::posixPath(kReturn)).parent_path()))
            files += entry.is_regular_file() && !entry.path().string().ends_with(".~lock") ? 1 : 0;
        return files;
    }
};

TEST_F(AutoSaveTimerTest, AChangedReturnIsSavedOnceTheIntervalHasPassedAndNotBefore) {
    storeSettings(
        [](DataMgmt::MavletConfiguration& s) { s.setIntegerProperty("ui_prop_autosave_cycle", 3); });
    MavletRetailWin application;
    ASSERT_TRUE(application.InitInstance());
    DataMgmt::TaxDataStoreHandle store = application.getPresentationModel()->getTaxDataStore();
    ASSERT_EQ(store.getDisplayName(-1), kReturn);
    store.getTaxReturn(DataMgmt::kFederalReturn)
        .setFieldValue(Primitives::MVImmutableFormIdentifier(92, false), 1, 1, "Chris", false);

    advanceClock(2 * 60 * 1000);
    EXPECT_EQ(testdriver::readFile(kReturn), returnFile("Pat")) << "not before the interval";
    advanceClock(2 * 60 * 1000);
    EXPECT_NE(testdriver::readFile(kReturn).find("Chris"), std::string::npos) << "saved at the interval";
    EXPECT_FALSE(store.isSaveNeeded());
    EXPECT_EQ(filesInReturnsFolder(), 1) << "written to a temporary file and renamed";

    // Switched off in the dialog, a later change stays unsaved.
    answerDialog(
        [](HWND d) {
            click(findControl(d, UIBridgeMgmt::IDC_AUTOSAVE_DISABLE));
            click(findControl(d, IDOK));
        },
        {"#180"});
    chooseMenu(AfxGetMainWnd()->m_hWnd, {"File", "AutoSave..."});
    store.getTaxReturn(DataMgmt::kFederalReturn)
        .setFieldValue(Primitives::MVImmutableFormIdentifier(92, false), 1, 1, "Dana", false);
    advanceClock(10 * 60 * 1000);
    EXPECT_EQ(testdriver::readFile(kReturn).find("Dana"), std::string::npos);

    answerMessageBox(IDNO, {"Do you want to save existing return?"});
    application.exitApplication();
    EXPECT_EQ(application.Run(), 0);
}

// A return grown past what the program opens is not saved by AutoSave: the
// person is told so in words, once, and goes on working; the file stays.
TEST_F(AutoSaveTimerTest, AReturnTooLargeToSaveIsToldInWordsOnceAndTheProgramGoesOn) {
    storeSettings([](DataMgmt::MavletConfiguration& s) {
        s.setIntegerProperty("ui_prop_autosave_cycle", 3);
        s.setIntegerProperty(PersistanceMgmt::ReturnFileSettings::kSizeLimitKey, 1);
    });
    MavletRetailWin application;
    ASSERT_TRUE(application.InitInstance());
    DataMgmt::TaxDataStoreHandle store = application.getPresentationModel()->getTaxDataStore();
    // An import record of well over 1 MB.
    DataMgmt::TaxDataStore& body = *store.getBody();
    for (int line = 0; line < 10000; ++line)
        body.getEntryList(DataMgmt::kEntryListImport)
            .addItem(body.getStringPool().addString(std::string(100, 'x')),
                     Primitives::MVImmutableFormIdentifier(0, false), 0, Primitives::MVImmutableIdentifier(0),
                     0, DataMgmt::kEntryItemNote);
    store.getTaxReturn(DataMgmt::kFederalReturn)
        .setFieldValue(Primitives::MVImmutableFormIdentifier(92, false), 1, 1, "Chris", false);

    answerMessageBox(IDOK,
                     {"AutoSave did not save your return: it has grown too large to be saved automatically"});
    advanceClock(4 * 60 * 1000);
    EXPECT_EQ(pendingAnswers(), 0u) << "no message in words";
    ASSERT_FALSE(messageBoxes().empty());
    const std::string told = messageBoxes().back().text;
    EXPECT_EQ(told.find("Exception"), std::string::npos) << told;
    EXPECT_NE(told.find("To keep your changes, make the return smaller"), std::string::npos) << told;
    EXPECT_EQ(testdriver::readFile(kReturn), returnFile("Pat"));
    EXPECT_TRUE(store.isSaveNeeded());
    EXPECT_TRUE(IsWindow(AfxGetMainWnd()->m_hWnd));

    // The next turns say nothing more: a message now would have no answer.
    const std::size_t shown = messageBoxes().size();
    advanceClock(4 * 60 * 1000);
    EXPECT_EQ(messageBoxes().size(), shown);

    answerMessageBox(IDNO, {"Do you want to save existing return?"});
    application.exitApplication();
    EXPECT_EQ(application.Run(), 0);
}

} // namespace
