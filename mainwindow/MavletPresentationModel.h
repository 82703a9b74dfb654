#pragma once

#include <string>

#include "core/mvc/MvcNotifyDictionary.h"
#include "core/mvc/MvcObserver.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/topics/TopicHandle.h"
#include "formpane/FormPresentationModel.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/FontPool.h"

namespace MvcMgmt {
class MvcCmd;
}
namespace ImportMgmt {
class ImporterPtr;
}
namespace IOMgmt {
class FileNamePtr;
}
namespace CmdMgmt {
class AuditCmd;
}
namespace ReviewMgmt {
class ReviewInitiatorPtr;
}

namespace CmdMgmt {
class LoadLastYearCmd;
class RequestFinancialPlanCmd;
} // namespace CmdMgmt

namespace UIMgmt {

class NavigationViewport;

// The main window's model: it holds the open return file and the return the
// user works on, follows the data tier's change messages, runs the main
// window's commands through its transaction model and gives the main menu
// its item states. There is one per program.
//
// It also owns the program's only font pool and colour pool: from its
// construction to its destruction they answer FontPool::getInstance() and
// ColorPool::getInstance(). The application object's factories must exist
// before it is made.
class MavletPresentationModel : public FormPresentationModel, public MvcMgmt::MvcObserver {
public:
    // Messages the model sends to its observers.
    enum : short {
        Msg_DataStoreShown = 13,   // another data store is shown
        Msg_DataStoreOpened = 14,  // a saved data store was opened
        Msg_LeavingPage = 17,      // the interview page is about to be left
        Msg_DataImported = 18,     // an import brought data into the shown store
        Msg_FormPaneClosed = 1168, // the form pane was closed
    };

    MavletPresentationModel();
    MavletPresentationModel(const MavletPresentationModel&) = delete;
    MavletPresentationModel& operator=(const MavletPresentationModel&) = delete;
    // Drops every subscription first; the colour pool goes before the font pool.
    ~MavletPresentationModel() override;

    // Menu states: refreshes the command flags before the menu drops down.
    std::unique_ptr<DynamicMenuItemStateIter> getDynamicMenuItemStates() override;
    void initCommandStates() override;
    virtual void updateCommandStates();

    // The form pane of the main window. openForm shows that copy of the form
    // in form mode; the current field is the one with focus (null when
    // none); committing applies the form pane's entry while the form fills
    // the window.
    void openForm(const DataMgmt::TaxReturnHandle& taxReturn, const DataMgmt::TaxFormDescHandle& form,
                  int copy) override;
    DataMgmt::FormFieldHandle* getCurrentField() override;
    FormViewport* getFormViewport() override;
    bool commitFieldEdit() override;

    // Set once, right after the main window is built; not owned.
    void setNavigationViewport(NavigationViewport* viewport) { m_navigationViewport = viewport; }
    NavigationViewport* getNavigationViewport() const { return m_navigationViewport; }

    void update(MvcMgmt::MvcSubject* subject, const MvcMgmt::MvcMessagePtr& message) override {
        onMessage(subject, message);
    }
    void onMessage(MvcMgmt::MvcSubject* subject, const MvcMgmt::MvcMessagePtr& message);
    void attachDataMessage(short messageId);
    void detachDataMessage(short messageId);
    // Makes the federal return the one the user works on and gives it fresh
    // interface properties; throws for any other return.
    void initUserInterface(const DataMgmt::TaxReturnHandle& usTaxReturn);

    const DataMgmt::TaxReturnHandle& getCurrentReturn() const { return m_currentReturn; }
    void setCurrentReturn(const DataMgmt::TaxReturnHandle& taxReturn) { m_currentReturn = taxReturn; }
    DataMgmt::TaxReturnHandle& getUSTaxReturn() { return m_usTaxReturn; }
    bool isInteractive() const { return m_interactive; }

    // Operations that run one command.
    virtual void exitProgram();
    virtual void showURL(const std::string& address);
    virtual void autoUpdate();
    void openReport(int reportKind);
    void openPopupExplanation(const std::string& address);
    void openTaxSummary();
    void openNavigator();
    void closeNavigator();
    void onButtonRack(int buttonId);
    void onTaskButtonRack(int buttonId);
    void openPrintSetup();
    void openCalculator();
    void showAbout();
    void autoSave(int triggerKind);
    void openAutoSaveSettings();
    void openShoebox();
    void saveAsPDF();
    // The Print dialog on the choices of the last print; on the return to send.
    void print();
    void printReturnToSend();
    void closeAllWindows();
    void newFormCopy();
    void openMemoPad();
    void openMoneyTaxSummary();

    // The interview: a topic or a topic by id (after telling the page it is
    // about to be left), the filing options, the e-file status, a fresh
    // showing of the current page; whether the current topic re-evaluates
    // its statuses (for its whole tab).
    virtual void goToTopic(const TopicMgmt::TopicHandle& topic);
    virtual void goToTopicId(const Primitives::MVImmutableTopicIdentifier& topic);
    virtual void openFilingOptions();
    virtual void checkEFileStatus();
    void refreshInterview();
    void resetTopics(bool wholeTab);
    // The program was updated or last year's return loaded while the
    // interview stood on the page that asked for it: it moves on.
    virtual void continueAfterLastYearImport();
    virtual void continueAfterProgramUpdate();

    // Updates, imports, reviews and batch printing.
    virtual void runProgramUpdate();
    void offerUpdate();
    // At start: offers back a return that AutoSave kept before the program
    // ended without its being saved.
    void offerRecoveredReturn();
    bool loadLastYear();
    // Last year's return from a file the interview's list names.
    void loadLastYear(const std::string& fileName);
    // The Import Financial Information command: the data tier asks for the
    // format and the file; the report of what came in follows.
    void importFinancialData();
    void importData(int format, const IOMgmt::FileNamePtr& file);
    void printForms(int printFlags, bool useSetupPrinter);
    void openProfessionalReview();
    // Audits the return for a professional review; the review's error check
    // follows when the federal return has messages.
    void runErrorCheck();

    virtual bool handleStringRequest(const std::string&) { return false; }
    // The review message board, signed in with the return's board identity.
    void showURLWithIds();
    void selectStepButton(int buttonId);
    void recalculate(short tabId);
    void showFormPane();
    void closeFormPane();
    void hideInterviewForm();
    void showInterviewForm();
    void printCurrentForm();
    // Deletes the copy of the form shown that the copy selector names (the
    // only copy when it has none).
    void deleteFormCopy();
    // Adds a copy of the form selected in the copy selector; the data tier's
    // answer (1172) shows it.
    void createFormCopy();

    // Forms Central and the Error Check window own the return while open:
    // the main window stops following jumps and deleted copies meanwhile.
    void openFormsCentral();
    void onFormsCentralClosed();
    void resumeMainWindowUpdates();
    void showErrorCheck(bool warnBeforeOpening, bool inEFiling);

    // The first return of the run: with openExisting, the most recent
    // return when there is one and it opens; otherwise a new return.
    void openInitialReturn(bool openExisting, bool interactive);
    bool openMostRecentReturn();
    // Why the most recent return did not open ("" when it did or was not tried).
    const std::string& getOpenFailure() const { return m_openFailure; }
    // Opens entry index (0-3) of the recent returns, explaining a failure.
    void openRecentReturn(int index);

    // Help: every help request ends in Help Central at a key.
    void openHelpCentral(const std::string& helpKey);
    // A help key, as the data tier translates it, and the Help button of a
    // dialog by its help id.
    void openHelpForKey(const std::string& helpKey);
    void openHelpForId(int helpId);
    void openProfessionalReviewHelp() { openHelpForKey("ProfessionalReview"); }
    void openAskATaxAdvisor();
    void openRapidFind(bool flag);
    void openContextHelp();
    // Dispatches a help link clicked in a page of the return.
    void followHelpLink(DataMgmt::TaxReturnHandle taxReturn, const std::string& link);
    std::string makeHelpLinkKey(const std::string& abbreviation, const std::string& link) const;
    std::string getStateHelpPrefix(const DataMgmt::TaxReturnHandle& taxReturn) const;

    // The menu texts of the Tab Help item and of recent return n (0-3).
    static void getTabHelpMenuText(MenuPresentationModel* model, int* action, std::string* text);
    static void getRecentReturnMenuText(MenuPresentationModel* model, int entry, int* action,
                                        std::string* text);

private:
    void execute(MvcMgmt::MvcCmd* command) { MvcTransactionModel::execute(command); }
    void notifyMessage(short messageId);
    // Recalculates the open store as a change message asks: all topics.
    void recalcStore();
    void clearChangeMarks();
    void attachViewportUpdates();
    void detachViewportUpdates();

    void onImportData(const ImportMgmt::ImporterPtr& importer);
    void onLoadLastYear(const CmdMgmt::LoadLastYearCmd& command);
    void onRequestFinancialPlan(const CmdMgmt::RequestFinancialPlanCmd& command);
    void onOpenErrorCheck(bool warnBeforeOpening, bool inEfiling);
    void onProfessionalReview(const ReviewMgmt::ReviewInitiatorPtr& initiator);
    void onReviewAudit(const CmdMgmt::AuditCmd& audit);
    void writeHelpLinkPage(const DataMgmt::TaxReturnHandle& taxReturn, const std::string& link,
                           const std::string& abbreviation, const std::string& shortKey);
    void onNewDataStore(const DataMgmt::TaxDataStoreHandle& store);
    void onOpenTaxDataStore(const DataMgmt::TaxDataStoreHandle& store);
    void onOpenRecentTaxDataStore(const DataMgmt::TaxDataStoreHandle& store);
    void openDataStore(const DataMgmt::TaxDataStoreHandle& store);
    void createUSReturn();
    void ensureReturnProperties();
    void initReturnProperties();
    void setTaxDataStore(const DataMgmt::TaxDataStoreHandle& store) { dataStore = store; }
    void setInteractive(bool interactive) { m_interactive = interactive; }
    void openHelpCentralFor(const std::string& helpKey);

    DataMgmt::TaxReturnHandle m_currentReturn;
    DataMgmt::TaxReturnHandle m_usTaxReturn;
    MvcMgmt::MvcNotifyDictionaryPtr m_notifyDictionary;
    GraphicsMgmt::FontPool m_fontPool;
    GraphicsMgmt::ColorPool m_colorPool;
    NavigationViewport* m_navigationViewport = nullptr;
    bool m_formCopyPending = false;
    bool m_auditCheckDone = true;
    bool m_errorCheckOpen = false;
    bool m_formsCentralOpen = false;
    bool m_interactive = true;
    std::string m_openFailure;
    // The field getCurrentField points at.
    DataMgmt::FormFieldHandle m_currentField;
};

} // namespace UIMgmt
