// Every command of the main window's menus, accelerators and buttons reaches
// its handler in the running program: the id sent to the main window ends
// in the window, dialog or data-tier request it stands for.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "core/mvc/MvcObserver.h"
#include "datatier/base/MavletException.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/model/TaxReturnType.h"
#include "formpane/FormViewport.h"
#include "mainwindow/InterviewFieldEditor.h"
#include "mainwindow/MavletPresentationModel.h"
#include "mainwindow/layout/ContentContainer.h"
#include "navigation/MainNavigationViewport.h"
#include "navigation/ViewHandler.h"
#include "platform/testdriver/FileDialogs.h"
#include "platform/testdriver/Menus.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/WindowSession.h"
#include "shell/MavletRetailWin.h"
#include "shell/NavigationFrame.h"
#include "shell/NavigationView.h"
#include "shell/ShellServices.h"
#include "toolkit/controls/WebBrowser.h"

namespace {

NavigationFrame* mainFrame() {
    return dynamic_cast<NavigationFrame*>(AfxGetMainWnd());
}

// The shell's services with every hand-over to a window or dialog recorded
// instead of shown.
class RecordingServices : public ShellRetailServices {
public:
    using ShellRetailServices::ShellRetailServices;

    void exitApplication() override { record("exitApplication"); }
    void openFormsCentral(const DataMgmt::TaxDataStoreHandle&) override { record("openFormsCentral"); }
    void openTaxSummary(const DataMgmt::TaxDataStoreHandle&) override { record("openTaxSummary"); }
    void openTopicNavigator() override { record("openTopicNavigator"); }
    void closeAllWindows() override { record("closeAllWindows"); }
    void closeMemoPad() override { record("closeMemoPad"); }
    void openHelpCentral(const DataMgmt::TaxDataStoreHandle&, const DataMgmt::TaxReturnHandle&,
                         const std::string& key) override {
        record("openHelpCentral " + key);
    }
    void openReport(const DataMgmt::TaxDataStoreHandle&, int kind) override {
        record("openReport " + std::to_string(kind));
    }
    void openErrorCheck(const DataMgmt::TaxDataStoreHandle&, bool, int) override { record("openErrorCheck"); }
    bool showFinalErrorCheckInfo(const DataMgmt::TaxReturnHandle&) override { return true; }
    void showMemoPad(const DataMgmt::TaxDataStoreHandle&, MvcMgmt::MvcViewport*,
                     MvcMgmt::MvcPresentationModel*) override {
        record("showMemoPad");
    }
    void showAboutDialog() override { record("showAboutDialog"); }
    void runCalculator() override { record("runCalculator"); }
    void showPrintOptions(const DataMgmt::TaxDataStoreHandle&,
                          UIBridgeMgmt::PrintDialogStart start) override {
        record(start == UIBridgeMgmt::PrintDialogStart::ReturnToSend ? "showPrintOptions to send"
                                                                     : "showPrintOptions");
    }
    void confirmPrint(const DataMgmt::TaxFormHandle&, UIMgmt::FormViewport*) override {
        record("confirmPrint");
    }
    void showPrintSetup() override { record("showPrintSetup"); }
    void showRecentFormsDialog(UIMgmt::FormViewport*, MvcMgmt::MvcPresentationModel*) override {
        record("showRecentFormsDialog");
    }
    void showShoebox() override { record("showShoebox"); }
    void openInBrowser(const std::string& address) override { record("openInBrowser " + address); }
    void runRapidFind(const DataMgmt::TaxReturnHandle&, bool flag) override {
        record(std::string("runRapidFind ") + (flag ? "true" : "false"));
    }
    void showAutoSaveDialog() override { record("showAutoSaveDialog"); }
    void showProxySettings() override { record("showProxySettings"); }
    // The user looks at the list and cancels it.
    int selectFromList(const std::vector<std::string>&, const std::string& title, const std::string&, int,
                       const std::string&) override {
        record("selectFromList " + title);
        return -1;
    }
    void displayMessage(const std::string&, unsigned char, unsigned char, unsigned char&, int,
                        const std::string& key) override {
        record("displayMessage " + key);
    }

    std::vector<std::string> calls;

private:
    void record(const std::string& call) { calls.push_back(call); }
};

// The commands the main model runs and the messages it sends, by id.
class ModelMessages : public MvcMgmt::MvcObserver {
public:
    ModelMessages(MvcMgmt::MvcSubject& subject, std::vector<short> ids)
        : m_subject(subject), m_ids(std::move(ids)) {
        for (short id : m_ids)
            m_subject.addObserver(this, MvcMgmt::MvcMessagePtr(new MvcMgmt::MvcMessage(id)));
    }
    ~ModelMessages() override {
        for (short id : m_ids)
            m_subject.removeObserver(this, MvcMgmt::MvcMessagePtr(new MvcMgmt::MvcMessage(id)));
    }
    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr& message) override {
        heard.push_back(message->getId());
    }
    std::vector<short> heard;

private:
    MvcMgmt::MvcSubject& m_subject;
    std::vector<short> m_ids;
};

struct CommandCase {
    unsigned id;
    // What the command ends in, in any order: the hand-overs recorded,
    // "model <id>" for each command or message of the main model, "data
    // <id>" for each data-tier message, "dialog <caption>" for a dialog the
    // user cancelled, "error: ..." for a request the program refuses.
    std::vector<std::string> outcome;
    // The caption of a dialog the command shows, which the user cancels.
    std::string cancelledDialog;
    // The answer to a message box the command shows (0: none).
    int messageBoxAnswer = 0;
    // What the command changed that no hand-over shows; empty for nothing.
    std::function<std::string()> effect;
    // What the person does first; nothing when empty.
    std::function<void()> before;
};

// A dialog of the program the user cancels, noting its caption.
void cancelDialog(const std::string& caption, std::vector<std::string>& shown) {
    testdriver::answerDialog(
        [caption, &shown](HWND dialog) {
            shown.push_back("dialog " + caption);
            EndDialog(dialog, IDCANCEL);
        },
        {"", caption});
}

class CommandMapTest : public shelltest::ShellTest {};

TEST_F(CommandMapTest, EveryMenuAcceleratorAndButtonIdReachesItsHandler) {
    MavletRetailWin application;
    ASSERT_TRUE(application.InitInstance());
    testdriver::runUntilIdle();
    UIRetailCmdMgmt::RetailServices* shellServices = UIRetailCmdMgmt::RetailServices::findInstance();
    RecordingServices services(application, application.getWindowRegistry());
    UIRetailCmdMgmt::RetailServices::setInstance(&services);
    UIMgmt::MavletPresentationModel& model = *application.getPresentationModel();

    // The user goes to the Federal tab: past the home page the return is open
    // for work. A return sent for review reaches the review's message board.
    mainFrame()->SendMessage(WM_COMMAND, 5502, 0);
    testdriver::runUntilIdle();
    DataMgmt::TaxReturnHandle& federal = model.getUSTaxReturn();
    federal.setMVInt8Property("ui_review_requested", 1);
    federal.setStringProperty("ui_review_msgbrd_user_id", "u-1");
    federal.setStringProperty("ui_review_msgbrd_psswd", "p&2");

    const std::vector<short> modelIds = {1163, 1165, 1167, 1168, 1170, 1173, 1182, 1188,
                                         1196, 1198, 1200, 1202, 1211, 1215, 1216, 1221,
                                         1226, 1232, 1233, 1238, 1241, 1280, 1199, 1184};
    const std::vector<short> dataIds = {1190, 1201, 1228, 1268, 1174, 1254};
    auto showHideForm = [&model] {
        return "show/hide form " +
               std::to_string(model.getUSTaxReturn().getMVInt8Property("ui_prop_show_hide_interview_form"));
    };
    auto formModeOf = [&model] {
        return std::string("form mode ") + (model.getNavigationViewport()->isFormPaneShown() ? "on" : "off");
    };
    const std::string tabHelp =
        "openHelpCentral topic:" + model.getNavigationViewport()->getCurrentHelpTopicTag();
    const std::string board = DataMgmt::MavletConfiguration::getInstance().getReviewMsgBoardURL();

    auto run = [&](const CommandCase& c) {
        SCOPED_TRACE("command " + std::to_string(c.id));
        ModelMessages modelHeard(model, modelIds);
        struct DataHeard : MvcMgmt::MvcObserver {
            void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr& message) override {
                heard.push_back(message->getId());
            }
            std::vector<short> heard;
        } dataHeard;
        DataMgmt::TaxDataMgrHandle& dataTier = DataMgmt::TaxDataMgrHandle::getInstance();
        for (short id : dataIds)
            dataTier.attach(&dataHeard, MvcMgmt::MvcMessagePtr(new MvcMgmt::MvcMessage(id)));
        services.calls.clear();
        const std::size_t fileDialogsBefore = testdriver::fileDialogs().size();
        std::vector<std::string> outcome;
        if (c.messageBoxAnswer != 0)
            testdriver::answerMessageBox(c.messageBoxAnswer);
        if (c.id == 1191)
            testdriver::cancelFileDialog();
        if (!c.cancelledDialog.empty())
            cancelDialog(c.cancelledDialog, outcome);
        if (c.before)
            c.before();
        try {
            // As a person opening the menu: the frame brings the command
            // states up to date first.
            mainFrame()->SendMessage(WM_INITMENU, reinterpret_cast<WPARAM>(GetMenu(mainFrame()->m_hWnd)), 0);
            mainFrame()->SendMessage(WM_COMMAND, c.id, 0);
            testdriver::runUntilIdle();
        } catch (const Exceptions::MavletException& error) {
            outcome.push_back("error: " + error.getErrorText());
        }
        for (std::size_t i = fileDialogsBefore; i < testdriver::fileDialogs().size(); ++i)
            outcome.push_back("file dialog");
        for (const std::string& call : services.calls)
            outcome.push_back(call);
        for (short id : modelHeard.heard)
            outcome.push_back("model " + std::to_string(id));
        for (short id : dataHeard.heard)
            outcome.push_back("data " + std::to_string(id));
        if (c.effect)
            outcome.push_back(c.effect());
        for (short id : dataIds)
            dataTier.detach(&dataHeard, MvcMgmt::MvcMessagePtr(new MvcMgmt::MvcMessage(id)));
        std::vector<std::string> expected = c.outcome;
        std::sort(outcome.begin(), outcome.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(outcome, expected);
    };

    // The interview shows the name page: the first input has the focus. The
    // user types a name and selects it.
    auto* main = dynamic_cast<UIMgmt::MainNavigationViewport*>(model.getNavigationViewport());
    ASSERT_NE(main, nullptr);
    const HTMLMgmt::MVFormFieldElementPtr input = main->getViewHandler()->getFieldEditor().getElement();
    ASSERT_FALSE(input.isNull());
    input->setValue(Primitives::StringPtr(new std::string("Ann")));
    input->getElement()->getDocument()->setSelectionRange(0, 3);
    // The page takes the keys back (a dialog closed before may have left
    // them elsewhere).
    const auto backToThePage = [main] { main->getInterviewBrowser()->requestFocus(); };

    // Commands of the interview, with no form pane field.
    const std::vector<CommandCase> interview = {
        // With no recent return the first entry is off; a later one the
        // list does not hold cannot be loaded.
        {1025, {}},
        // The first command that reaches the window stores the name typed
        // (the return is recalculated) before it acts.
        {1026, {"displayMessage OpenTaxDataStore#Failure#RecentFile", "data 1268", "data 1201"}},
        {1032, {}},
        // The return is checked first, and the user goes on without looking
        // at its errors; a review already requested is not started again.
        {1254,
         {"dialog Errors in Your Return", "data 1254", "closeMemoPad", "closeAllWindows", "data 1201"},
         "Errors in Your Return"},
        {1029, {"openInBrowser https://www.mavlet.com/"}},
        {1030, {"openInBrowser https://www.mavlet.com/customer_support/"}},
        {1031, {}},
        {1033, {"openInBrowser https://www.pellworth.com/"}},
        {1034, {"openInBrowser https://www.pellworth.com/mortgages/"}},
        {1035, {"openInBrowser https://www.pellworth.com/investments/"}},
        {1036, {"openInBrowser https://www.pellworth.com/officelocator/"}},
        {1037, {"openHelpCentral uicontext:Help#Corbell", "model 1226"}},
        {1038, {"openHelpCentral uicontext:Help#IRS#Instructions", "model 1226"}},
        {1039, {"openHelpCentral uicontext:Help#IRS#Publications", "model 1226"}},
        {1040, {"openHelpCentral uicontext:Help#ExplainThisForm", "model 1226"}},
        {1041, {"openHelpCentral uicontext:Help#TaxFAQs", "model 1226"}},
        {1042, {"openHelpCentral uicontext:Help#TaxChanges", "model 1226"}},
        {1043, {tabHelp, "model 1226"}},
        {6019, {tabHelp, "model 1226"}},
        {1044, {"openHelpCentral uicontext:Help#HowToUseMavlet", "model 1226"}},
        {1045, {"openHelpCentral uicontext:Help#Shortcuts", "model 1226"}},
        {1046, {"openHelpCentral uicontext:Help#TechSupport", "model 1226"}},
        {1047, {"openHelpCentral uicontext:AskATaxAdvisor", "model 1226"}},
        {1048, {"openHelpCentral uicontext:Help#TaxAndFinPlanLib", "model 1226"}},
        {1049, {"openHelpCentral uicontext:Help#WaysToCutTaxes", "model 1226"}},
        {1050, {"openHelpCentral uicontext:Help#FindOfficeLearnMore", "model 1226"}},
        {1163, {"showAboutDialog", "model 1163"}},
        {1165, {"model 1165"}},
        {1166, {"dialog Backup As"}, "Backup As"},
        {1167, {"runCalculator", "model 1167"}},
        // The clipboard commands act on the interview's selected input
        // while the page has the keys.
        {1170, {"model 1170"}, "", 0, nullptr, backToThePage},
        {1173, {"model 1173"}, "", 0, nullptr, backToThePage},
        {1196, {"model 1196"}, "", 0, nullptr, backToThePage},
        // Field commands need a field in the form pane; without one they
        // are off.
        {1164, {}},
        {1175, {}},
        {1182, {}},
        // The name page's first input goes to Form 1040.
        {1184, {"selectFromList Entries Related to this Line", "model 1184"}},
        {1187, {}},
        {1189, {}},
        {1194, {"dialog 1"}, "1"}, // the field-edit dialog of the pane's entry, cancelled
        {1176, {"exitApplication"}},
        {1177, {"showProxySettings"}},
        {1183, {"dialog Import Financial Information"}, "Import Financial Information"},
        // The return has entries not saved: the program asks first (not saved).
        {1186, {"dialog Load Last Year's Mavlet File"}, "Load Last Year's Mavlet File", IDNO},
        {1188, {"showMemoPad", "model 1188"}},
        {1191, {"file dialog", "data 1268"}, "", IDNO},
        {1193, {"openFormsCentral"}},
        // A return never saved has no password; no finance program here.
        {1195, {}},
        {1212, {}},
        {1198, {"showPrintOptions", "model 1198"}},
        {1200, {"showPrintSetup", "model 1200"}},
        {1201, {"data 1201"}},
        // A new return has nothing imported: the report says so instead.
        {1203, {"displayMessage OpenReportImport", "model 1238"}},
        {1204, {"displayMessage OpenReportImport", "model 1238"}},
        {1205, {"displayMessage OpenReportLoadLastYear", "model 1238"}},
        {1206, {"displayMessage OpenReportLoadLastYear", "model 1238"}},
        {1207, {"openReport 5", "model 1238"}},
        // The two option reports the main window removed from its menu
        // still open on their command: they list their lines of Form 1040.
        {1208, {"openReport 9", "model 1238"}},
        {1209, {"openReport 10", "model 1238"}},
        // Nothing was rejected: no e-file rejection report.
        {1210, {}},
        {1211, {"openTaxSummary", "model 1211"}},
        {1213, {"dialog Save As"}, "Save As"},
        {1214, {"dialog Save As"}, "Save As"},
        {1215, {"showShoebox", "model 1215"}},
        // The update configuration is written and the update program started.
        {1218,
         {"started MavletUpdate.exe"},
         "",
         0,
         [this] {
             const auto& launches = processes().launches();
             const bool started = !launches.empty() && !launches.back().arguments.empty() &&
                                  launches.back().arguments[0].ends_with("MavletUpdate.exe");
             return std::string(started ? "started MavletUpdate.exe" : "nothing started");
         }},
        {1228, {"data 1228", "data 1201", "openErrorCheck"}},
        {1233, {"runRapidFind false", "model 1233"}},
        {1241, {"showAutoSaveDialog", "model 1241"}},
        {1251, {"data 1268"}},
        {1253, {"openHelpCentral topic:ProfessionalReview", "model 1226"}},
        {1255, {"openInBrowser " + board + "?UGUID=u-1&PGUID=p%262"}},
        // Nothing was sent: the e-file status page shows.
        {1260, {"data 1268"}},
        {1280, {"dialog Save As PDF", "model 1280"}, "Save As PDF"},
        {6020, {"runRapidFind false", "model 1233"}},
        {6021, {"data 1228", "data 1201", "openErrorCheck"}},
        {6022, {"openHelpCentral uicontext:AskATaxAdvisor", "model 1226"}},
        {6023, {"openTopicNavigator", "model 1221"}},
        {6026, {"data 1201"}},
        {6027, {"runCalculator", "model 1167"}},
        {6040, {"show/hide form 1"}, "", 0, showHideForm},
        {6039, {"show/hide form 0"}, "", 0, showHideForm},
        // Delete Form needs the form alone.
        {1174, {}},
    };
    for (const CommandCase& c : interview) {
        run(c);
        // Forms Central and the Error Check window close again (the window
        // registry tells the model).
        if (c.id == 1193)
            model.onFormsCentralClosed();
        if (c.id == 1228 || c.id == 6021)
            model.resumeMainWindowUpdates();
    }

    // The form alone: the two worksheets of their commands, and a W-2
    // opened as Forms Central opens it.
    auto worksheetOf = [&model, &formModeOf] {
        UIMgmt::FormViewport* pane = model.getNavigationViewport()->getFormViewport();
        const DataMgmt::TaxFormHandle form = pane != nullptr ? pane->getForm() : DataMgmt::TaxFormHandle();
        return formModeOf() + ": " + (form.isEmpty() ? std::string("nothing") : form.getCopyTitle());
    };
    const std::vector<CommandCase> showForm = {
        // Shown, then its copy made and the return figured with it.
        // A new worksheet is figured once more before it is shown.
        {1159,
         {"data 1201", "data 1201", "data 1201", "data 1201", "form mode on: Do You Need 1040?"},
         "",
         0,
         worksheetOf},
        {1160,
         {"data 1201", "data 1201", "data 1201", "data 1201", "form mode on: Standard Deduction Chart"},
         "",
         0,
         worksheetOf},
        {6034, {"model 1168", "data 1201", "form mode off"}, "", 0, formModeOf},
        {6037, {"data 1201", "form mode on"}, "", 0, formModeOf}};
    for (const CommandCase& c : showForm)
        run(c);
    DataMgmt::TaxReturnHandle w2Return = model.getUSTaxReturn();
    model.openForm(w2Return, w2Return.getTaxFormDescriptor(Primitives::MVImmutableFormIdentifier(52, false)),
                   1);
    testdriver::runUntilIdle();
    const std::vector<CommandCase> formMode = {
        {6036, {"model 1182"}},
        {6035, {"model 1216"}},
        {1182, {"model 1182"}},
        // The W-2's first line has no related entries.
        {1184, {"displayMessage JumpToRelated#NoRelatedEntries", "model 1184"}},
        {6029, {"confirmPrint", "model 1199"}},
        {6030, {"showRecentFormsDialog", "model 1202"}},
        {6041, {"dialog Create New Copy", "model 1232"}, "Create New Copy"},
        // Deleting the W-2 deletes its one copy: the form pane closes.
        {6028, {"data 1174", "data 1201", "model 1168", "data 1201", "form mode off"}, "", 0, formModeOf},
        {6038, {"data 1201", "form mode on"}, "", 0, formModeOf},
        {6034, {"model 1168", "data 1201", "form mode off"}, "", 0, formModeOf},
        // The commands above changed the return: the user does not save it.
        {1190, {"data 1190", "closeMemoPad", "closeAllWindows", "data 1268", "data 1268"}, "", IDNO},
    };
    for (const CommandCase& c : formMode)
        run(c);

    UIRetailCmdMgmt::RetailServices::setInstance(shellServices);
    mainFrame()->PostMessage(WM_CLOSE);
    application.Run();
}

} // namespace
