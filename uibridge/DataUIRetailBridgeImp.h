#pragma once

#include "datatier/io/FileName.h"
#include "uibridge/UserInterfaceImp.h"

class CWnd;
namespace DataMgmt {
class TaxReturnHandle;
}

namespace UIBridgeMgmt {

class PdfOutput;

// The data tier's call-backs in this program: the questions it asks about
// the open return file.
class DataUIRetailBridgeImp : public UserInterfaceImp {
public:
    explicit DataUIRetailBridgeImp(GenericUserInterfaceImp* generic) : UserInterfaceImp(generic) {}

    // The flag of askSaveExistingReturn for a caller that goes on whatever
    // the answer (a restart): the question then offers Yes and No only, so
    // no Cancel button pretends to stop it.
    static constexpr int YesNoOnly = 1;

    bool setReturnPassword(DataMgmt::TaxDataStoreHandle& store, std::string& password) override;
    bool verifyFilePassword(DataMgmt::TaxDataStoreHandle& store) override;
    bool verifyCurrentFilePassword(std::string& password) override;

    // Asks only when the store holds unsaved changes. Yes saves it and
    // answers true (for a return never saved, whether Save As got a file),
    // No answers true, Cancel false. The data tier passes 0.
    bool askSaveExistingReturn(DataMgmt::TaxDataStoreHandle& store, int flag) override;
    void updateMainWindowTitle() override;

    // Offers to save the open return, then asks for a return file to open,
    // starting in the current folder.
    bool openTaxReturn(DataMgmt::TaxDataStoreHandle& store, Primitives::TaxDataStoreIDPtr& chosen,
                       int flag) override;
    // Offers to save the open return, then makes the returns folder current.
    bool setCurrentDirectory(DataMgmt::TaxDataStoreHandle& store, int flag) override;
    // The return's file: a proposed name is taken without a dialog when it
    // is the saved return's own, or, for a return never saved, a valid name
    // in an existing folder (an existing file only after Yes to replacing
    // it). Otherwise the Save As dialog asks. A first save or an AutoSave As
    // switches AutoSave on when it was off.
    bool saveReturnAs(DataMgmt::TaxDataStoreHandle& store, Primitives::TaxDataStoreIDPtr& file,
                      std::string proposedName, int value, bool autoSaveAs) override;
    // Offers to save the open return, then, unless the caller named the
    // file already, asks for last year's file to import, starting where the
    // last one was chosen.
    // Runs the import format dialog; on OK the chosen import type.
    bool selectImportFormat(int& format) override;
    bool chooseFileToImport(DataMgmt::TaxDataStoreHandle& store, Primitives::TaxDataStoreIDPtr& file,
                            int flag) override;
    // Last year's file of the kind (1 another vendor's, else this
    // program's), offering the one file there when there is exactly one.
    // The current folder is the same afterwards.
    bool loadPriorYearReturn(int unused, Primitives::TaxDataStoreIDPtr& chosen, int unusedToo,
                             int* kind) override;
    // A backup file other than the return's own, in the remembered backup
    // folder, which becomes the chosen file's folder.
    bool backupReturnAs(Primitives::TaxDataStoreIDPtr& file,
                        DataMgmt::MavletConfiguration* configuration) override;
    // Every return of the store into one PDF file the user names, through
    // the installed PDF output: each return once in its filing layout and
    // once as displayed. An existing file is replaced only by a complete one.
    bool saveReturnAsPDF(DataMgmt::TaxDataStoreHandle& store,
                         const Primitives::TaxDataStoreIDPtr& id) override;
    // Queues a return's pages on the output: the cover page, the forms to
    // file, the supporting-forms banner and the supporting forms.
    void queueReturnPrintRequests(DataMgmt::TaxReturnHandle& taxReturn, int unused, PdfOutput* output);

    // The field-edit dialog (FieldEditCallbacks.cpp).
    bool editField(unsigned firstPage, DataMgmt::TaxDataStoreHandle& store, DataMgmt::FormFieldHandle& field,
                   bool* hasNewValue, std::string& newValue, bool* markedTentative, bool* hasItemizedList,
                   std::vector<ItemizedListItem>* items, std::string* listTitle, bool* listCarried) override;
    // The Carried Entry dialog, unless the user asked not to be asked again
    // (then the origin is edited here), and the choice carried out: open
    // the origin's form, edit the origin from here, or override this entry
    // (FieldEditCallbacks.cpp). False only when the user cancelled.
    bool editDirectCarry(DataMgmt::TaxDataStoreHandle& store, DataMgmt::FormFieldHandle& field) override;
    bool isAlwaysEditCarriedHere() const { return m_alwaysEditCarriedHere; }

    // Server requests (ServerResponses.cpp): a post whose reply of status
    // 200 is stored whole, and the retirement-account request.
    bool writeServerResponse(InternetMgmt::RequestParameterList& parameters, std::string& url,
                             IOMgmt::FileNamePtr& reply) override;
    bool requestRindleIRA(std::string& message, const std::string& data) override;

    // Printing, windows and state programs through the application, and
    // the computer's questions (DataTierRequests.cpp).
    int printReturn(DataMgmt::TaxFormHandle& form) override;
    bool printForm(DataMgmt::TaxReturnHandle& taxReturn,
                   Primitives::MVImmutableFormIdentifier& form) override;
    int printWithOptions(DataMgmt::TaxReturnHandle& taxReturn, int flags) override;
    std::uint16_t countPagesToPrint(DataMgmt::TaxReturnHandle& taxReturn, int flags) override;
    std::vector<std::string> listPrintItems(DataMgmt::TaxReturnHandle& taxReturn, int flags) override;
    // "We are about to send these items to the printer", the items named,
    // "Please make sure your printer is ready": true for OK.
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

    // The name a return's files are proposed under: "<first> <last>'s
    // Taxes" + extension in the returns folder, or the untitled return file
    // (in that folder too) when the return holds neither name. The folder
    // is made when it is missing.
    static std::string proposedReturnFileName(DataMgmt::TaxDataStoreHandle& store,
                                              const std::string& extension);

private:
    // "Don't ask me again" was ticked in the Carried Entry dialog: until the
    // program ends, carried entries are edited here without asking.
    bool m_alwaysEditCarriedHere = false;

    bool showFileDialog(const std::string& defaultPath, const std::string& extension, const char* prompt,
                        const char* caption, CWnd* owner, IOMgmt::FileNamePtr& chosen,
                        IOMgmt::FileNamePtr* folder = nullptr);
};

} // namespace UIBridgeMgmt
