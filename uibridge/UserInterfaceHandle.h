#pragma once

#include "datatier/callbacks/UserInterface.h"
#include "uibridge/GenericOperations.h"

namespace UIBridgeMgmt {

class UserInterfaceImp;

// The handle the data tier holds: every call goes on unchanged to the
// implementation given by setImplementation (not owned, never checked).
class UserInterfaceHandle : public UserInterface, public ForwardedGenericOperations {
public:
    UserInterfaceHandle() : ForwardedGenericOperations(nullptr) {}
    UserInterfaceHandle(const UserInterfaceHandle&) = delete;
    UserInterfaceHandle& operator=(const UserInterfaceHandle&) = delete;

    void setImplementation(UserInterfaceImp* implementation);
    UserInterfaceImp* getImplementation() const { return m_implementation; }

    // The data tier's call-backs; the generic operations go on unchanged too.
    void displayMessage(const std::string& text, unsigned char messageType, unsigned char defaultButton,
                        unsigned char& answer, int value, const std::string& helpKey) override;
    bool setReturnPassword(DataMgmt::TaxDataStoreHandle& store, std::string& password) override;
    bool verifyFilePassword(DataMgmt::TaxDataStoreHandle& store) override;
    bool verifyCurrentFilePassword(std::string& password);
    bool askSaveExistingReturn(DataMgmt::TaxDataStoreHandle& store, int flag) override;
    bool openTaxReturn(DataMgmt::TaxDataStoreHandle& store, Primitives::TaxDataStoreIDPtr& chosen,
                       int flag) override;
    bool setCurrentDirectory(DataMgmt::TaxDataStoreHandle& store, int flag);
    bool saveReturnAs(DataMgmt::TaxDataStoreHandle& store, Primitives::TaxDataStoreIDPtr& file,
                      std::string proposedName, int value, bool autoSaveAs) override;
    bool backupReturnAs(Primitives::TaxDataStoreIDPtr& file,
                        DataMgmt::MavletConfiguration* configuration) override;
    bool chooseFileToImport(DataMgmt::TaxDataStoreHandle& store, Primitives::TaxDataStoreIDPtr& file,
                            int flag);
    bool loadPriorYearReturn(int unused, Primitives::TaxDataStoreIDPtr& chosen, int unusedToo,
                             int* kind) override;
    bool selectImportFormat(int& format) override;
    bool saveReturnAsPDF(DataMgmt::TaxDataStoreHandle& store,
                         const Primitives::TaxDataStoreIDPtr& id) override;
    // The data tier's list and three-button questions are the generic ones.
    int selectFromList(const std::vector<std::string>& items, const std::string& title,
                       const std::string& buttonText, int flag, const std::string& helpKey) override;
    void showThreeButtonDialog(int messageNumber, int dialogType, const std::string& title,
                               const std::string& text, const std::string& checkBoxText, int value,
                               const std::string& button1, const std::string& button2,
                               const std::string& button3, int& answer, const std::string& helpKey) override;
    bool closeModelessDisplay() override { return ForwardedGenericOperations::closeModelessDisplay(); }
    bool isProductSiteReachable() override { return ForwardedGenericOperations::isProductSiteReachable(); }
    std::int16_t getInput(std::string& text, const char* prompt, const char* caption, unsigned char inputKind,
                          std::int16_t minimum, std::int16_t maximum) override {
        return ForwardedGenericOperations::getInput(text, prompt, caption, inputKind, minimum, maximum);
    }
    using ForwardedGenericOperations::selectFromList;
    using ForwardedGenericOperations::showThreeButtonDialog;
    void updateMainWindowTitle() override;
    // The field-edit dialog; its answers are written only after OK.
    bool editField(unsigned firstPage, DataMgmt::TaxDataStoreHandle& store, DataMgmt::FormFieldHandle& field,
                   bool* hasNewValue, std::string& newValue, bool* markedTentative, bool* hasItemizedList,
                   std::vector<ItemizedListItem>* items, std::string* listTitle, bool* listCarried) override;
    // The carried-entry question and the choice carried out.
    bool editDirectCarry(DataMgmt::TaxDataStoreHandle& store, DataMgmt::FormFieldHandle& field) override;
    void setCurrentForm(const Primitives::MVImmutableFormIdentifier& form) override;
    void setCurrentFormCopy(std::int16_t copy) override;
    void setCurrentField(const Primitives::MVImmutableIdentifier& field) override;
    Primitives::MVImmutableFormIdentifier getCurrentForm() const override;
    std::int16_t getCurrentFormCopy() const override;
    Primitives::MVImmutableIdentifier getCurrentField() const override;
    bool saveIfNeeded(DataMgmt::TaxDataStoreHandle& store, int trigger) override;
    bool isAutoSaveActive();
    int enableAutoSave();
    void disableAutoSave();
    void exitApplication() override;

    // The server requests, printing, windows and the computer's questions
    // (UserInterfaceHandleRequests.cpp).
    int transmitEFile(const std::string& url, const char* const names[25], const char* const values[25],
                      IOMgmt::FileNamePtr& reply) override;
    int checkEFileStatus(const std::string& url, const char* const names[25], const char* const values[25],
                         IOMgmt::FileNamePtr& reply) override;
    bool requestStateAvailability(const std::string& url, const char* const names[25],
                                  const char* const values[25], IOMgmt::FileNamePtr& reply) override;
    bool requestNotifications(const std::string& url, const char* const names[25],
                              const char* const values[25], IOMgmt::FileNamePtr& reply) override;
    bool requestStateDownload(const std::string& url, const char* const names[25],
                              const char* const values[25], IOMgmt::FileNamePtr& reply) override;
    bool sendSurveyData(const std::string& url, const std::string& xml, IOMgmt::FileNamePtr& reply) override;
    bool requestRindleIRA(std::string& message, const std::string& data) override;
    bool runUpdater(DataMgmt::TaxReturnHandle& taxReturn) override;
    bool isRequestHandled(int request) override;
    bool isServiceActive() override;
    int printReturn(DataMgmt::TaxFormHandle& form) override;
    bool printForm(DataMgmt::TaxReturnHandle& taxReturn,
                   Primitives::MVImmutableFormIdentifier& form) override;
    int printWithOptions(DataMgmt::TaxReturnHandle& taxReturn, int flags) override;
    std::uint16_t countPagesToPrint(DataMgmt::TaxReturnHandle& taxReturn, int flags) override;
    std::vector<std::string> listPrintItems(DataMgmt::TaxReturnHandle& taxReturn, int flags) override;
    bool confirmPrintItems(const std::vector<std::string>& items) override;
    void clearRecentForms() override;
    int removeRecentFormCopy(int returnType, Primitives::MVImmutableFormIdentifier& form, std::int16_t copy,
                             bool laterCopiesMoved) override;
    void runErrorCheck() override;
    int openReportWindow(int reportId) override;
    int openHelpCentral(const std::string& helpKey) override;
    int openPopupExplanation(const std::string& address) override;
    void launchStateProgram(std::string abbreviation, std::string stateFile) override;
    std::string getWindowsDirectory() override;
    std::string getWindowsVersionName() override;
    void getScreenSize(int* width, int* height) override;
    bool isActiveSetupComponentInstalled() override;
    bool isDotNetFramework11Installed() override;
    std::string getNorwentRegistryValue() override;

private:
    UserInterfaceImp* m_implementation = nullptr;
};

} // namespace UIBridgeMgmt
