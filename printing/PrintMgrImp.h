#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "datatier/base/Primitives.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/ItemizedItem.h"
#include "datatier/model/TaxReturnHandle.h"
#include "printing/PrintRequest.h"
#include "toolkit/graphics/Rect.h"

namespace ControlMgmt {
class Viewport;
}

namespace DataMgmt {
class FormFieldHandle;
class TaxFormHandle;
} // namespace DataMgmt

namespace GlyphMgmt {
class Glyph;
class GlyphPtr;
class ReportGlyphCompiler;
} // namespace GlyphMgmt

namespace PrintMgmt {

// The rows of an itemized statement printed from an editor: title and
// amount in cents.
using ItemizedRows = std::vector<DataMgmt::ItemizedItem>;

// The print manager's backend: the job logic every platform shares (a job
// is the queued requests and the options that shape how forms print) over
// the page-producing operations a platform supplies.
class PrintMgrImp {
public:
    PrintMgrImp();
    PrintMgrImp(const PrintMgrImp&) = delete;
    PrintMgrImp& operator=(const PrintMgrImp&) = delete;
    virtual ~PrintMgrImp();

    // Makes the named printer the application's; here nothing is done.
    virtual bool selectPrinter(std::string printerName);
    // The form's pages in the filing layout; with allPages false only the
    // pages the data tier marks.
    virtual bool printFormForFiling(const DataMgmt::TaxFormHandle& form, bool allPages) = 0;
    // One form for filing as a job of its own; the viewport is not used.
    virtual void printSingleForm(const DataMgmt::TaxFormHandle& form, ControlMgmt::Viewport* viewport);
    virtual bool printFormAsDisplayed(const DataMgmt::TaxFormHandle& form) = 0;
    virtual void printFormView(const DataMgmt::TaxFormHandle& form, ControlMgmt::Viewport* viewport) = 0;
    virtual void printReport(const GlyphMgmt::GlyphPtr& glyph, ControlMgmt::Viewport* viewport) = 0;
    virtual void printScreen(const GlyphMgmt::GlyphPtr& glyph, const std::string& title,
                             ControlMgmt::Viewport* viewport) = 0;
    // An itemized statement of the field from the rows given.
    virtual void printItemizedList(const DataMgmt::FormFieldHandle& field, const char* title,
                                   const ItemizedRows& rows);
    // The glyph's pages into the open document.
    virtual bool printGlyph(const GlyphMgmt::GlyphPtr& glyph) = 0;
    virtual bool beginPrinting() = 0;
    virtual void endPrinting() = 0;
    virtual void finishJob();
    virtual void showPrintStatus(const std::string& title, const char* text, int mode);
    virtual void setPrintStatusText(const char* text);
    virtual void hidePrintStatus();
    virtual bool isPrintCancelled();
    virtual void setPrintStatusPage(int page);
    // width - 1 dots and an "x", overwritten from the start by the
    // identifier's number, at most width characters of it.
    virtual void formatFieldIdMarker(Primitives::MVImmutableIdentifier fieldId, std::uint8_t width,
                                     std::string& output);

    // The job.
    void addPrintRequest(const PrintRequestPtr& request);
    const std::vector<PrintRequestPtr>& getPrintRequests() const { return m_requests; }
    void printForms(DataMgmt::TaxReturnHandle& taxReturn, std::int32_t flags);
    std::uint16_t countPages(const DataMgmt::TaxReturnHandle& taxReturn, std::int32_t flags);
    // What printForms prints for the flags, as the Print dialog names it: the
    // instructions, then each part that holds a form with its forms
    // ("Extra Copy: Form 1040, W-2, Schedule A").
    std::vector<std::string> listPrintItems(const DataMgmt::TaxReturnHandle& taxReturn, std::int32_t flags);
    std::uint16_t countItemizedListPages(const DataMgmt::TaxReturnHandle& taxReturn,
                                         const Primitives::MVImmutableFormIdentifier& formId);
    // The pages the form prints in a whole return, as printReturn prints
    // them: the copies the return files or that support it (and for one's
    // records those it holds for them), each in the filing layout (its
    // pages that hold data) or as displayed, and a page for each itemized
    // list.
    std::uint16_t countReturnPages(const DataMgmt::TaxReturnHandle& taxReturn,
                                   const Primitives::MVImmutableFormIdentifier& formId, bool miniWorksheets,
                                   bool itemizedLists, bool forRecords = false);
    // The return handle may be re-pointed when recalculation replaced the
    // return of its type.
    void printReturn(DataMgmt::TaxReturnHandle& taxReturn);
    void printSelectedForms(DataMgmt::TaxReturnHandle& taxReturn);
    bool printFormById(DataMgmt::TaxReturnHandle& taxReturn,
                       const Primitives::MVImmutableFormIdentifier& formId);
    void printText(const std::string& text);
    // Whether the last job went out whole: false when a page failed, the
    // user cancelled or an error stopped it.
    bool lastJobSucceeded() const { return m_lastJobSucceeded; }

    // Options, set just before a job and cleared by finishJob (but for the
    // interactive option and the field-identifier markers).
    void setPrintMiniWorksheets(bool on) { m_printMiniWorksheets = on; }
    void setPrintAllCopies(bool on) { m_printAllCopies = on; }
    void setPrintItemizedLists(bool on) { m_printItemizedLists = on; }
    void setUseSetupPrinter(bool on) { m_useSetupPrinter = on; }
    void setInteractive(bool on) { m_interactive = on; }
    // The forms queued before any banner are the copy for one's records:
    // each prints the copies the return files and those it holds for one's
    // records (marked not for filing). The forms behind the extra copy's
    // banner always are.
    void setPrintForRecords(bool on) { m_printForRecords = on; }
    // The forms queued before any banner are the return to send: each
    // prints in the filing layout (a form without one as displayed, without
    // its mini-worksheets), whatever the mini-worksheet option says.
    void setPrintForFiling(bool on) { m_formsForFilingQueued = on; }
    bool getPrintMiniWorksheets() const { return m_printMiniWorksheets; }
    bool getPrintAllCopies() const { return m_printAllCopies; }
    bool getPrintItemizedLists() const { return m_printItemizedLists; }
    bool getUseSetupPrinter() const { return m_useSetupPrinter; }
    bool getPrintForRecords() const { return m_printForRecords; }
    bool isInteractive() const { return m_interactive; }
    bool getFormsForFilingQueued() const { return m_formsForFilingQueued; }
    bool getFieldIdMarkers() const { return m_fieldIdMarkers; }

    // Whether PDF output asks about draft forms (true at program start;
    // Save As PDF sets it before each pass).
    static void setWarnUnapprovedFormsInPdf(bool warn);
    static bool getWarnUnapprovedFormsInPdf();
    // True while a PDF copy is being made: no status window, and the draft
    // warning speaks of saving.
    static bool isPDFMode();

protected:
    static void setPDFMode(bool on);
    // The cancel flag the status window's Cancel button sets.
    static void setPrintCancelled(bool cancelled);
    // Marks the job as not gone out whole.
    void setJobFailed() { m_lastJobSucceeded = false; }
    // Tells the user why a job stopped; the base shows nothing.
    virtual void showPrintError(const std::string& text);
    // The glyph's pages into the open document; with `wholly` false all but
    // the last, which the caller builds again with what follows it.
    // `printedTo` tells how far down the glyph the printed pages reach. The
    // base prints them all through printGlyph.
    virtual bool printGlyphPart(const GlyphMgmt::GlyphPtr& glyph, bool wholly, int& printedTo);
    // An itemized statement into the open document, a few pages at a time:
    // the glyph of each part holds only the rows its pages show, so that the
    // time and memory a statement takes follow its length. A list too long
    // to print is refused with a message (false).
    bool printItemizedStatement(const DataMgmt::FormFieldHandle& field, const std::string& title,
                                const ItemizedRows& rows, bool alwaysTable);
    std::vector<GraphicsMgmt::Rect>& getPageRects() { return m_pageRects; }

private:
    // A form of a print list and the return of the store that holds it.
    struct ListedForm {
        DataMgmt::TaxReturnHandle taxReturn;
        DataMgmt::TaxFormDescHandle form;
    };

    // With allPages false (a whole return) only the copies copiesInReturn
    // gives print.
    bool printFormCopies(DataMgmt::TaxReturnHandle& taxReturn,
                         const Primitives::MVImmutableFormIdentifier& formId, bool allPages,
                         bool forRecords = false);
    // The copies of the form a whole return prints, from the return of the
    // store that holds the form: those the return files or that support it,
    // and for one's records those it holds for them.
    static std::vector<DataMgmt::TaxFormHandle>
    copiesInReturn(const DataMgmt::TaxReturnHandle& taxReturn,
                   const Primitives::MVImmutableFormIdentifier& formId, bool forRecords);
    static std::vector<ListedForm> listedForms(const DataMgmt::TaxReturnHandle& taxReturn, int contents);
    // The forms of the extra copy for one's records: the return's forms
    // filed or held for one's records, then the store's other returns whole
    // (their forms filed, held and supporting: California's Form 540).
    static std::vector<ListedForm> extraCopyForms(const DataMgmt::TaxReturnHandle& taxReturn);
    bool printItemizedListsOf(const DataMgmt::TaxFormHandle& form);
    // Asks before draft forms print; extra is a form examined beside the
    // queued ones (none when its identifier is 0).
    bool confirmUnapprovedForms(const DataMgmt::TaxReturnHandle& taxReturn,
                                const Primitives::MVImmutableFormIdentifier& extra = {});
    std::uint16_t countFormsForFilingPages(const DataMgmt::TaxReturnHandle& taxReturn, std::int32_t flags);
    static std::uint16_t countItemizedFields(const DataMgmt::TaxFormHandle& form);
    std::uint16_t countFormList(const std::vector<ListedForm>& forms, std::int32_t flags);
    // Opens the printer for a job; a job that cannot open it ends at once
    // and leaves nothing queued or set for the next one.
    bool openJob();
    void dropJob();
    void clearJobOptions();

    // The pages this class builds as glyph trees; the caller owns them.
    GlyphMgmt::GlyphPtr buildCoverPage(const DataMgmt::TaxReturnHandle& taxReturn);
    // The banners list the copies printed behind them.
    GlyphMgmt::GlyphPtr buildExtraCopyBanner(const DataMgmt::TaxReturnHandle& taxReturn,
                                             const std::vector<DataMgmt::TaxFormHandle>& copies);
    GlyphMgmt::GlyphPtr buildSupportingFormsBanner(const DataMgmt::TaxReturnHandle& taxReturn,
                                                   const std::vector<DataMgmt::TaxFormHandle>& copies);
    GlyphMgmt::GlyphPtr buildBanner(const DataMgmt::TaxReturnHandle& taxReturn, bool extraCopy,
                                    const std::vector<DataMgmt::TaxFormHandle>& copies);
    // The copies the forms queued behind the banner at `at` print (up to
    // the next banner).
    std::vector<DataMgmt::TaxFormHandle> copiesBehindBanner(const DataMgmt::TaxReturnHandle& taxReturn,
                                                            const std::vector<PrintRequestPtr>& requests,
                                                            std::size_t at, bool forRecords) const;
    void addReturnHeader(GlyphMgmt::ReportGlyphCompiler& compiler,
                         const DataMgmt::TaxReturnHandle& taxReturn);
    // The statement's rows [from, to) under its header when `from` is 0,
    // and its total below them when given; each row's glyph goes to `rowGlyphs`.
    GlyphMgmt::GlyphPtr buildItemizedListGlyph(const DataMgmt::FormFieldHandle& field,
                                               const std::string& title, const ItemizedRows& rows,
                                               std::size_t from, std::size_t to, const std::int64_t* total,
                                               std::vector<const GlyphMgmt::Glyph*>* rowGlyphs);
    void addItemizedListHeader(GlyphMgmt::ReportGlyphCompiler& compiler,
                               const DataMgmt::FormFieldHandle& field, const std::string& title);
    const GlyphMgmt::Glyph* addItemizedRow(GlyphMgmt::ReportGlyphCompiler& compiler, std::size_t number,
                                           const std::string& title, std::int32_t amount);
    void addItemizedTotal(GlyphMgmt::ReportGlyphCompiler& compiler, std::int64_t sum);
    GlyphMgmt::GlyphPtr buildTextGlyph(const std::string& text);

    std::vector<PrintRequestPtr> m_requests;
    std::vector<GraphicsMgmt::Rect> m_pageRects;
    bool m_interactive = true;
    bool m_printMiniWorksheets = false;
    bool m_printAllCopies = false;
    bool m_printItemizedLists = false;
    bool m_useSetupPrinter = false;
    bool m_formsForFilingQueued = false;
    bool m_printForRecords = false;
    bool m_fieldIdMarkers = false;
    bool m_lastJobSucceeded = true;
};

} // namespace PrintMgmt
