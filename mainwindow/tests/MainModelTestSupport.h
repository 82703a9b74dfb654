#pragma once

// The main model's tests run it over the real data tier on a copy of the
// sample installation, with the windows it hands over to and the main
// window's viewport replaced by recorders.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "commands/RetailServices.h"
#include "core/mvc/MvcObserver.h"
#include "datatier/callbacks/UserInterface.h"
#include "mainwindow/MavletPresentationModel.h"
#include "mainwindow/NavigationViewport.h"
#include "platform/testdriver/SessionTest.h"
#include "toolkit/graphics/win/WinColorFactory.h"
#include "toolkit/graphics/win/WinDIBitmapFactory.h"
#include "toolkit/graphics/win/WinFontFactory.h"

namespace mainmodeltest {

// Records every hand-over as one line: the operation's name, then its
// text argument when it has one ("openHelpCentral topic:x").
class RecordingServices : public UIRetailCmdMgmt::RetailServices {
public:
    void exitApplication() override { record("exitApplication"); }
    void openFormsCentral(const DataMgmt::TaxDataStoreHandle&) override { record("openFormsCentral"); }
    void openTaxSummary(const DataMgmt::TaxDataStoreHandle&) override { record("openTaxSummary"); }
    void openTopicNavigator() override { record("openTopicNavigator"); }
    void closeTopicNavigator() override { record("closeTopicNavigator"); }
    void openPopupExplanation(const std::string& address) override {
        record("openPopupExplanation " + address);
    }
    void closeAllWindows() override { record("closeAllWindows"); }
    void openHelpCentral(const DataMgmt::TaxDataStoreHandle&, const DataMgmt::TaxReturnHandle&,
                         const std::string& helpKey) override {
        record("openHelpCentral " + helpKey);
    }
    void openReport(const DataMgmt::TaxDataStoreHandle&, int kind) override {
        record("openReport " + std::to_string(kind));
    }
    void closeReport() override { record("closeReport"); }
    void openErrorCheck(const DataMgmt::TaxDataStoreHandle&, bool inEfiling, int returnType) override {
        record("openErrorCheck " + std::to_string(inEfiling) + " " + std::to_string(returnType));
    }
    bool showFinalErrorCheckInfo(const DataMgmt::TaxReturnHandle&) override {
        record("showFinalErrorCheckInfo");
        return finalCheckAnswer;
    }
    bool reportHasEntries(const DataMgmt::TaxDataStoreHandle&, int) override { return reportEntries; }
    void showMemoPad(const DataMgmt::TaxDataStoreHandle&, MvcMgmt::MvcViewport*,
                     MvcMgmt::MvcPresentationModel*) override {
        record("showMemoPad");
    }
    void closeMemoPad() override { record("closeMemoPad"); }
    void showAboutDialog() override { record("showAboutDialog"); }
    void runCalculator() override { record("runCalculator"); }
    void showPrintOptions(const DataMgmt::TaxDataStoreHandle&,
                          UIBridgeMgmt::PrintDialogStart start) override {
        record(start == UIBridgeMgmt::PrintDialogStart::ReturnToSend ? "showPrintOptions to send"
                                                                     : "showPrintOptions");
    }
    void confirmPrint(const DataMgmt::TaxFormHandle& form, UIMgmt::FormViewport*) override {
        record("confirmPrint " + std::to_string(form.getID().getImmutableID()) + "/" +
               std::to_string(form.getCopy()));
    }
    void showPrintSetup() override { record("showPrintSetup"); }
    void showRecentFormsDialog(UIMgmt::FormViewport*, MvcMgmt::MvcPresentationModel*) override {
        record("showRecentFormsDialog");
    }
    void showFormsListDialog(UIMgmt::FormViewport*, MvcMgmt::MvcPresentationModel*) override {
        record("showFormsListDialog");
    }
    void showShoebox() override { record("showShoebox"); }
    void openInBrowser(const std::string& address) override { record("openInBrowser " + address); }
    void runRapidFind(const DataMgmt::TaxReturnHandle&, bool flag) override {
        record(std::string("runRapidFind ") + (flag ? "true" : "false"));
    }
    void showAutoSaveDialog() override { record("showAutoSaveDialog"); }
    void showProxySettings() override { record("showProxySettings"); }
    int selectFromList(const std::vector<std::string>& items, const std::string& title, const std::string&,
                       int, const std::string&) override {
        lists.push_back(items);
        record("selectFromList " + title);
        return listAnswer;
    }
    bool showErrorsInReturn() override {
        record("showErrorsInReturn");
        return errorsAnswer;
    }
    void remindToUpdate() override { record("remindToUpdate"); }
    void updateMainWindowTitle() override { record("updateMainWindowTitle"); }
    void displayMessage(const std::string& text, unsigned char, unsigned char, unsigned char&, int,
                        const std::string& helpKey) override {
        messages.push_back(text);
        record("displayMessage " + helpKey);
    }
    bool isAutoSaveInitialized() override { return autoSaveInitialized; }
    void setAutoSaveSuspended(bool suspended) override {
        record(std::string("setAutoSaveSuspended ") + (suspended ? "true" : "false"));
    }

    // The calls whose line starts with prefix.
    std::vector<std::string> callsOf(const std::string& prefix) const;

    std::vector<std::string> calls;
    std::vector<std::string> messages;
    std::vector<std::vector<std::string>> lists;
    int listAnswer = -1;
    std::set<std::string> failing; // operations that throw MavletException
    bool reportEntries = true;
    bool errorsAnswer = true;
    bool finalCheckAnswer = true;
    bool autoSaveInitialized = true;

private:
    void record(const std::string& call);
};

// The data tier's dialogs as a script: the question's answer and whether a
// PDF gets written.
class ScriptedUserInterface : public UIBridgeMgmt::UserInterface {
public:
    void displayMessage(const std::string& text, unsigned char, unsigned char, unsigned char& answer, int,
                        const std::string&) override {
        shown.push_back(text);
        answer = 1;
    }
    bool editField(unsigned, DataMgmt::TaxDataStoreHandle&, DataMgmt::FormFieldHandle&, bool*, std::string&,
                   bool*, bool*, std::vector<UIBridgeMgmt::ItemizedListItem>*, std::string*, bool*) override {
        return false;
    }
    void showThreeButtonDialog(int messageNumber, int dialogType, const std::string& title,
                               const std::string& text, const std::string& checkBoxText, int,
                               const std::string& button1, const std::string& button2,
                               const std::string& button3, int& answer, const std::string&) override;
    bool askSaveExistingReturn(DataMgmt::TaxDataStoreHandle&, int) override {
        ++saveQuestions;
        return true;
    }
    // Saves to fileToSaveAs.
    bool saveReturnAs(DataMgmt::TaxDataStoreHandle& store, Primitives::TaxDataStoreIDPtr& file,
                      std::string proposedName, int value, bool autoSaveAs) override;
    bool saveReturnAsPDF(DataMgmt::TaxDataStoreHandle&, const Primitives::TaxDataStoreIDPtr&) override {
        ++pdfRequests;
        return pdfWritten;
    }

    // The service is never reached.
    int checkEFileStatus(const std::string&, const char* const[25], const char* const[25],
                         IOMgmt::FileNamePtr&) override {
        ++statusRequests;
        return 1;
    }
    int statusRequests = 0;
    std::string fileToSaveAs;
    std::vector<std::string> shown;
    std::vector<std::string> questions; // "number|type|title|text|check box|buttons"
    int questionAnswer = 0;
    std::set<int> notAskedAgain; // message numbers whose box was ticked
    bool tickBox = false;
    bool pdfWritten = true;
    int pdfRequests = 0;
    int saveQuestions = 0;
};

// The main window's viewport as far as the model uses it.
class FakeNavigationViewport : public UIMgmt::NavigationViewport {
public:
    class DataObserver : public MvcMgmt::MvcObserver {
    public:
        void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr& message) override {
            heard.push_back(message->getId());
        }
        std::vector<short> heard;
    };

    MvcMgmt::MvcObserver* getDataObserver() override { return &observer; }
    void selectTab(short tabId, bool notify) override {
        calls.push_back("selectTab " + std::to_string(tabId) + (notify ? " true" : " false"));
    }
    short getCurrentTabId() const override { return tabId; }
    std::string getCurrentTabName() const override { return tabName; }
    std::string getCurrentHelpTopicTag() const override { return helpTopicTag; }
    bool selectStepTopic(const Primitives::MVImmutableTopicIdentifier& topic) override {
        calls.push_back("selectStepTopic " + std::to_string(topic.getImmutableID()));
        return true;
    }
    void selectStepButton(int buttonId) override {
        calls.push_back("selectStepButton " + std::to_string(buttonId));
    }
    void showStepPanel(short tabId) override { calls.push_back("showStepPanel " + std::to_string(tabId)); }
    TopicMgmt::TopicHandle getCurrentTopic() const override { return TopicMgmt::TopicHandle(); }
    UIMgmt::ContentContainer* getContentContainer() override { return nullptr; }
    UIMgmt::CopyComboBox* getCopyComboBox() override { return nullptr; }
    UIMgmt::FormViewport* getFormViewport() override { return nullptr; }
    void updateMeterReturns() override { calls.push_back("updateMeterReturns"); }
    void attachTopicNavigator(ControlMgmt::TopicListBox*, ControlMgmt::Viewport*) override {}
    void refreshTopicNavigator() override {}
    void filterTopicNavigator(int) override {}
    void closeNavigator() override { calls.push_back("closeNavigator"); }
    void updateRefundMeter() override { calls.push_back("updateRefundMeter"); }
    void setNavigatorTopic(const Primitives::MVImmutableTopicIdentifier& topic) override {
        calls.push_back("setNavigatorTopic " + std::to_string(topic.getImmutableID()));
    }
    DataMgmt::FormFieldHandle getCurrentField() const override { return field; }
    bool isFormPaneShown() const override { return formPaneShown; }
    bool commitFormPaneEdit() override { return commitAnswer; }
    void jumpToField(bool formPane, MvcMgmt::MvcMessage*, bool) override {
        calls.push_back(std::string("jumpToField ") + (formPane ? "true" : "false"));
    }
    void setInterviewFormHidden(bool hidden) override {
        calls.push_back(std::string("setInterviewFormHidden ") + (hidden ? "true" : "false"));
    }
    DataMgmt::TaxFormHandle getDisplayedForm() const override { return displayedForm; }
    int getFormCopyCount() const override { return copyCount; }
    DataMgmt::TaxFormHandle getSelectedFormCopy() const override { return selectedCopy; }
    void showCreatedFormCopy(const DataMgmt::TaxFormHandle& form) override {
        calls.push_back("showCreatedFormCopy " + std::to_string(form.getID().getImmutableID()) + "/" +
                        std::to_string(form.getCopy()));
    }

    std::vector<std::string> callsOf(const std::string& prefix) const;

    DataObserver observer;
    std::vector<std::string> calls;
    short tabId = 0;
    std::string tabName = "Federal";
    std::string helpTopicTag;
    DataMgmt::FormFieldHandle field;
    bool formPaneShown = false;
    bool commitAnswer = true;
    DataMgmt::TaxFormHandle displayedForm;
    DataMgmt::TaxFormHandle selectedCopy;
    int copyCount = 0;
};

// Records the ids of the messages a subject sends for the ids it follows.
class ModelListener : public MvcMgmt::MvcObserver {
public:
    ModelListener(MvcMgmt::MvcSubject& subject, std::vector<short> ids);
    ~ModelListener() override;
    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr& message) override;

    std::vector<short> heard;
    std::vector<MvcMgmt::MvcMessagePtr> messages;

private:
    MvcMgmt::MvcSubject& m_subject;
    std::vector<short> m_ids;
};

// A program on a fresh copy of the sample installation with its settings,
// the data tier's scripted dialogs, the recorders installed and the
// application's graphics factories; the model is made on demand.
class MainModelTest : public testdriver::SessionTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The model with the viewport set and the first (new) return open.
    UIMgmt::MavletPresentationModel& model();
    // Saves the open return, with a name, to a file that becomes the most
    // recent return; answers its path.
    std::string saveReturnFile(const std::string& name);

    ScriptedUserInterface ui;
    RecordingServices services;
    FakeNavigationViewport viewport;
    GraphicsMgmtImp::WinFontFactory fontFactory;
    GraphicsMgmtImp::WinColorFactory colorFactory;
    GraphicsMgmtImp::WinDIBitmapFactory bitmapFactory;
    std::unique_ptr<UIMgmt::MavletPresentationModel> m_model;
};

} // namespace mainmodeltest
