#pragma once

#include <string>
#include <vector>

#include "core/mvc/MvcMessage.h"
#include "datatier/base/Primitives.h"
#include "datatier/base/UtilsTypes.h"
#include "datatier/model/TaxReturnType.h"

namespace EFileMgmt {
class EFileMgrHandle;
}
namespace HelpMgmt {
class HelpLocatorFactory;
}
namespace MvcMgmt {
class MvcObserver;
}
namespace ImportMgmt {
class ImportMgr;
}
namespace PersistanceMgmt {
class PersistanceBridge;
}
namespace ReviewMgmt {
class ReviewMgr;
}
namespace ReportMgmt {
class FilingChecklistReportPtr;
class ParagraphBasedReportPtr;
class TaxProjectionReportPtr;
class TaxReviewReportPtr;
class TaxSummaryReportIter;
} // namespace ReportMgmt
namespace UIBridgeMgmt {
class UserInterface;
}
namespace TopicMgmt {
class TopicHandle;
class TopicHandleIter;
class TopicIDIter;
class TopicPathHandle;
} // namespace TopicMgmt

namespace DataMgmt {

class FormFieldDescHandle;
class FormFieldHandle;
class MavletConfiguration;
class TaxDataMgr;
class TaxDataStoreHandle;
class TaxDataStoreHandleIter;
class TaxReturnDescHandle;
class TaxReturnDescHandleIter;
class TaxReturnHandle;
class TaxFormDescHandle;
class SearchTopicIter;
class SearchTopicKeyIter;
class ShoeboxItemPtr;

// The data manager's handle, one per program. It forwards to the manager,
// which is made on first use and deleted by freeInstance.
class TaxDataMgrHandle {
public:
    static TaxDataMgrHandle& getInstance();
    // Deletes the manager; the next use makes a new one.
    static void freeInstance();

    // Not owned. Null until the program installs one.
    void setUserInterface(UIBridgeMgmt::UserInterface* userInterface);
    UIBridgeMgmt::UserInterface* getUserInterface() const;
    void setPersistanceBridge(PersistanceMgmt::PersistanceBridge* bridge);
    void setMavletConfiguration(MavletConfiguration* configuration);
    MavletConfiguration* getMavletConfiguration() const;
    // The import and review services the program installs at start-up (not
    // owned; null until installed and after the program withdraws them).
    void setImportManager(ImportMgmt::ImportMgr* importManager);
    ImportMgmt::ImportMgr* getImportManager() const;
    void setReviewManager(ReviewMgmt::ReviewMgr* reviewManager);
    ReviewMgmt::ReviewMgr* getReviewManager() const;

    // Registers the observer for the message's id; once per observer and id.
    void attach(MvcMgmt::MvcObserver* observer, const MvcMgmt::MvcMessagePtr& message);
    // Ends the registration; one that does not exist is ignored.
    void detach(MvcMgmt::MvcObserver* observer, const MvcMgmt::MvcMessagePtr& message);

    // Data stores (persistence/DataStoreCommands.cpp). Each takes the
    // caller's store and leaves that handle as it was; the new open store
    // reaches the caller in the message.
    // A new, empty store with a temporary identity (after the save question
    // when the store needs saving) becomes the open store; 1190, then the
    // first page of the returns its receiver made (1268).
    void newTaxDataStore(const TaxDataStoreHandle& store);
    // Asks for a return file and opens it (asking a protected file's
    // password); 1191. A file that cannot be opened is shown and changes nothing.
    void openTaxDataStore(const TaxDataStoreHandle& store);
    // The same for a named file, after the save question.
    void openTaxDataStore(const TaxDataStoreHandle& store, const std::string& fileName);
    // Opens entry index of the recent returns; 1234. Throws MavletException
    // when the file cannot be opened (" is not installed" in the text when it
    // holds a return type the installation lacks) and the iterator's text
    // for an index past the list. When interactive, the interview then shows
    // where the return left off (1268).
    void openRecentTaxDataStoreCmd(const TaxDataStoreHandle& store, int index, bool interactive = true);
    // The open store first; nothing before the first store.
    TaxDataStoreHandleIter getTaxDataStores() const;
    // Writes the store to its file (TaxDataStoreHandle::save); with
    // onlyWhenNeeded, only when it needs saving. A store that has no file
    // yet is saved, when not interactive (AutoSave), to the recovery file of
    // the returns folder (persistence/RecoveryFile.h) and still needs saving.
    // Not interactive, what stops the save is told, or asked, through the
    // user interface (persistence/StoreSaving.h).
    void save(const TaxDataStoreHandle& store, bool interactive, bool onlyWhenNeeded);
    // At start: when the recovery file holds a return that was not saved
    // before the program last ended, asks whether to open it. Yes opens it
    // as a return without a name that needs saving (1191; a protected one
    // asks its password first); No removes the file. True when it opened.
    bool offerRecoveredReturn(const TaxDataStoreHandle& store);
    // Whether the store is kept in a file (it was saved or opened).
    bool isValidStorage(const TaxDataStoreHandle& store) const;
    void recalc(const TaxDataStoreHandle& store, bool all, bool topics);
    // Asks the user interface to save the store when it needs saving (force:
    // also when AutoSave's interval has not passed) (model/MainWindowDataOps.cpp).
    void triggerAutoSave(const TaxDataStoreHandle& store, bool force);
    // Whether the program's main window shows (it says so whenever it paints).
    void setGUIIsShown(bool shown);
    bool isGUIShown() const;

    // Validates the text against the field's validator. Accepted, it is
    // stored and the store recalculated; refused, the reason is shown and
    // the value stays. Either way an EditCmd (1169) reaches the observers
    // before the call returns, then, when the value changed, 1201.
    void editFormField(const FormFieldHandle& field, const std::string& text);
    // Runs the field-edit dialog (mode 0 on its first page, mode 1 on the
    // itemized list) and applies the answers; sends an EditFieldPropertiesCmd
    // (1175) before returning, then 1201 when a value changed.
    void editFieldProperties(Utils::EditFieldPropertiesMode mode, const FormFieldHandle& field);
    // The field-edit dialog on the Entry Information page of a calculated
    // entry (1175, then 1201 when a value changed), then 1230 so that a form
    // pane opens its editor again.
    void editCalculatedField(const FormFieldHandle& field);
    // The carried-entry choice of the user interface, then 1230.
    void editCarriedField(const FormFieldHandle& field);
    // The field-edit dialog on the itemized-list page (1175).
    void openItemizedList(const FormFieldHandle& field);
    // Asks which itemized list of the same form copy moves to this field and
    // moves it (1175, then 1201 when a value changed); nothing when the form
    // copy has no other list or the user cancels.
    void moveItemizedList(const FormFieldHandle& field);
    // Set or clear the tentative mark (1175, status 0).
    void markEstimated(const FormFieldHandle& field);
    void unMarkEstimated(const FormFieldHandle& field);

    // The current text of a page macro for a return (see PageMacros.h); ""
    // for an unknown number. One service under two names.
    Primitives::StringPtr getDynamicText(const TaxReturnHandle& taxReturn, int macro) const;
    Primitives::StringPtr getMacroText(const TaxReturnHandle& taxReturn, int macro) const;

    // Interview pages (model/InterviewPageQueries.cpp). Whether a page
    // button's user event is available now.
    bool isPageButtonEnabled(const TaxDataStoreHandle& store,
                             const Primitives::MVImmutableIdentifier& event) const;
    // The instances of the current topic (topic 0) or of the topic named, a
    // place-holder first when the topic lets the user add one.
    TopicMgmt::TopicHandleIter getTopicInstances(const TaxDataStoreHandle& store,
                                                 const Primitives::MVImmutableTopicIdentifier& topic) const;
    // What a page's list of last year's return files shows: whether its
    // first file is selected, the file patterns ("\" then patterns joined by
    // "|"), the setting that remembers the choice, the folders searched in
    // order, and the texts shown when no file is found.
    void getFileListSettings(const TaxDataStoreHandle& store, bool& selectFirst, std::string& pattern,
                             std::string& propertyKey, std::vector<std::string>& folders,
                             std::vector<std::string>& emptyTexts) const;

    // The interview (model/InterviewOperations.cpp). Each operation that
    // shows a topic announces it with a ChangeTopicStateCmd (1268) before it
    // returns; an empty store does nothing.
    // Shows the topic the store's interview is on (where its federal return
    // left off, else the first page).
    void startInterview(const TaxDataStoreHandle& store);
    // Announces the topic on show again.
    void refreshInterview(const TaxDataStoreHandle& store);
    // Moves the interview by a user event (TopicMgmt::kUserEvent_*, page events from 100).
    void changeInterviewState(const TaxDataStoreHandle& store,
                              const Primitives::MVImmutableIdentifier& event);
    // The same for an event on an instance of a repeating topic: ADD adds one
    // (the instance may be the place-holder), EDIT and BEGIN show it, DELETE
    // removes it; any other event as changeInterviewState.
    void changeInstanceState(const TaxDataStoreHandle& store, const Primitives::MVImmutableIdentifier& event,
                             const TopicMgmt::TopicHandle& instance);
    // Shows the topic (its page, or the first page under it).
    void setInterviewTopic(const TaxDataStoreHandle& store, const TopicMgmt::TopicHandle& topic);
    // Shows the topic with that id; false for an unknown id or one without a page that applies.
    bool showTopicById(const TaxDataStoreHandle& store, const Primitives::MVImmutableTopicIdentifier& topic);
    // The root topics ("Welcome", "Federal", "State", "File", "Plan"), also for an empty store.
    TopicMgmt::TopicHandleIter getRootTopics(const TaxDataStoreHandle& store) const;
    // The step topics under a topic, in interview order.
    TopicMgmt::TopicIDIter getChildTopics(const TaxDataStoreHandle& store,
                                          const Primitives::MVImmutableTopicIdentifier& topic) const;
    // The step topics of the state return on show.
    TopicMgmt::TopicIDIter getCurrentIndexedTopics(const TaxDataStoreHandle& store) const;
    // Every topic the topic navigator lists, in outline order, the instances
    // of a repeating topic in its place.
    TopicMgmt::TopicHandleIter getNavigableTopics(const TaxDataStoreHandle& store) const;
    // The "file:" address of the topic's page.
    void getTopicPageURL(const TaxDataStoreHandle& store, const TopicMgmt::TopicPathHandle& path,
                         const TopicMgmt::TopicHandle& topic, std::string& url) const;
    // Runs a command of the data tier: 1251 shows the filing options, 1254
    // starts a professional review (ProfessionalReviewCmd, 1254), 1260 shows
    // the e-file status, 1281 files a rejected return again (1252, then the
    // e-filing topic). Any other id does nothing.
    void runDataCommand(const TaxDataStoreHandle& store, int id);
    // Asks the user interface to update the program for the return.
    void updateProgram(const TaxDataStoreHandle& store, const TaxReturnHandle& taxReturn);
    // Offers a program update (message 1279) when one is due: the
    // application asks only at the first start after installation, when one
    // always is.
    void offerUpdateCmd();

    // Loads last year's return: asks the user for the file (the first form
    // only), makes the prior-year importer and sends it (1186) to the main
    // model. False when the user chose no file.
    bool loadLastYear(const TaxDataStoreHandle& store);
    // The same with the file already chosen (a page's list of returns).
    void loadLastYear(const TaxDataStoreHandle& store, const std::string& fileName);
    // runDataCommand's id that finishes a loaded last-year return.
    static constexpr int kCommand_FinishLastYearLoad = 1186;

    // The reports the charts of a return draw, made fresh from its figures
    // as last calculated: where the income went, the business expenses by
    // category, and the federal tax projected over the next years.
    ReportMgmt::TaxReviewReportPtr getTaxReviewReport(const TaxReturnHandle& taxReturn) const;
    ReportMgmt::TaxReviewReportPtr getTaxBusinessExpenseReport(const TaxReturnHandle& taxReturn) const;
    ReportMgmt::TaxProjectionReportPtr getTaxProjectionReport(const TaxReturnHandle& taxReturn) const;

    // Reports (reports/ReportOperations.cpp). generateReport makes the
    // report of a kind (1 the personal tax plan's paragraphs, 2 and 12 last
    // year's data, 3 and 4 imported data, 5 the user's entries of each
    // return, 9 to 11 the option reports, 13 the e-file rejections) and
    // sends it in an OpenReportCmd (1237) before returning; an unknown kind
    // is sent without content. reportHasEntries: whether that report would
    // show anything.
    void generateReport(const TaxDataStoreHandle& store, int reportType);
    bool reportHasEntries(const TaxDataStoreHandle& store, int reportType) const;
    // One summary a return, the federal first.
    ReportMgmt::TaxSummaryReportIter getTaxSummaryReports(const TaxDataStoreHandle& store) const;
    // The filing checklist of a return for a filing method (1 electronic,
    // 2 paper); the cover page of a printed return is the same report.
    ReportMgmt::FilingChecklistReportPtr
    createFilingChecklistReport(const TaxDataStoreHandle& store, TaxReturnType type, int filingMethod) const;
    ReportMgmt::FilingChecklistReportPtr generateFilingChecklistCoverPage(const TaxDataStoreHandle& store,
                                                                          TaxReturnType type,
                                                                          int filingMethod) const;
    ReportMgmt::ParagraphBasedReportPtr createPersonalTaxPlanReport(const TaxDataStoreHandle& store) const;
    ReportMgmt::ParagraphBasedReportPtr createTaxReviewReport(const TaxReturnHandle& taxReturn) const;

    // The federal return type first, then the installed states.
    TaxReturnDescHandleIter getInstalledTaxReturnTypes() const;
    // The installed version of a return type; throws when it has none.
    std::string getVersion(const TaxReturnDescHandle& returnType) const;

    // Adds the next copy of the form to its return in the open store and
    // sends a CreateFormCopyCmd (1172) naming it (model/MainWindowRequests.cpp). A
    // form that has all its copies gets none: the user is told, nothing is sent.
    void createFormCopy(const TaxFormDescHandle& form);
    // Deletes a copy of a form of the return (copy -1: the form's only copy;
    // nothing when it has several); the later copies move down by one. The
    // store is recalculated; a DeleteCopyCmd (1174) and then 1201 reach the
    // observers before the call returns (model/FormCopyDeletion.cpp).
    void deleteFormCopy(const TaxReturnHandle& taxReturn, const TaxFormDescHandle& form, int copy);
    // Electronic filing (efile/EFileTransmission.cpp): sends the store's
    // federal return through the user interface's transmission and keeps
    // the service's answer, told to the user, in the return's e-file state;
    // then the e-file status topic shows. The status request likewise.
    void transmitEFile(const TaxDataStoreHandle& store);
    void updateEFileStatus(const TaxDataStoreHandle& store, bool federal, bool extension);
    // The maker's online services, each asked through the user interface's
    // server requests, which show a progress window while they post:
    // whether the installed states' programs are ready, and a newer one
    // downloaded when the user wants it (efile/StateRequests.cpp); the
    // maker's notices for this version, each told once, when the computer
    // is online (efile/NoticeRequests.cpp); the user's answer to the survey
    // with what the survey asks of the computer (efile/SurveyRequest.cpp);
    // an application for a Rindle IRA and a free financial plan from the
    // return's figures (model/PlanningRequests.cpp).
    void checkStateAvailability(const TaxDataStoreHandle& store);
    void checkNotifications();
    void sendSurvey(const TaxDataStoreHandle& store);
    void applyForRindleIRA(const TaxDataStoreHandle& store);
    void requestFinancialPlan(const TaxDataStoreHandle& store);
    // What was filed and what the service answered (efile/EFileMgrHandle.h).
    EFileMgmt::EFileMgrHandle getEFileMgrHandle() const;
    // The field in that copy of its form in the store's return of the
    // form's type, made with the copies missing up to it.
    FormFieldHandle getFormFieldOrCreate(const TaxDataStoreHandle& store, const FormFieldDescHandle& field,
                                         int copy);
    // Asks the windows to show a field: sends a JumpToFieldCmd (1185) with
    // the copy, -1 meaning the copy the interview shows (the return's
    // ui_prop_form_copy) or else 1. With mayAddCopy a missing copy is made
    // first; otherwise a jump to a copy that does not exist sends nothing.
    void jumpToFieldCmd(const TaxDataStoreHandle& store, const FormFieldDescHandle& field, int copy,
                        bool mayAddCopy);

    // The search and the shoebox (search/SearchIndex.cpp): the keywords
    // that begin with the text (case ignored), the topics of a keyword, and
    // the root of the shoebox tree.
    SearchTopicKeyIter getSearchTopicKeys(const TaxReturnHandle& taxReturn, const std::string& text) const;
    SearchTopicIter getSearchTopics(const TaxReturnHandle& taxReturn, const std::string& keyword) const;
    ShoeboxItemPtr getShoeboxItems() const;

    // The error check (audit/AuditOperations.cpp). Reads the installation's
    // error-check rules once; throws MavletException naming the file and the
    // line of the first error. The program reads them as it starts.
    void loadAuditRules();
    // Audits every return of the store with the rules and sends the reports
    // in an AuditCmd (1220) before returning.
    void auditAll(const TaxDataStoreHandle& store, bool eFile, bool fromInterview);

    // Asks for the Error Check window: sends an OpenErrorCheckCmd (1228).
    void showErrorCheck(bool warnBeforeOpening, bool inEFiling);
    // Where Help Central opens for a help key: every key names its help
    // topic ("topic:" key), which the help-link map leads to its page.
    std::string getHelpAddressForKey(const std::string& key) const;
    // Finds the pages help links name (help/HelpLocator.h).
    HelpMgmt::HelpLocatorFactory& getHelpLocatorFactory() const;
    // The help key of a dialog's numeric help id, from the installation's
    // table (help/us/helpids.txt); "" for an id without one.
    std::string getHelpKeyForId(int helpId) const;

private:
    TaxDataMgrHandle() = default;
    TaxDataMgr& manager() const;
};

} // namespace DataMgmt
