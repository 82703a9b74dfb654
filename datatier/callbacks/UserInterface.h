#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datatier/base/Primitives.h"

namespace DataMgmt {
class FormFieldHandle;
class MavletConfiguration;
class TaxDataStoreHandle;
} // namespace DataMgmt
namespace Primitives {
class TaxDataStoreIDPtr;
}
namespace IOMgmt {
class FileNamePtr;
}
namespace DataMgmt {
class TaxFormHandle;
class TaxReturnHandle;
} // namespace DataMgmt

namespace UIBridgeMgmt {

// One line of an itemized list as the field-edit dialog works on it: a
// description and an amount in whole cents.
struct ItemizedListItem {
    std::string description;
    std::int32_t amount = 0;
};

// What the data tier asks of the user interface. The program installs its
// implementation with TaxDataMgrHandle::setUserInterface; the data tier
// calls nothing else of the user interface.
class UserInterface {
public:
    virtual ~UserInterface() = default;

    // displayMessage's message types, the default button "No" of a question
    // and the answer "Yes".
    static constexpr unsigned char YesNoQuestion = 1;
    static constexpr unsigned char InformationMessage = 3;
    static constexpr unsigned char NoButton = 2;
    static constexpr unsigned char AnswerYes = 1;

    // A typed message box (type 3: information with OK); the pressed button
    // comes back in answer. The integer is carried and not used.
    virtual void displayMessage(const std::string& text, unsigned char messageType,
                                unsigned char defaultButton, unsigned char& answer, int value,
                                const std::string& helpKey) = 0;

    // The return-file dialogs. Each answers false when the user cancelled;
    // the defaults stand for a user interface that cannot ask.
    // Offers to save the open return, then asks for a return file to open.
    virtual bool openTaxReturn(DataMgmt::TaxDataStoreHandle& store, Primitives::TaxDataStoreIDPtr& chosen,
                               int flag) {
        return false;
    }
    // Asks where to save the store; the identity comes back in file. The
    // proposed name may be empty.
    virtual bool saveReturnAs(DataMgmt::TaxDataStoreHandle& store, Primitives::TaxDataStoreIDPtr& file,
                              std::string proposedName, int value, bool autoSaveAs) {
        return false;
    }
    // Asks where to back up the return whose identity file holds; the
    // backup's identity comes back in file.
    virtual bool backupReturnAs(Primitives::TaxDataStoreIDPtr& file,
                                DataMgmt::MavletConfiguration* configuration) {
        return false;
    }
    // Asks which program the financial data to import comes from; the import
    // type comes back in format. False when the user cancelled.
    virtual bool selectImportFormat(int& format) { return false; }
    // Asks for last year's return file of the kind (1 another vendor's,
    // anything else this program's); the first and third values are not used.
    virtual bool loadPriorYearReturn(int unused, Primitives::TaxDataStoreIDPtr& chosen, int unusedToo,
                                     int* kind) {
        return false;
    }
    // Asks for the store's new password; an empty one removes the protection.
    virtual bool setReturnPassword(DataMgmt::TaxDataStoreHandle& store, std::string& password) {
        return false;
    }
    // Asks for the password of a protected file being opened, checking it
    // with the store's verifyPassword; true once the store accepted one.
    virtual bool verifyFilePassword(DataMgmt::TaxDataStoreHandle& store) { return false; }
    // "Do you want to save existing return?"; false only when the user chose Cancel.
    virtual bool askSaveExistingReturn(DataMgmt::TaxDataStoreHandle& store, int flag) { return true; }
    // The data tier's store needs saving: the program saves it when its
    // AutoSave says so (trigger 1: at once). The program's implementation
    // runs its autosave command; here nothing is saved.
    virtual bool saveIfNeeded(DataMgmt::TaxDataStoreHandle& store, int trigger) { return true; }
    // The open return's file name changed.
    virtual void updateMainWindowTitle() {}
    // Another store replaced the open one: the recent forms are gone.
    virtual void clearRecentForms() {}

    // The field-edit dialog opened on a page (0 Entry Information, 1
    // Itemized List, 2 Entry Goes To, 3 Entry Comes From). True when it ended
    // with OK; the answers are written only then. The item list and its title
    // are edited in place.
    virtual bool editField(unsigned firstPage, DataMgmt::TaxDataStoreHandle& store,
                           DataMgmt::FormFieldHandle& field, bool* hasNewValue, std::string& newValue,
                           bool* markedTentative, bool* hasItemizedList, std::vector<ItemizedListItem>* items,
                           std::string* listTitle, bool* listCarried) = 0;

    // The choice offered by a click on a carried entry (edit it here, edit
    // its origin, go to its origin); false when nothing was done.
    virtual bool editDirectCarry(DataMgmt::TaxDataStoreHandle& store, DataMgmt::FormFieldHandle& field) {
        return false;
    }
    // The one-line input dialog: text holds the initial text and receives
    // the accepted one. Kinds 1 and 2 take a number from minimum to maximum;
    // for the other kinds minimum is the longest text (0: no limit of its
    // own). 1 OK, 2 Cancel; a user interface that cannot ask cancels.
    virtual std::int16_t getInput(std::string& text, const char* prompt, const char* caption,
                                  unsigned char inputKind, std::int16_t minimum, std::int16_t maximum) {
        return 2;
    }
    // A list to choose from; the index chosen, negative when cancelled.
    virtual int selectFromList(const std::vector<std::string>& items, const std::string& title,
                               const std::string& buttonText, int flag, const std::string& helpKey) {
        return -1;
    }
    // A question with up to three buttons (an empty text: no such button);
    // answer becomes 0, 1 or 2 for the first, second and third (cancel).
    // With a check-box text, a ticked box keeps the message number from
    // being asked again: answer is then left as it was.
    virtual void showThreeButtonDialog(int messageNumber, int dialogType, const std::string& title,
                                       const std::string& text, const std::string& checkBoxText, int value,
                                       const std::string& button1, const std::string& button2,
                                       const std::string& button3, int& answer, const std::string& helpKey) {}
    // Asks for a file name and prints the store's forms to it as PDF; false
    // when nothing was written.
    virtual bool saveReturnAsPDF(DataMgmt::TaxDataStoreHandle& store,
                                 const Primitives::TaxDataStoreIDPtr& id) {
        return false;
    }

    // The form, copy and field the user works on, as the field editor reports them.
    virtual void setCurrentForm(const Primitives::MVImmutableFormIdentifier& form) { m_currentForm = form; }
    virtual void setCurrentFormCopy(std::int16_t copy) { m_currentFormCopy = copy; }
    virtual void setCurrentField(const Primitives::MVImmutableIdentifier& field) { m_currentField = field; }
    virtual Primitives::MVImmutableFormIdentifier getCurrentForm() const { return m_currentForm; }
    virtual std::int16_t getCurrentFormCopy() const { return m_currentFormCopy; }
    virtual Primitives::MVImmutableIdentifier getCurrentField() const { return m_currentField; }

    // Closes the progress window a failed e-file request leaves open.
    virtual bool closeModelessDisplay() { return false; }

    // Server requests. The data tier gives 25 parameter names and values
    // (its own layout; a value may be null) and each request sends the ones
    // it needs to the address given, the reply going into the reply file
    // (set to the e-file work file where the request says so). A user
    // interface that cannot reach a server answers failure.
    // E-file transmission: 0 success, 16 failure.
    virtual int transmitEFile(const std::string& url, const char* const names[25],
                              const char* const values[25], IOMgmt::FileNamePtr& reply) {
        return 16;
    }
    // E-file status, into the caller's reply file: 0 success, 1 failure.
    virtual int checkEFileStatus(const std::string& url, const char* const names[25],
                                 const char* const values[25], IOMgmt::FileNamePtr& reply) {
        return 1;
    }
    virtual bool requestStateAvailability(const std::string& url, const char* const names[25],
                                          const char* const values[25], IOMgmt::FileNamePtr& reply) {
        return false;
    }
    virtual bool requestNotifications(const std::string& url, const char* const names[25],
                                      const char* const values[25], IOMgmt::FileNamePtr& reply) {
        return false;
    }
    virtual bool requestStateDownload(const std::string& url, const char* const names[25],
                                      const char* const values[25], IOMgmt::FileNamePtr& reply) {
        return false;
    }
    // The survey's XML text, into the caller's reply file.
    virtual bool sendSurveyData(const std::string& url, const std::string& xml, IOMgmt::FileNamePtr& reply) {
        return false;
    }
    // Whether the computer is online and the maker's web site answers; a
    // user interface that cannot tell answers no.
    virtual bool isProductSiteReachable() { return false; }
    // The retirement-account request: true when the service accepted it;
    // message receives its answer or what went wrong.
    virtual bool requestRindleIRA(std::string& message, const std::string& data) { return false; }
    // Hands a program update for the return over to the update program;
    // false when nothing was started.
    virtual bool runUpdater(DataMgmt::TaxReturnHandle& taxReturn) { return false; }
    // Whether the user interface handles the request itself; never here.
    virtual bool isRequestHandled(int request) { return false; }
    virtual bool isServiceActive() { return false; }

    // Printing: one form in its filing layout; a form of a return by its
    // identifier; the forms the print flags select; their page count, and
    // what they are as a person reads it (a part of the return a line:
    // "Extra Copy: Form 1040, W-2"); and the question whether the printer
    // is ready for the items named (false: do not print).
    virtual int printReturn(DataMgmt::TaxFormHandle& form) { return 0; }
    virtual bool printForm(DataMgmt::TaxReturnHandle& taxReturn,
                           Primitives::MVImmutableFormIdentifier& form) {
        return false;
    }
    virtual int printWithOptions(DataMgmt::TaxReturnHandle& taxReturn, int flags) { return 0; }
    virtual std::uint16_t countPagesToPrint(DataMgmt::TaxReturnHandle& taxReturn, int flags) { return 0; }
    virtual std::vector<std::string> listPrintItems(DataMgmt::TaxReturnHandle& taxReturn, int flags) {
        return {};
    }
    virtual bool confirmPrintItems(const std::vector<std::string>& items) { return false; }

    // Windows of the program the data tier asks for. A deleted copy of a form
    // leaves the recent forms list; laterCopiesMoved tells whether the data
    // tier numbered the form's later copies one lower, as their entries then are.
    virtual int removeRecentFormCopy(int returnType, Primitives::MVImmutableFormIdentifier& form,
                                     std::int16_t copy, bool laterCopiesMoved) {
        return 0;
    }
    virtual void runErrorCheck() {}
    virtual int openReportWindow(int reportId) { return 0; }
    virtual int openHelpCentral(const std::string& helpKey) { return 0; }
    virtual int openPopupExplanation(const std::string& address) { return 0; }
    // Starts the separately installed program of a state (its two-letter
    // abbreviation) on the state's return file.
    virtual void launchStateProgram(std::string abbreviation, std::string stateFile) {}
    // Ends the program after its save question.
    virtual void exitApplication() {}

    // The computer: the Windows folder (ending "\"), the system's name,
    // the screen in pixels, and components the data tier looks for.
    virtual std::string getWindowsDirectory() { return ""; }
    virtual std::string getWindowsVersionName() { return "Windows - Unknown"; }
    virtual void getScreenSize(int* width, int* height) {}
    virtual bool isActiveSetupComponentInstalled() { return false; }
    virtual bool isDotNetFramework11Installed() { return false; }
    virtual std::string getNorwentRegistryValue() { return ""; }

private:
    Primitives::MVImmutableFormIdentifier m_currentForm;
    std::int16_t m_currentFormCopy = 0;
    Primitives::MVImmutableIdentifier m_currentField;
};

} // namespace UIBridgeMgmt
