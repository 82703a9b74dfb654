#include "printing/PrintMgrImp.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "autosave/AutoSave.h"
#include "datatier/base/MavletException.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/printing/FormPrinting.h"
#include "datatier/printing/FormRenderer.h"
#include "glyphs/tree/Glyph.h"
#include "uibridge/RetailSessionManager.h"
#include "uibridge/RetailUserInterface.h"

namespace PrintMgmt {

namespace {

bool s_warnUnapprovedFormsInPdf = true;
bool s_pdfMode = false;
bool s_printCancelled = false;

// The draft-forms warning: message type 18 is an OK/Cancel warning box
// captioned "DRAFT FORMS - DO NOT FILE".
constexpr unsigned char DraftFormsMessageType = 18;

bool isBanner(std::int32_t kind) {
    return kind != PrintRequest::kForm;
}

bool hasFlag(std::int32_t flags, std::int32_t bit) {
    return (flags & bit) == bit;
}

// The rows of an itemized statement laid out at a time: more than a page
// holds, so that each part prints whole pages before the next is built.
constexpr std::size_t StatementRowsAtATime = 150;
// The longest itemized list that prints: some 17,500 pages.
constexpr std::size_t MostStatementRows = 1000000;

std::string withThousands(std::size_t number) {
    std::string digits = std::to_string(number);
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, ",");
    return digits;
}

// Why a list is not printed: its line, its length, and the most that print.
std::string tooLongText(const DataMgmt::FormFieldHandle& field, std::size_t items) {
    std::string form = field.getTaxFormHandle().getDescriptorHandle().getMenuName();
    if (!form.empty() && form[0] == '-')
        form.erase(0, 1);
    std::string line = field.getLineNumber();
    if (!line.empty() && line[0] == '-')
        line.erase(0, 1);
    return "The itemized list of " + form + (line.empty() ? "" : ", line " + line) + " holds " +
           withThousands(items) + " items, too many to print: an itemized list prints with at most " +
           withThousands(MostStatementRows) + " items. Nothing was printed.";
}

// The barcode of a form being printed carries the data tier's text for it.
std::string barcodeText(const DataMgmt::TaxFormHandle* form, const std::string& text) {
    if (form == nullptr || form->isEmpty())
        return text;
    return DataPrintMgmt::get2DBarcodeText(form->getTaxReturnHandle(), form->getID(), form->getCopy(), text);
}

// The return of the store that holds the form: the given one, or another
// (a state's form queued in the federal return's copy for one's records).
DataMgmt::TaxReturnHandle holdingReturn(const DataMgmt::TaxReturnHandle& taxReturn,
                                        const Primitives::MVImmutableFormIdentifier& formId) {
    if (taxReturn.getFormCount(formId) != 0)
        return taxReturn;
    for (auto returns = taxReturn.getTaxDataStoreHandle().getTaxReturns(); !returns.atEOL(); returns.next())
        if (returns.getTaxReturnHandle().getFormCount(formId) != 0)
            return returns.getTaxReturnHandle();
    return taxReturn;
}

// Re-points the handle to the store's return of the type when the return it
// held is gone or became another.
void keepReturnType(DataMgmt::TaxReturnHandle& taxReturn, DataMgmt::TaxDataStoreHandle& store,
                    DataMgmt::TaxReturnType type) {
    if (taxReturn.isEmpty() || taxReturn.getType() != type)
        taxReturn = store.getTaxReturn(type);
}

} // namespace

PrintMgrImp::PrintMgrImp() {
    Set2DPrintMgrCallback(&barcodeText);
}

PrintMgrImp::~PrintMgrImp() = default;

bool PrintMgrImp::selectPrinter(std::string) {
    return true;
}

void PrintMgrImp::showPrintStatus(const std::string&, const char*, int) {}
void PrintMgrImp::setPrintStatusText(const char*) {}
void PrintMgrImp::hidePrintStatus() {}
void PrintMgrImp::setPrintStatusPage(int) {}
void PrintMgrImp::showPrintError(const std::string&) {}

bool PrintMgrImp::isPrintCancelled() {
    return s_printCancelled;
}

void PrintMgrImp::setPrintCancelled(bool cancelled) {
    s_printCancelled = cancelled;
}

void PrintMgrImp::setWarnUnapprovedFormsInPdf(bool warn) {
    s_warnUnapprovedFormsInPdf = warn;
}

bool PrintMgrImp::getWarnUnapprovedFormsInPdf() {
    return s_warnUnapprovedFormsInPdf;
}

bool PrintMgrImp::isPDFMode() {
    return s_pdfMode;
}

void PrintMgrImp::setPDFMode(bool on) {
    s_pdfMode = on;
}

void PrintMgrImp::formatFieldIdMarker(Primitives::MVImmutableIdentifier fieldId, std::uint8_t width,
                                      std::string& output) {
    if (width == 0)
        return;
    output.append(static_cast<std::size_t>(width - 1), '.');
    output += 'x';
    const std::string number = std::to_string(fieldId.getImmutableID());
    const std::size_t length = std::min<std::size_t>(number.size(), width);
    output.replace(0, length, number, 0, length);
}

void PrintMgrImp::addPrintRequest(const PrintRequestPtr& request) {
    m_requests.push_back(request);
}

void PrintMgrImp::printForms(DataMgmt::TaxReturnHandle& taxReturn, std::int32_t flags) {
    m_requests.clear();
    // Only this job's forms for filing print without mini-worksheets.
    m_formsForFilingQueued = false;
    auto queueForms = [&](const std::vector<ListedForm>& forms) {
        for (const ListedForm& listed : forms)
            addPrintRequest(PrintRequestPtr(new PrintRequest(listed.form.getID())));
    };
    if (hasFlag(flags, PrintCoverPage))
        addPrintRequest(PrintRequestPtr(new PrintRequest(PrintRequest::kCoverPage)));
    if (hasFlag(flags, PrintFormsToFile)) {
        m_formsForFilingQueued = true;
        queueForms(listedForms(taxReturn, DataPrintMgmt::kFormsToFile));
    }
    if (hasFlag(flags, PrintExtraCopy)) {
        addPrintRequest(PrintRequestPtr(new PrintRequest(PrintRequest::kExtraCopyBanner)));
        queueForms(extraCopyForms(taxReturn));
    }
    const std::vector<ListedForm> supporting = listedForms(taxReturn, DataPrintMgmt::kSupportingForms);
    if (hasFlag(flags, PrintSupportingForms) && !supporting.empty()) {
        addPrintRequest(PrintRequestPtr(new PrintRequest(PrintRequest::kSupportingFormsBanner)));
        queueForms(supporting);
    }
    m_printMiniWorksheets = hasFlag(flags, PrintMiniWorksheets);
    m_printItemizedLists = hasFlag(flags, PrintItemizedLists);
    m_useSetupPrinter = true;
    printReturn(taxReturn);
}

std::vector<PrintMgrImp::ListedForm> PrintMgrImp::listedForms(const DataMgmt::TaxReturnHandle& taxReturn,
                                                              int contents) {
    std::vector<ListedForm> listed;
    for (auto forms = DataPrintMgmt::getFormsToPrint(taxReturn, true, contents); !forms.atEOL(); forms.next())
        listed.push_back({taxReturn, forms.getTaxFormDescriptorHandle()});
    return listed;
}

std::vector<PrintMgrImp::ListedForm> PrintMgrImp::extraCopyForms(const DataMgmt::TaxReturnHandle& taxReturn) {
    std::vector<ListedForm> forms = listedForms(taxReturn, DataPrintMgmt::kFormsForRecords);
    for (auto returns = taxReturn.getTaxDataStoreHandle().getTaxReturns(); !returns.atEOL(); returns.next()) {
        const DataMgmt::TaxReturnHandle& other = returns.getTaxReturnHandle();
        if (other.getType() == taxReturn.getType())
            continue;
        for (const int contents : {DataPrintMgmt::kFormsForRecords, DataPrintMgmt::kSupportingForms}) {
            const std::vector<ListedForm> more = listedForms(other, contents);
            forms.insert(forms.end(), more.begin(), more.end());
        }
    }
    return forms;
}

std::uint16_t PrintMgrImp::countFormList(const std::vector<ListedForm>& forms, std::int32_t flags) {
    std::uint16_t pages = 0;
    for (const ListedForm& listed : forms) {
        const DataMgmt::TaxReturnHandle& taxReturn = listed.taxReturn;
        const DataMgmt::TaxFormDescHandle& form = listed.form;
        const std::uint16_t copies = std::max<std::uint16_t>(taxReturn.getFormCount(form.getID()), 1);
        const std::uint16_t perCopy =
            hasFlag(flags, PrintMiniWorksheets) ? form.getPageCountMiniWks() : form.getPageCount();
        pages = static_cast<std::uint16_t>(pages + copies * perCopy);
        if (hasFlag(flags, PrintItemizedLists))
            pages = static_cast<std::uint16_t>(pages + countItemizedListPages(taxReturn, form.getID()));
    }
    return pages;
}

std::uint16_t PrintMgrImp::countFormsForFilingPages(const DataMgmt::TaxReturnHandle& taxReturn,
                                                    std::int32_t flags) {
    return countFormList(listedForms(taxReturn, DataPrintMgmt::kFormsToFile), flags);
}

std::uint16_t PrintMgrImp::countPages(const DataMgmt::TaxReturnHandle& taxReturn, std::int32_t flags) {
    std::uint16_t pages = hasFlag(flags, PrintCoverPage) ? 1 : 0;
    if (hasFlag(flags, PrintFormsToFile))
        pages = static_cast<std::uint16_t>(pages + countFormsForFilingPages(taxReturn, flags));
    if (hasFlag(flags, PrintExtraCopy)) {
        const std::uint16_t forms = countFormList(extraCopyForms(taxReturn), flags);
        if (forms != 0)
            pages = static_cast<std::uint16_t>(pages + 1 + forms);
    }
    if (hasFlag(flags, PrintSupportingForms))
        pages = static_cast<std::uint16_t>(
            pages + countFormList(listedForms(taxReturn, DataPrintMgmt::kSupportingForms), flags));
    return pages;
}

std::vector<std::string> PrintMgrImp::listPrintItems(const DataMgmt::TaxReturnHandle& taxReturn,
                                                     std::int32_t flags) {
    std::vector<std::string> items;
    if (hasFlag(flags, PrintCoverPage))
        items.push_back("Instructions for Filing");
    auto part = [&](const char* name, const std::vector<ListedForm>& forms) {
        if (forms.empty())
            return;
        std::string line = std::string(name) + ": ";
        for (std::size_t at = 0; at < forms.size(); ++at) {
            std::string form = forms[at].form.getMenuName();
            if (!form.empty() && form[0] == '-') // a worksheet's mark in the menus
                form.erase(0, form.find_first_not_of("- "));
            line += (at == 0 ? "" : ", ") + form;
        }
        items.push_back(line);
    };
    if (hasFlag(flags, PrintFormsToFile))
        part("Forms to Submit to the IRS/State", listedForms(taxReturn, DataPrintMgmt::kFormsToFile));
    if (hasFlag(flags, PrintExtraCopy))
        part("Extra Copy", extraCopyForms(taxReturn));
    if (hasFlag(flags, PrintSupportingForms))
        part("Support Forms", listedForms(taxReturn, DataPrintMgmt::kSupportingForms));
    return items;
}

std::uint16_t PrintMgrImp::countItemizedListPages(const DataMgmt::TaxReturnHandle& taxReturn,
                                                  const Primitives::MVImmutableFormIdentifier& formId) {
    std::uint16_t count = 0;
    const std::uint16_t copies = taxReturn.getFormCount(formId);
    for (int copy = 1; copy <= copies; ++copy)
        count = static_cast<std::uint16_t>(count + countItemizedFields(taxReturn.getTaxForm(formId, copy)));
    return count;
}

std::vector<DataMgmt::TaxFormHandle>
PrintMgrImp::copiesInReturn(const DataMgmt::TaxReturnHandle& taxReturn,
                            const Primitives::MVImmutableFormIdentifier& formId, bool forRecords) {
    std::vector<DataMgmt::TaxFormHandle> printed;
    for (auto copies = holdingReturn(taxReturn, formId).getFormCopies(formId); !copies.atEOL();
         copies.next()) {
        const DataMgmt::TaxFormHandle& copy = copies.getTaxFormHandle();
        if (DataPrintMgmt::isPrintedWithReturn(copy) || (forRecords && DataPrintMgmt::isHeldForRecords(copy)))
            printed.push_back(copy);
    }
    return printed;
}

std::uint16_t PrintMgrImp::countReturnPages(const DataMgmt::TaxReturnHandle& taxReturn,
                                            const Primitives::MVImmutableFormIdentifier& formId,
                                            bool miniWorksheets, bool itemizedLists, bool forRecords) {
    std::uint16_t pages = 0;
    for (const DataMgmt::TaxFormHandle& form : copiesInReturn(taxReturn, formId, forRecords)) {
        const DataMgmt::TaxFormDescHandle desc = form.getDescriptorHandle();
        int copyPages;
        if (miniWorksheets)
            copyPages = desc.getPageCountMiniWks();
        else if (!DataPrintMgmt::hasPrintedLayout(form))
            copyPages = desc.getPageCount();
        else
            copyPages = DataPrintMgmt::countPrintedPages(form, false);
        if (itemizedLists)
            copyPages += countItemizedFields(form);
        pages = static_cast<std::uint16_t>(pages + copyPages);
    }
    return pages;
}

std::uint16_t PrintMgrImp::countItemizedFields(const DataMgmt::TaxFormHandle& form) {
    std::uint16_t count = 0;
    for (auto fields = form.getFields(); !fields.atEOL(); fields.next())
        if (fields.getFormFieldHandle().isItemized())
            ++count;
    return count;
}

void PrintMgrImp::printReturn(DataMgmt::TaxReturnHandle& taxReturn) {
    DisableAutoSave noAutoSave;
    const DataMgmt::TaxReturnType type = taxReturn.getType();
    DataMgmt::TaxDataStoreHandle store = taxReturn.getTaxDataStoreHandle();
    if (m_interactive) {
        store.recalc(false, true);
        keepReturnType(taxReturn, store, type);
    }
    if (m_interactive && !confirmUnapprovedForms(taxReturn)) {
        dropJob();
        return;
    }
    if (!openJob())
        return;
    if (m_interactive)
        showPrintStatus("", "Printing...", 2);

    m_printAllCopies = true;
    bool formsForFiling = m_formsForFilingQueued;
    bool forRecords = m_printForRecords;
    // A copy: a page step may not change what this job prints.
    const std::vector<PrintRequestPtr> requests = m_requests;
    try {
        bool succeeded = true;
        for (std::size_t at = 0; at < requests.size(); ++at) {
            const PrintRequestPtr& request = requests[at];
            if (!succeeded)
                break;
            if (isPrintCancelled()) {
                m_lastJobSucceeded = false;
                break;
            }
            if (m_interactive)
                keepReturnType(taxReturn, store, type);
            switch (request->getKind()) {
            case PrintRequest::kCoverPage:
                if (m_interactive)
                    setPrintStatusText("Cover Page");
                succeeded = printGlyph(buildCoverPage(taxReturn));
                break;
            case PrintRequest::kExtraCopyBanner: {
                formsForFiling = false;
                forRecords = true;
                // A banner with no form behind it is left out.
                const auto copies = copiesBehindBanner(taxReturn, requests, at, forRecords);
                if (copies.empty())
                    break;
                if (m_interactive)
                    setPrintStatusText("Extra Copy");
                succeeded = printGlyph(buildExtraCopyBanner(taxReturn, copies));
                break;
            }
            case PrintRequest::kSupportingFormsBanner: {
                forRecords = false;
                const auto copies = copiesBehindBanner(taxReturn, requests, at, forRecords);
                if (copies.empty())
                    break;
                if (m_interactive)
                    setPrintStatusText("Supporting Forms");
                succeeded = printGlyph(buildSupportingFormsBanner(taxReturn, copies));
                break;
            }
            default: {
                const bool miniWorksheets = m_printMiniWorksheets;
                if (formsForFiling)
                    m_printMiniWorksheets = false;
                succeeded = printFormCopies(taxReturn, request->getFormId(), false, forRecords);
                m_printMiniWorksheets = miniWorksheets;
                break;
            }
            }
        }
        if (!succeeded)
            m_lastJobSucceeded = false;
    } catch (const Exceptions::MavletException& error) {
        // The document is abandoned rather than left looking complete.
        m_lastJobSucceeded = false;
        showPrintError(error.getDisplayText());
    } catch (const std::exception& error) {
        m_lastJobSucceeded = false;
        showPrintError(error.what());
    }
    finishJob();
}

void PrintMgrImp::printSelectedForms(DataMgmt::TaxReturnHandle& taxReturn) {
    DisableAutoSave noAutoSave;
    taxReturn.getTaxDataStoreHandle().recalc(false, true);
    // A job the person declines leaves nothing queued or set for the next.
    if (!confirmUnapprovedForms(taxReturn)) {
        dropJob();
        return;
    }
    if (!openJob())
        return;
    showPrintStatus("", "Printing...", 2);
    const std::vector<PrintRequestPtr> requests = m_requests;
    for (const PrintRequestPtr& request : requests) {
        if (isPrintCancelled()) {
            m_lastJobSucceeded = false;
            break;
        }
        if (!printFormCopies(taxReturn, request->getFormId(), true)) {
            m_lastJobSucceeded = false;
            break;
        }
    }
    finishJob();
}

bool PrintMgrImp::printFormById(DataMgmt::TaxReturnHandle& taxReturn,
                                const Primitives::MVImmutableFormIdentifier& formId) {
    DisableAutoSave noAutoSave;
    taxReturn.getTaxDataStoreHandle().recalc(false, true);
    // The form printed is examined too, not only what was queued before.
    if (!confirmUnapprovedForms(taxReturn, formId)) {
        dropJob();
        return false;
    }
    m_useSetupPrinter = true;
    if (!openJob())
        return false;
    showPrintStatus("", "Printing...", 2);
    const bool result = printFormCopies(taxReturn, formId, true);
    m_lastJobSucceeded = result;
    finishJob();
    return result;
}

void PrintMgrImp::printSingleForm(const DataMgmt::TaxFormHandle& form, ControlMgmt::Viewport*) {
    DisableAutoSave noAutoSave;
    DataMgmt::TaxReturnHandle taxReturn = form.getTaxReturnHandle();
    taxReturn.getTaxDataStoreHandle().recalc(false, true);
    addPrintRequest(PrintRequestPtr(new PrintRequest(form.getID())));
    if (!confirmUnapprovedForms(taxReturn)) {
        dropJob();
        return;
    }
    m_useSetupPrinter = true;
    if (!openJob())
        return;
    showPrintStatus("", "Printing...", 2);
    m_lastJobSucceeded = printFormForFiling(form, true);
    finishJob();
}

std::vector<DataMgmt::TaxFormHandle>
PrintMgrImp::copiesBehindBanner(const DataMgmt::TaxReturnHandle& taxReturn,
                                const std::vector<PrintRequestPtr>& requests, std::size_t at,
                                bool forRecords) const {
    std::vector<DataMgmt::TaxFormHandle> copies;
    for (std::size_t next = at + 1; next < requests.size() && !isBanner(requests[next]->getKind()); ++next) {
        const std::vector<DataMgmt::TaxFormHandle> printed =
            copiesInReturn(taxReturn, requests[next]->getFormId(), forRecords);
        copies.insert(copies.end(), printed.begin(), printed.end());
    }
    return copies;
}

bool PrintMgrImp::printFormCopies(DataMgmt::TaxReturnHandle& taxReturn,
                                  const Primitives::MVImmutableFormIdentifier& formId, bool allPages,
                                  bool forRecords) {
    std::vector<DataMgmt::TaxFormHandle> forms;
    if (allPages) {
        const int copies = m_printAllCopies ? taxReturn.getFormCount(formId) : 1;
        for (int copy = 1; copy <= copies; ++copy)
            forms.push_back(taxReturn.getTaxForm(formId, copy));
    } else {
        // A whole return holds the copies it files and those that support
        // it (and for one's records those it holds for them), never one left
        // empty or one the return does not use.
        forms = copiesInReturn(taxReturn, formId, forRecords);
        if (!m_printAllCopies)
            forms.erase(
                std::remove_if(forms.begin(), forms.end(),
                               [](const DataMgmt::TaxFormHandle& form) { return form.getCopy() != 1; }),
                forms.end());
    }
    for (const DataMgmt::TaxFormHandle& form : forms) {
        bool printed;
        // A worksheet prints on the page as the forms do, without their barcode.
        if (m_printMiniWorksheets || !DataPrintMgmt::hasPrintedLayout(form))
            printed = printFormAsDisplayed(form);
        else
            printed = printFormForFiling(form, allPages);
        if (!printed)
            return false;
        if (m_printItemizedLists && !printItemizedListsOf(form))
            return false;
    }
    return true;
}

bool PrintMgrImp::printItemizedListsOf(const DataMgmt::TaxFormHandle& form) {
    for (auto fields = form.getFields(); !fields.atEOL(); fields.next()) {
        const DataMgmt::FormFieldHandle& field = fields.getFormFieldHandle();
        if (field.isItemized() &&
            !printItemizedStatement(field, field.getItemizedListTitle(), field.getItemizedList(), false))
            return false;
    }
    return true;
}

bool PrintMgrImp::printGlyphPart(const GlyphMgmt::GlyphPtr& glyph, bool, int& printedTo) {
    printedTo = std::numeric_limits<int>::max();
    return printGlyph(glyph);
}

bool PrintMgrImp::printItemizedStatement(const DataMgmt::FormFieldHandle& field, const std::string& title,
                                         const ItemizedRows& rows, bool alwaysTable) {
    if (rows.size() > MostStatementRows) {
        showPrintError(tooLongText(field, rows.size()));
        return false;
    }
    std::int64_t sum = 0;
    for (const DataMgmt::ItemizedItem& row : rows)
        sum += row.getValue();
    const bool table = alwaysTable || !rows.empty();
    std::size_t from = 0;
    std::size_t count = StatementRowsAtATime;
    for (;;) {
        const std::size_t to = std::min(rows.size(), from + count);
        const bool last = to == rows.size();
        std::vector<const GlyphMgmt::Glyph*> rowGlyphs;
        const GlyphMgmt::GlyphPtr part =
            buildItemizedListGlyph(field, title, rows, from, to, last && table ? &sum : nullptr, &rowGlyphs);
        int printedTo = 0;
        if (!printGlyphPart(part, last, printedTo))
            return false;
        if (last)
            return true;
        // The next part begins with the first row a printed page does not
        // hold whole; when no page ended before the part did, the part takes
        // more rows.
        std::size_t printed = 0;
        while (printed < rowGlyphs.size() && rowGlyphs[printed]->getBounds().bottom <= printedTo)
            ++printed;
        if (printed == 0) {
            count *= 2;
            continue;
        }
        from += printed;
        count = StatementRowsAtATime;
    }
}

void PrintMgrImp::printText(const std::string& text) {
    printReport(buildTextGlyph(text), nullptr);
}

void PrintMgrImp::printItemizedList(const DataMgmt::FormFieldHandle& field, const char* title,
                                    const ItemizedRows& rows) {
    if (rows.size() > MostStatementRows) {
        showPrintError(tooLongText(field, rows.size()));
        return;
    }
    std::int64_t sum = 0;
    for (const DataMgmt::ItemizedItem& row : rows)
        sum += row.getValue();
    printReport(
        buildItemizedListGlyph(field, title == nullptr ? "" : title, rows, 0, rows.size(), &sum, nullptr),
        nullptr);
}

void PrintMgrImp::clearJobOptions() {
    m_printMiniWorksheets = false;
    m_printAllCopies = false;
    m_printItemizedLists = false;
    m_printForRecords = false;
    m_formsForFilingQueued = false;
}

bool PrintMgrImp::openJob() {
    m_lastJobSucceeded = beginPrinting();
    if (!m_lastJobSucceeded)
        dropJob();
    return m_lastJobSucceeded;
}

void PrintMgrImp::dropJob() {
    m_requests.clear();
    clearJobOptions();
    m_useSetupPrinter = false;
}

void PrintMgrImp::finishJob() {
    m_requests.clear();
    endPrinting();
    if (m_interactive)
        hidePrintStatus();
    clearJobOptions();
    m_useSetupPrinter = false;
}

bool PrintMgrImp::confirmUnapprovedForms(const DataMgmt::TaxReturnHandle& taxReturn,
                                         const Primitives::MVImmutableFormIdentifier& extra) {
    std::string verb = "print";
    if (isPDFMode()) {
        verb = "save";
        if (!s_warnUnapprovedFormsInPdf)
            return true;
    }
    bool draft = false;
    for (const PrintRequestPtr& request : m_requests)
        if (!isBanner(request->getKind()) &&
            !DataPrintMgmt::formAccepted(taxReturn, request->getFormId(), 2)) {
            draft = true;
            break;
        }
    if (!draft && extra.getImmutableID() != 0 && !DataPrintMgmt::formAccepted(taxReturn, extra, 2))
        draft = true;
    if (!draft)
        return true;

    const bool federal = taxReturn.getType() == DataMgmt::kFederalReturn;
    const std::string message =
        "You are about to " + verb + " draft forms that have not been\n" +
        (federal ? "finalized by the IRS.  Do not file these draft forms. To see\n"
                 : "finalized by the state.  Do not file these draft forms. To see\n") +
        "if an update with the final forms is available, choose\n" + "Update Mavlet from the Tools menu.";
    const std::string helpKey = std::string("PrintUnapprovedForms") + (federal ? "#IRS" : "#State");
    unsigned char answer = 0;
    UIBridgeMgmt::RetailSessionManager::getInstance()->getRetailUserInterface()->displayMessage(
        message, DraftFormsMessageType, 1, answer, 1, helpKey);
    return answer == 1;
}

} // namespace PrintMgmt
