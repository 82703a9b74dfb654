#include <algorithm>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "MainModelTestSupport.h"
#include "autosave/AutoSave.h"
#include "commands/FormCmds.h"
#include "datatier/base/MavletException.h"
#include "datatier/model/TaxReturnType.h"
#include "mainwindow/MainModelCmds.h"
#include "platform/mfc/CWinApp.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/Menus.h"
#include "platform/win32/user/WinUser.h"
#include "resources/ProgramResources.h"
#include "resources/ResourceIds.h"
#include "toolkit/mvc/MvcTransactionModel.h"
#include "toolkit/mvc/MvcViewport.h"

namespace mainmodeltest {
namespace {

using namespace UIRetailCmdMgmt;

// Runs commands as a window's model does and hears what it announces.
class RetailCommandsTest : public MainModelTest {
protected:
    RetailCommandsTest() {
        transactions.setNotifyDictionary(MvcMgmt::MvcNotifyDictionaryPtr(new MvcMgmt::MvcNotifyDictionary()));
    }

    // Executes the command; answers it as announced, or null when it was not.
    template <class Command> Command* run(Command* command) {
        ModelListener listener(transactions, {1165, 1232, 1259, 1280});
        transactions.execute(command);
        heard = listener.messages;
        return heard.empty() ? nullptr : dynamic_cast<Command*>(heard.front().get());
    }

    MvcMgmt::MvcTransactionModel transactions;
    std::vector<MvcMgmt::MvcMessagePtr> heard;
};

// A File menu entry of the main menu as a person reads it: without the
// "&" of its access key and the "..." of an entry that asks more.
std::string fileMenuEntry(UINT id) {
    constexpr int FileMenu = 0;
    resources::registerProgramResources();
    HMENU bar = LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCE(resources::MainFrame));
    const std::vector<testdriver::MenuItem> menus = testdriver::readMenu(bar);
    DestroyMenu(bar);
    if (menus.empty())
        return "";
    for (const testdriver::MenuItem& item : menus[FileMenu].items) {
        if (item.id != id)
            continue;
        std::string text = item.text;
        text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
        if (text.size() >= 3 && text.compare(text.size() - 3, 3, "...") == 0)
            text.erase(text.size() - 3);
        return text;
    }
    return "";
}

struct CommandCase {
    const char* name;
    short id;
    int undoKind;
    bool silent;
    std::function<MvcMgmt::MvcCmd*(UIMgmt::MavletPresentationModel&)> make;
    const char* call; // the hand-over it makes; "" for none
};

TEST_F(RetailCommandsTest, EveryCommandSetsItsIdNameAndUndoKindAndHandsOver) {
    UIMgmt::MavletPresentationModel& main = model();
    const DataMgmt::TaxDataStoreHandle store = main.getTaxDataStore();
    const std::vector<CommandCase> cases = {
        {"AboutMavletCmd", 1163, 0, false, [](auto&) { return new AboutMavletCmd(); }, "showAboutDialog"},
        {"CalculatorCmd", 1167, 0, false, [](auto&) { return new CalculatorCmd(); }, "runCalculator"},
        {"CloseFormCmd", 1168, 0, false, [](auto& m) { return new CloseFormCmd(&m); }, ""},
        {"ExitCmd", 1176, 0, true, [](auto&) { return new ExitCmd(); }, "exitApplication"},
        {"TaskBtnRackCmd", 1178, 0, false, [](auto& m) { return new TaskBtnRackCmd(5, &m); }, ""},
        {"MemoPadCmd", 1188, 0, false, [&](auto& m) { return new MemoPadCmd(store, nullptr, &m); },
         "showMemoPad"},
        {"OpenFormsCmd", 1193, 0, false, [&](auto&) { return new OpenFormsCmd(store); }, "openFormsCentral"},
        {"PrintCmd", 1198, 0, false, [&](auto&) { return new PrintCmd(store); }, "showPrintOptions"},
        {"PrintSetupCmd", 1200, 0, false, [](auto&) { return new PrintSetupCmd(); }, "showPrintSetup"},
        {"RecentFormsCmd", 1202, 0, false, [](auto& m) { return new RecentFormsCmd(nullptr, &m); },
         "showRecentFormsDialog"},
        {"OpenTaxSummaryCmd", 1211, 0, false, [&](auto&) { return new OpenTaxSummaryCmd(store); },
         "openTaxSummary"},
        {"ShoeBoxCmd", 1215, 0, false, [](auto&) { return new ShoeBoxCmd(); }, "showShoebox"},
        {"BtnRackCmd", 1219, 0, false, [](auto& m) { return new BtnRackCmd(3, &m); }, ""},
        {"OpenNavigatorCmd", 1221, 0, false, [](auto&) { return new OpenNavigatorCmd(); },
         "openTopicNavigator"},
        {"OpenPopupEBCmd", 1222, 0, false, [](auto&) { return new OpenPopupEBCmd("why.htm"); },
         "openPopupExplanation why.htm"},
        {"CloseNavigatorCmd", 1223, 0, true, [](auto&) { return new CloseNavigatorCmd(); },
         "closeTopicNavigator"},
        {"CloseAllWindowsCmd", 1224, 0, true, [](auto&) { return new CloseAllWindowsCmd(); },
         "closeAllWindows"},
        {"ShowURLCmd", 1225, 0, true, [](auto&) { return new ShowURLCmd("https://example.com/"); },
         "openInBrowser https://example.com/"},
        {"OpenHelpCentralCmd", 1226, 0, false,
         [&](auto& m) { return new OpenHelpCentralCmd(store, m.getCurrentReturn(), "topic:x"); },
         "openHelpCentral topic:x"},
        {"OpenHelpRapidFindCmd", 1233, 0, false,
         [](auto& m) { return new OpenHelpRapidFindCmd(m.getCurrentReturn(), true); }, "runRapidFind true"},
        {"OpenReportWindowCmd", 1238, 0, false, [&](auto&) { return new OpenReportWindowCmd(store, 5); },
         "openReport 5"},
        {"AutoSaveDialogCmd", 1241, 0, false, [](auto&) { return new AutoSaveDialogCmd(); },
         "showAutoSaveDialog"},
        {"ProfReviewRunErrorCheckCmd", 1259, 1, false, [](auto&) { return new ProfReviewRunErrorCheckCmd(); },
         "showErrorsInReturn"},
        {"ErrBtnRackCmd", 1261, 0, false, [](auto&) { return new ErrBtnRackCmd(2); }, ""},
        {"FormsListCmd", 1262, 0, false, [](auto& m) { return new FormsListCmd(nullptr, &m); },
         "showFormsListDialog"},
        {"AutoUpdateCmd", 1264, 2, false, [](auto&) { return new AutoUpdateCmd(); }, "remindToUpdate"},
        {"SaveAsPDFCmd", 1280, 2, false, [&](auto&) { return new SaveAsPDFCmd(store); }, ""},
        {"NewFormCopyCmd", 1232, 0, false, [](auto&) { return new NewFormCopyCmd(); }, ""},
    };
    for (const CommandCase& c : cases) {
        services.calls.clear();
        MvcMgmt::MvcCmd* command = c.make(main);
        ModelListener listener(transactions, {c.id});
        transactions.execute(command);

        if (c.silent) {
            EXPECT_TRUE(listener.heard.empty()) << c.name << " was announced";
        } else {
            ASSERT_EQ(listener.heard, std::vector<short>{c.id}) << c.name;
            auto* announced = dynamic_cast<RetailCmd*>(listener.messages.front().get());
            ASSERT_NE(announced, nullptr) << c.name;
            EXPECT_EQ(announced->getName(), c.name);
            EXPECT_EQ(announced->getUndoKind(), c.undoKind) << c.name;
        }
        if (*c.call != '\0')
            EXPECT_EQ(services.callsOf(c.call).size(), 1u) << c.name;
        else
            EXPECT_TRUE(services.calls.empty()) << c.name;
    }
}

TEST_F(RetailCommandsTest, AFailedHandOverLeavesTheCommandUnannounced) {
    model();
    services.failing.insert("showAboutDialog");
    ModelListener listener(transactions, {1163});
    EXPECT_THROW(transactions.execute(new AboutMavletCmd()), Exceptions::MavletException);
    EXPECT_TRUE(listener.heard.empty());
}

TEST_F(RetailCommandsTest, AnEmptyReportExplainsWhereItsDataComesFrom) {
    const DataMgmt::TaxDataStoreHandle store = model().getTaxDataStore();
    struct Case {
        int kind;
        bool entries;
        const char* call;
        const char* firstLine; // of the hint; "" when none is shown
        bool hasEntries;
        UINT fileEntry; // the File menu's entry the hint sends the person to
    };
    constexpr UINT ImportLastYear = 1186, ImportFinancial = 1183;
    const Case cases[] = {
        {2, false, "displayMessage OpenReportLoadLastYear", "If you used a tax program last year, you\n",
         false, ImportLastYear},
        {12, false, "displayMessage OpenReportLoadLastYear", "If you used a tax program last year, you\n",
         false, ImportLastYear},
        {3, false, "displayMessage OpenReportImport", "If you used Gleanary, you can\n", false,
         ImportFinancial},
        {4, false, "displayMessage OpenReportImport", "If you used a financial program, you can\n", false,
         ImportFinancial},
        {9, false, "", "", false, 0},
        {10, false, "", "", false, 0},
        {5, false, "openReport 5", "", true, 0},   // not asked
        {13, false, "openReport 13", "", true, 0}, // not asked
        {2, true, "openReport 2", "", true, 0},
    };
    for (const Case& c : cases) {
        services.calls.clear();
        services.messages.clear();
        services.reportEntries = c.entries;
        auto* command = new OpenReportWindowCmd(store, c.kind);
        ModelListener listener(transactions, {1238});
        transactions.execute(command);
        ASSERT_EQ(listener.messages.size(), 1u);
        EXPECT_EQ(static_cast<OpenReportWindowCmd*>(listener.messages.front().get())->hasEntries(),
                  c.hasEntries)
            << c.kind;
        EXPECT_EQ(services.calls, *c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{})
            << c.kind;
        if (*c.firstLine != '\0') {
            ASSERT_EQ(services.messages.size(), 1u);
            EXPECT_EQ(services.messages.front().rfind(c.firstLine, 0), 0u) << services.messages.front();
            // The entry is named as the File menu shows it, whatever line
            // ends the message breaks its name at.
            std::string oneLine = services.messages.front();
            std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
            const std::string entry = fileMenuEntry(c.fileEntry);
            ASSERT_FALSE(entry.empty()) << c.fileEntry;
            EXPECT_NE(oneLine.find("by choosing " + entry + " from the File menu."), std::string::npos)
                << c.kind << ": " << oneLine;
        }
    }
}

TEST_F(RetailCommandsTest, CommandsRecordWhatTheUserAnswered) {
    const DataMgmt::TaxDataStoreHandle store = model().getTaxDataStore();

    services.errorsAnswer = false;
    EXPECT_TRUE(run(new ProfReviewRunErrorCheckCmd())->isDeclined());
    services.errorsAnswer = true;
    EXPECT_FALSE(run(new ProfReviewRunErrorCheckCmd())->isDeclined());

    ui.pdfWritten = false;
    EXPECT_TRUE(run(new SaveAsPDFCmd(store))->hasFailed());
    ui.pdfWritten = true;
    EXPECT_FALSE(run(new SaveAsPDFCmd(store))->hasFailed());
    EXPECT_EQ(ui.pdfRequests, 2);
}

TEST_F(RetailCommandsTest, ANewFormCopyIsConfirmedByYesOrByAnEarlierDontAskAgain) {
    model();
    ui.questionAnswer = 1;
    EXPECT_FALSE(run(new NewFormCopyCmd())->isConfirmed());
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions.front(),
              "0|1|Create New Copy|Are you sure you want to create another copy of this "
              "form?|Don't show this message again|Yes,No,");

    ui.questionAnswer = 0;
    ui.tickBox = true;
    EXPECT_TRUE(run(new NewFormCopyCmd())->isConfirmed());
    ui.questionAnswer = 1; // would decline, but is not asked any more
    EXPECT_TRUE(run(new NewFormCopyCmd())->isConfirmed());
    EXPECT_EQ(ui.questions.size(), 2u);
}

TEST_F(RetailCommandsTest, AnAutoSaveThatIsNotDueSavesNothingButIsAnnounced) {
    UIMgmt::MavletPresentationModel& main = model();
    saveReturnFile("Kept");
    main.getUSTaxReturn().setFieldValue(Primitives::MVImmutableFormIdentifier(92, false),
                                        Primitives::MVImmutableIdentifier(1), 1, std::string("Changed"),
                                        false);
    ASSERT_TRUE(main.getTaxDataStore().isSaveNeeded());

    EXPECT_NE(run(new AutoSaveCmd(&main, 0)), nullptr);
    EXPECT_TRUE(main.getTaxDataStore().isSaveNeeded());

    AutoSave::getInstance();
    EXPECT_NE(run(new AutoSaveCmd(&main, 1)), nullptr);
    EXPECT_FALSE(main.getTaxDataStore().isSaveNeeded());
    EXPECT_FALSE(AutoSave::isSuspended());
    AutoSave::freeInstance();
}

// The main window as far as an autosave shows itself: its "save" image.
class SaveImageWindow : public MvcMgmt::MvcViewport {
public:
    class Image : public MvcMgmt::MvcComponent {
    public:
        using MvcComponent::setBounds;
        void paint(GraphicsMgmt::Graphics&) override {}
        void setBounds(int x, int y, int width, int height) override {
            MvcComponent::setBounds(x, y, width, height);
        }
    };

    SaveImageWindow() {
        image = new Image();
        image->setVisible(false);
        addWithKey(MvcMgmt::MvcComponentPtr(image), 6043);
    }
    using MvcContainer::setBounds;
    void createControllers() override {}
    void buildContent() override {}
    void repaint(const GraphicsMgmt::Rect*) override {}
    bool onCommand(unsigned, int, void*) override { return false; }
    void setBounds(int x, int y, int width, int height) override {
        MvcComponent::setBounds(x, y, width, height);
    }
    void paint(GraphicsMgmt::Graphics&) override {}
    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr&) override {}

    Image* image = nullptr;
};

TEST_F(RetailCommandsTest, AFailedAutoSaveLeavesAutoSaveOnAndTheSaveImageHidden) {
    UIMgmt::MavletPresentationModel& main = model();
    SaveImageWindow window;
    main.setViewport(&window);
    const std::string path = saveReturnFile("Blocked");
    main.getUSTaxReturn().setFieldValue(Primitives::MVImmutableFormIdentifier(92, false),
                                        Primitives::MVImmutableIdentifier(1), 1, std::string("Changed"),
                                        false);
    // The return's file cannot be replaced: a folder stands in its place.
    std::filesystem::remove(testdriver::posixPath(path));
    std::filesystem::create_directory(testdriver::posixPath(path));
    AutoSave::getInstance();

    // With nobody to tell, the failure reaches the caller.
    DataMgmt::TaxDataMgrHandle::getInstance().setUserInterface(nullptr);
    EXPECT_THROW(transactions.execute(new AutoSaveCmd(&main, 1)), Exceptions::MavletException);
    EXPECT_FALSE(AutoSave::isSuspended());
    EXPECT_FALSE(window.image->isVisible());

    // The program tells the person why, in words, and goes on.
    DataMgmt::TaxDataMgrHandle::getInstance().setUserInterface(&ui);
    ui.shown.clear();
    EXPECT_NO_THROW(transactions.execute(new AutoSaveCmd(&main, 1)));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_TRUE(ui.shown[0].starts_with("AutoSave did not save your return in " + path + ": "))
        << ui.shown[0];
    EXPECT_FALSE(AutoSave::isSuspended());
    EXPECT_FALSE(window.image->isVisible());
    main.setViewport(nullptr);
    AutoSave::freeInstance();
}

} // namespace
} // namespace mainmodeltest
