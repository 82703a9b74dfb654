#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "datatier/base/Primitives.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "platform/mfc/CDialog.h"

struct BubbleHelpInfo;

namespace UIBridgeMgmt {

constexpr unsigned IDD_PRINT_RETURN = 135;
constexpr int IDC_PRINT_PRINTER_GROUP = 1027;
constexpr int IDC_PRINT_PRINTER_NAME = 1023;
constexpr int IDC_PRINT_PRINTER_PORT = 1006;
constexpr int IDC_PRINT_SELECT_PRINTER = 1022;
constexpr int IDC_PRINT_WHAT_GROUP = 1007;
constexpr int IDC_PRINT_RETURNS = 1173;
constexpr int IDC_PRINT_SEND = 1018;
constexpr int IDC_PRINT_RECORDS = 1008;
constexpr int IDC_PRINT_INSTRUCTIONS = 1009;
constexpr int IDC_PRINT_FORMS_TO_SUBMIT = 1010;
constexpr int IDC_PRINT_SUPPORTING = 1012;
constexpr int IDC_PRINT_SELECTED = 1013;
constexpr int IDC_PRINT_MY_FORMS = 1014;
constexpr int IDC_PRINT_ALL_FORMS = 1015;
constexpr int IDC_PRINT_JOB = 1019;
constexpr int IDC_PRINT_MINI_WORKSHEETS = 1016;
constexpr int IDC_PRINT_ITEMIZED = 1017;
constexpr int IDC_PRINT_ESTIMATE = 1028;
constexpr int IDC_PRINT_HELP = 1021;

// What the Print dialog asks of the printing subsystem: the printer, the
// pages a form prints, and the job itself.
class PrintJobServices {
public:
    virtual ~PrintJobServices() = default;
    // The printer the job will use (device name and port); false when there is none.
    virtual bool findPrinter(std::string& device, std::string& port) = 0;
    // The print set-up; afterwards the printer chosen, as findPrinter.
    virtual bool selectPrinter(std::string& device, std::string& port) = 0;
    // The printer named in the dialog, with the driver and port the system
    // knows for it.
    virtual void usePrinter(const std::string& device, const std::string& driver,
                            const std::string& port) = 0;
    // One page for every itemized field over all copies of the form.
    virtual std::uint16_t countItemizedPages(const DataMgmt::TaxReturnHandle& taxReturn,
                                             const Primitives::MVImmutableFormIdentifier& form) = 0;
    // The pages the form prints in a whole return: the copies the return
    // files or that support it (and for one's records those it holds for
    // them), the pages of each that print, with or without its
    // mini-worksheets, and a page for each itemized list.
    virtual std::uint16_t countReturnPages(const DataMgmt::TaxReturnHandle& taxReturn,
                                           const Primitives::MVImmutableFormIdentifier& form,
                                           bool miniWorksheets, bool itemizedLists, bool forRecords) = 0;
    // A form (kind 0) or a banner page (5000 instructions, 5002 supporting forms).
    virtual void queue(int kind, const Primitives::MVImmutableFormIdentifier& form) = 0;
    // Prints what was queued: the whole return (to send, or for one's
    // records), or the selected forms (all their copies or not).
    virtual void print(DataMgmt::TaxReturnHandle& taxReturn, bool selectedForms, bool allCopies,
                       bool miniWorksheets, bool itemizedLists, bool forRecords) = 0;
};

// "Print": which return, what of it (the return to send, the return for
// the user's records, or selected forms), the per-form extras and the
// printer; the job list with its estimated pages. "&Print" hands the job
// over and prints before the dialog closes.
class PrintReturnDialog : public CDialog {
public:
    PrintReturnDialog(PrintJobServices& printing, const DataMgmt::TaxDataStoreHandle& store, CWnd* parent);
    ~PrintReturnDialog() override;

    // The choices, set before DoModal and read after it.
    int m_itemizedLists = 0;
    int m_miniWorksheets = 0;
    int m_instructions = 0;
    int m_formsToSubmit = 0;
    int m_supportingForms = 0;
    int m_myForms = 1;
    int m_selectedFormsMode = 0;
    int m_recordsMode = 0;

    int getEstimatedPages() const { return m_estimate; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void OnOK() override;
    void OnCancel() override;
    // The tool-tip's question: over a selected form in the list, the form's title.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // A line of the job list: a form or a banner.
    struct JobLine {
        int kind;
        Primitives::MVImmutableFormIdentifier form;
    };

private:
    using Selection = std::vector<unsigned char>;
    struct ReturnSelection {
        std::unique_ptr<Selection> myForms;
        std::unique_ptr<Selection> allForms;
    };

    void enterMode();
    bool isSendMode() const { return m_selectedFormsMode == 0 && m_recordsMode == 0; }
    // The mini-worksheets print with the forms: never with the return to send.
    bool printsMiniWorksheets() const { return m_miniWorksheets != 0 && !isSendMode(); }
    void offerMiniWorksheets(bool offered);
    void sendMode();
    void recordsMode();
    void selectedMode();
    void buildWholeReturnList(bool records);
    void buildSelectedList();
    void releaseLines();
    void addLine(const std::string& text, int kind, const Primitives::MVImmutableFormIdentifier& form);
    std::uint16_t formPages(const Primitives::MVImmutableFormIdentifier& form);
    void computeEstimate();
    void applyPrintRule();
    void selectionChanged();
    void returnChanged();
    void showPrinter(bool found, const std::string& device, const std::string& port);
    JobLine* lineAt(int index) const;
    LRESULT answerBubbleHelp(BubbleHelpInfo& record);

    PrintJobServices& m_printing;
    DataMgmt::TaxDataStoreHandle m_store;
    DataMgmt::TaxReturnHandle m_return;
    bool m_printerAvailable = false;
    int m_estimate = 0;
    std::map<int, ReturnSelection> m_selections;
    Selection* m_currentMy = nullptr;
    Selection* m_currentAll = nullptr;
    std::string m_tip;
};

} // namespace UIBridgeMgmt
