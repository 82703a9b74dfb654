#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datatier/base/Primitives.h"
#include "uibridge/GenericOperations.h"

namespace DataMgmt {
class MavletConfiguration;
class TaxDataStoreHandle;
} // namespace DataMgmt
namespace Primitives {
class TaxDataStoreIDPtr;
}
namespace DataMgmt {
class FormFieldHandle;
class TaxFormHandle;
class TaxReturnHandle;
} // namespace DataMgmt
namespace InternetMgmt {
class RequestParameterList;
}

namespace UIBridgeMgmt {

class ApplicationServices;
class GenericUserInterfaceImp;
struct ItemizedListItem;

// What the data tier asks of the user, as the program implements it. The
// data tier holds a UserInterfaceHandle that forwards here; the generic
// operations go on to the shared generic implementation.
class UserInterfaceImp : public ForwardedGenericOperations {
public:
    explicit UserInterfaceImp(GenericUserInterfaceImp* generic);
    UserInterfaceImp(const UserInterfaceImp&) = delete;
    UserInterfaceImp& operator=(const UserInterfaceImp&) = delete;
    ~UserInterfaceImp() override = default;

    // In the order the data tier's call-backs are declared.
    virtual void setApplication(ApplicationServices* application) { m_application = application; }
    // The return-file questions: a file to open, the returns folder made
    // current, the return's file name (proposed may be empty), a PDF copy, a
    // backup file. Each answers false when the user cancelled and leaves the
    // identifier unchanged then.
    virtual bool openTaxReturn(DataMgmt::TaxDataStoreHandle& store, Primitives::TaxDataStoreIDPtr& chosen,
                               int flag) = 0;
    virtual bool setCurrentDirectory(DataMgmt::TaxDataStoreHandle& store, int flag) = 0;
    virtual bool isRequestHandled(int) { return false; }
    virtual bool saveReturnAs(DataMgmt::TaxDataStoreHandle& store, Primitives::TaxDataStoreIDPtr& file,
                              std::string proposedName, int value, bool autoSaveAs) = 0;
    virtual bool saveReturnAsPDF(DataMgmt::TaxDataStoreHandle& store,
                                 const Primitives::TaxDataStoreIDPtr& id) = 0;
    virtual bool backupReturnAs(Primitives::TaxDataStoreIDPtr& file,
                                DataMgmt::MavletConfiguration* configuration) = 0;
    // The password dialogs: a new password for the store (empty: remove
    // the protection); a file's password checked by the store; the open
    // return's password handed back for the caller to check.
    virtual bool setReturnPassword(DataMgmt::TaxDataStoreHandle& store, std::string& password) = 0;
    virtual bool verifyFilePassword(DataMgmt::TaxDataStoreHandle& store) = 0;
    virtual bool verifyCurrentFilePassword(std::string& password) = 0;
    // "Do you want to save existing return?": false only when the user
    // chose Cancel.
    virtual bool askSaveExistingReturn(DataMgmt::TaxDataStoreHandle& store, int flag) = 0;
    // The import format dialog; an implementation without dialogs imports nothing.
    virtual bool selectImportFormat(int& format) { return false; }
    virtual bool chooseFileToImport(DataMgmt::TaxDataStoreHandle& store, Primitives::TaxDataStoreIDPtr& file,
                                    int flag) = 0;
    virtual void updateMainWindowTitle() = 0;

    // The form (with its flag byte), copy and field the user works on.
    virtual void setCurrentForm(const Primitives::MVImmutableFormIdentifier& form) { m_currentForm = form; }
    virtual void setCurrentFormCopy(std::int16_t copy) { m_currentFormCopy = copy; }
    virtual void setCurrentField(const Primitives::MVImmutableIdentifier& field) { m_currentField = field; }
    virtual Primitives::MVImmutableFormIdentifier getCurrentForm() { return m_currentForm; }
    virtual std::int16_t getCurrentFormCopy() { return m_currentFormCopy; }
    virtual Primitives::MVImmutableIdentifier getCurrentField() { return m_currentField; }

    // The field-edit dialog on its first page (0 Entry Information, 1
    // Itemized List, 2 Entry Goes To, 3 Entry Comes From); true after OK,
    // the answers are written only then.
    virtual bool editField(unsigned firstPage, DataMgmt::TaxDataStoreHandle& store,
                           DataMgmt::FormFieldHandle& field, bool* hasNewValue, std::string& newValue,
                           bool* markedTentative, bool* hasItemizedList, std::vector<ItemizedListItem>* items,
                           std::string* listTitle, bool* listCarried) = 0;
    // What to do with an entry carried from another form; false only when
    // the user cancelled. An implementation without dialogs does nothing.
    virtual bool editDirectCarry(DataMgmt::TaxDataStoreHandle& store, DataMgmt::FormFieldHandle& field) {
        return false;
    }

    // AutoSave exists, is not suspended and is not off.
    virtual bool isAutoSaveActive();
    // Ten minutes; answers the interval afterwards.
    virtual int enableAutoSave();
    virtual void disableAutoSave();
    // The store needs saving: the application's autosave command runs with
    // the trigger (which saves when AutoSave says so, or at once for 1).
    // Always true.
    virtual bool saveIfNeeded(DataMgmt::TaxDataStoreHandle& store, int trigger);

    // Printing through the application.
    virtual int printReturn(DataMgmt::TaxFormHandle& form) = 0;
    virtual bool printForm(DataMgmt::TaxReturnHandle& taxReturn,
                           Primitives::MVImmutableFormIdentifier& form) = 0;
    virtual int printWithOptions(DataMgmt::TaxReturnHandle& taxReturn, int flags) = 0;
    virtual std::uint16_t countPagesToPrint(DataMgmt::TaxReturnHandle& taxReturn, int flags) = 0;
    virtual std::vector<std::string> listPrintItems(DataMgmt::TaxReturnHandle& taxReturn, int flags) = 0;
    virtual bool confirmPrintItems(const std::vector<std::string>& items) = 0;

    // Server requests of the data tier (each shows a progress window while
    // it posts): the e-file transmission (0 or 16) and status (0 or 1), the
    // state availability, notification and download requests and the
    // survey. The reply file is set to the e-file work file, except for the
    // status and the survey, which keep the caller's.
    virtual int transmitEFile(const std::string& url, const char* const names[25],
                              const char* const values[25], IOMgmt::FileNamePtr& reply);
    virtual int checkEFileStatus(const std::string& url, const char* const names[25],
                                 const char* const values[25], IOMgmt::FileNamePtr& reply);
    virtual bool requestStateAvailability(const std::string& url, const char* const names[25],
                                          const char* const values[25], IOMgmt::FileNamePtr& reply);
    virtual bool requestNotifications(const std::string& url, const char* const names[25],
                                      const char* const values[25], IOMgmt::FileNamePtr& reply);
    virtual bool requestStateDownload(const std::string& url, const char* const names[25],
                                      const char* const values[25], IOMgmt::FileNamePtr& reply);
    virtual bool sendSurveyData(const std::string& url, const std::string& xml, IOMgmt::FileNamePtr& reply);

    // The computer.
    virtual std::string getWindowsDirectory() = 0;
    virtual std::string getWindowsVersionName() = 0;
    virtual void getScreenSize(int* width, int* height) = 0;
    virtual bool isActiveSetupComponentInstalled() = 0;
    virtual bool isDotNetFramework11Installed() = 0;
    virtual std::string getNorwentRegistryValue() = 0;

    // The recent forms list and the main window's error check.
    virtual void clearRecentForms() = 0;
    virtual int removeRecentFormCopy(int returnType, Primitives::MVImmutableFormIdentifier& form,
                                     std::int16_t copy, bool laterCopiesMoved) = 0;
    virtual void runErrorCheck() = 0;

    virtual bool requestRindleIRA(std::string& message, const std::string& data) = 0;
    // Posts the parameters and stores a reply of status 200 in the file;
    // otherwise shows what went wrong and answers false.
    virtual bool writeServerResponse(InternetMgmt::RequestParameterList& parameters, std::string& url,
                                     IOMgmt::FileNamePtr& reply) = 0;
    // Writes the update program's configuration for the return and starts
    // the update program.
    virtual bool runUpdater(DataMgmt::TaxReturnHandle& taxReturn);

    // Windows and state programs through the application.
    virtual int openReportWindow(int reportId) = 0;
    virtual int openHelpCentral(const std::string& helpKey) = 0;
    virtual int openPopupExplanation(const std::string& address) = 0;
    virtual void launchStateProgram(std::string abbreviation, std::string stateFile) = 0;
    // The application's exit, with its save question.
    virtual void exitApplication();
    virtual bool isServiceActive() { return false; }

    // Last year's return file of the kind, which the program's own
    // implementation adds (the data tier reaches it through its handle).
    virtual bool loadPriorYearReturn(int unused, Primitives::TaxDataStoreIDPtr& chosen, int unusedToo,
                                     int* kind) = 0;

protected:
    ApplicationServices* getApplication() const { return m_application; }
    GenericUserInterfaceImp* getGeneric() const { return m_generic; }

private:
    ApplicationServices* m_application = nullptr;
    GenericUserInterfaceImp* m_generic;
    Primitives::MVImmutableFormIdentifier m_currentForm;
    std::int16_t m_currentFormCopy = 0;
    Primitives::MVImmutableIdentifier m_currentField;
};

} // namespace UIBridgeMgmt
