/*
 * Shows what a downloaded tax response holds and imports it once the user moves on. When a summary
 * page is activated it first checks the status codes in the response, then reads the response file
 * again, cuts out the records by element name and compiles them into report glyphs. For 1099s a
 * list and a detail viewport work together through a shared index; a W-2 or 1098 fills a single
 * viewport. The import itself runs in validatePage, through the importer's performImport, and
 * failures go to the wizard as a message and an error. A last page confirms a finished W-2 or 1098
 * import.
 */
#include "import/autoentry/ATRSummaryPages.h"

#include <cctype>
#include <iterator>
#include <utility>

#include "datatier/base/MavletException.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/persistence/XMLParser.h"
#include "glyphs/compilers/ReportGlyphCompiler.h"
#include "glyphs/compilers/WizardGlyphCompiler.h"
#include "glyphs/kinds/ListBoxGlyph.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "import/autoentry/ATRImportWizard.h"
#include "import/importers/BaseImporter.h"
#include "import/wizards/WizardFonts.h"
#include "import/wizards/WizardViewport.h"
#include "toolkit/controls/ListBox.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/mvc/MvcEvents.h"

namespace WizardMgmt {

namespace {

// Both layouts are 330 wide in total: 230 + 100 for long labels with short amounts, 115 + 215 for
// short labels with long values. The heading styles differ from the data styles only in font, 3 in
// place of 1.
const ATRRowStyle NarrowData{230, 100, 1, 1};
const ATRRowStyle NarrowHeading{230, 100, 3, 3};
const ATRRowStyle WideData{115, 215, 1, 1};
const ATRRowStyle WideHeading{115, 215, 3, 3};

// Pairs an element to look up with the label shown beside it. The order of an array of these is
// the order of the rows on screen.
struct Row {
    const char* element;
    const char* label;
};

// A report under way: compiler over no return, the wizard's report glyph.
struct Report {
    GlyphMgmt::ReportGlyphCompiler compiler{DataMgmt::TaxReturnHandle()};
    // Report never frees this glyph, so the pointer outlives the Report. Each function that builds
    // one must return the glyph or pass it on.
    WizardReportGlyph* glyph = new WizardReportGlyph();
    PersistanceMgmt::XMLParser parser;
    Report() { compiler.beginReport(glyph); }
};

// A record's list line and its report; the report is the caller's.
struct Rendered {
    std::string text;
    WizardReportGlyph* glyph;
};

// A 1099 of one of the simple kinds: the header, then a row per element.
Rendered renderRows(const std::string& record, const char* formName, const std::vector<Row>& rows) {
    Report report;
    ATRSummaryItem item;
    // The header has to come first: it opens the table that the rows below are added to.
    item.text =
        ATRImpSummaryPage::renderHeader(report.compiler, report.parser, record, formName, NarrowHeading);
    // An element the record lacks adds no row, so a short record gives a short table rather than
    // one with blanks.
    for (const Row& row : rows)
        ATRImpSummaryPage::addFieldRow(report.compiler, report.parser, row.label, row.element, record,
                                       NarrowData, false, 1);
    return {item.text, report.glyph};
}

// Drops the parser's result, so a missing element can't be told from an empty one here. Callers
// that care ask has first, as the middle name in renderW2 does.
std::string extract(PersistanceMgmt::XMLParser& parser, const std::string& in, const std::string& name,
                    int occurrence = 1) {
    std::string out;
    parser.extractXmlSubstring(out, in, name, occurrence);
    return out;
}

// Only the parser's result counts and the text is thrown away; a caller that goes on to show the
// element extracts it a second time.
bool has(PersistanceMgmt::XMLParser& parser, const std::string& in, const std::string& name,
         int occurrence = 1) {
    std::string out;
    return parser.extractXmlSubstring(out, in, name, occurrence);
}

// Leaves the paragraph open, so a following addText continues on the same line. The address blocks
// use this to put state and postal code after the city.
void boldParagraph(GlyphMgmt::ReportGlyphCompiler& compiler, const std::string& text) {
    compiler.beginParagraph(1);
    compiler.addText(3, text);
}

// The response's text, "" when it cannot be read.
bool readResponse(ATRImportWizard& wizard, std::string& text) {
    PersistanceMgmt::XMLParser parser;
    const IOMgmt::FileNamePtr file = wizard.getResponseFile();
    // The order matters: the file must exist before it is opened and be open before it is read.
    // The first step that fails ends the chain and the result is false.
    return !file.isNull() && parser.open(file, PersistanceMgmt::XMLParser::kRead) &&
           parser.readXmlIntoMemory(text, 0);
}

// Indexed by the wizard's form type, 1 for 1098, 2 for 1099 and 3 for W-2. Slot 0 just keeps the
// numbers aligned, and a caller must check the range before indexing.
const char* const FormStatusElements[] = {"", "TAX1098TRNRS", "TAX1099TRNRS", "TAXW2TRNRS"};

} // namespace

namespace {

Rendered render1099INTRaw(const std::string& record) {
    return renderRows(record, "1099-INT",
                      {{"INTINCOME", "Interest income"},
                       {"INVESTEXP", "Investment expenses"},
                       {"INTUSBNDTRS", "Interest on US Savings bonds and Treasury obligations"},
                       {"ERLWITHPEN", "Early withdrawal penalty"},
                       {"FEDTAXWH", "Federal income tax withheld"},
                       {"FORTAXPD", "Foreign tax paid"},
                       {"FORCNT", "Foreign country or U.S. possession"}});
}

Rendered render1099DIVRaw(const std::string& record) {
    return renderRows(record, "1099-DIV",
                      {{"ORDDIV", "Ordinary dividends"},
                       {"TOTCAPGAIN", "Capital gain distribution"},
                       {"P28GAIN", "28% rate gain"},
                       {"POSTMAY5CAPGAIN", "Post May 5 capital gain"},
                       {"NONTAXDIST", "Nontaxable distributions"},
                       {"FEDTAXWH", "Federal income tax withheld"},
                       {"INVESTEXP", "Investment expenses"},
                       {"UNRECSEC1250", "Unrecaptured section 1250 gain"},
                       {"SEC1202", "Section 1202 gain"},
                       {"QUALIFIEDDIV", "Qualified Dividends"},
                       {"QUAL5YEAR", "Qualified 5-year gain"},
                       {"CASHLIQ", "Cash liquidation distribution"},
                       {"FORTAXPD", "Foreign tax paid"},
                       {"FORCNT", "Foreign country or U.S. possession"}});
}

Rendered render1099OIDRaw(const std::string& record) {
    return renderRows(record, "1099-OID",
                      {{"OTHERPERINT", "Other periodic interest"},
                       {"ERLWITHPEN", "Early withdrawal penalty"},
                       {"FEDTAXWH", "Federal income tax withheld"},
                       {"DESCRIPTION", "Description"},
                       {"OIDONUSTRES", "OID on US Treasury obligations"},
                       {"INVESTEXP", "Investment expenses"}});
}

Rendered render1099MISCRaw(const std::string& record) {
    // Built by hand instead of through renderRows, because the repeating state rows sit between
    // two runs of single rows.
    Report report;
    ATRSummaryItem item;
    item.text =
        ATRImpSummaryPage::renderHeader(report.compiler, report.parser, record, "1099-MISC", NarrowHeading);
    const Row before[] = {{"RENTS", "Rents"},
                          {"ROYALTIES", "Royalties"},
                          {"OTHERINCOME", "Other income"},
                          {"FEDTAXWH", "Federal tax withheld"},
                          {"FISHBOATPRO", "Fishing boat proceeds"},
                          {"MEDHEALTHPAY", "Medical/health payments"},
                          {"NONEMPCOMP", "Non-employee compensation"},
                          {"SUBPMTS", "Substitute payments in lieu of dividends or interest"},
                          {"CROPINSPRO", "Crop insurance proceeds"}};
    for (const Row& row : before)
        ATRImpSummaryPage::addFieldRow(report.compiler, report.parser, row.label, row.element, record,
                                       NarrowData, false, 1);
    // State figures may be wrapped in a block of their own or stand directly in the record. With
    // no block, the record itself is searched, so the loop below works for both forms.
    std::string states;
    if (!report.parser.extractXmlSubstring(states, record, "ADDLSTTAXWHAGG", 1))
        states = record;
    const Row stateRows[] = {{"STTAXWH", "State tax withheld"},
                             {"PAYERSTATE", "State code"},
                             {"PAYERSTID", "State ID number"},
                             {"STINCOME", "State income amount"}};
    // The number of STTAXWH elements sets the number of state groups, and the other fields are
    // matched to them by position. With two of them, e runs 1 and 2, showing the first and then
    // the second state's four rows, and stops when no third is found.
    for (int e = 1; has(report.parser, states, "STTAXWH", e); ++e)
        for (const Row& row : stateRows)
            ATRImpSummaryPage::addFieldRow(report.compiler, report.parser, row.label, row.element, states,
                                           NarrowData, false, e);
    ATRImpSummaryPage::addFieldRow(report.compiler, report.parser, "Gross proceeds paid to an attorney",
                                   "GROSSATTOR", record, NarrowData, false, 1);
    ATRImpSummaryPage::addFieldRow(report.compiler, report.parser, "Excess golden parachute payments",
                                   "EXCSGLDN", record, NarrowData, false, 1);
    return {item.text, report.glyph};
}

Rendered render1099RRaw(const std::string& record) {
    Report report;
    ATRSummaryItem item;
    item.text =
        ATRImpSummaryPage::renderHeader(report.compiler, report.parser, record, "1099-R", NarrowHeading);
    const Row first[] = {{"GROSSDIST", "Gross distribution"},
                         {"TAXAMT", "Taxable amount"},
                         {"TAXAMTND", "Taxable amount not determined"},
                         {"TOTALDIST", "Total distribution"},
                         {"CAPGAIN", "Capital gain"},
                         {"FEDTAXWH", "Federal income tax withheld"},
                         {"EMPCONTINS", "Employee contributions or insurance premiums"},
                         {"NETUNAPEMP", "Net unrealized appreciation in employer's securities"}};
    for (const Row& row : first)
        ATRImpSummaryPage::addFieldRow(report.compiler, report.parser, row.label, row.element, record,
                                       NarrowData, false, 1);
    // Distribution codes can repeat, so they are gathered into one row instead of one row each.
    // Codes 1 and 7 become "1 7 ", with a space after each; with no codes the row is left out.
    std::string codes;
    std::string code;
    for (int n = 1; ATRImpSummaryPage::extractTrimmed(report.parser, code, record, "DISTCODE", n); ++n)
        codes += code + " ";
    if (!codes.empty())
        ATRImpSummaryPage::addRow(report.compiler, "Distribution code", codes, NarrowData);
    const Row second[] = {{"IRASEPSIMP", "IRA/SEP/SIMPLE"},
                          {"ANNCTRCTDIST", "Annual contract distribution"},
                          {"ANNCTRCTPER", "Annual contract percentage"},
                          {"PERTOTDIST", "Your percentage of total distribution"},
                          {"TOTEMPCONT", "Total employee contributions"}};
    for (const Row& row : second)
        ATRImpSummaryPage::addFieldRow(report.compiler, report.parser, row.label, row.element, record,
                                       NarrowData, false, 1);
    const Row stateRows[] = {{"AMOUNT", "State amount withheld"},
                             {"PAYERSTATE", "Payer's state code"},
                             {"PAYERSTID", "Payer's state ID number"},
                             {"STDIST", "State distribution"}};
    // Each state has its own STTAXWHAGG block here, so the block is counted with n and the fields
    // inside it are read as occurrence 1. This is the reverse of the 1099-MISC loop, which counts
    // the fields.
    std::string group;
    for (int n = 1; report.parser.extractXmlSubstring(group, record, "STTAXWHAGG", n); ++n)
        for (const Row& row : stateRows)
            ATRImpSummaryPage::addFieldRow(report.compiler, report.parser, row.label, row.element, group,
                                           NarrowData, false, 1);
    // AMOUNT is also the name of the state amount above. Searching inside the LCLTAXWHAGG block,
    // not the whole record, is what keeps the two apart.
    const Row localRows[] = {{"AMOUNT", "Local amount withheld"},
                             {"NAMELCL", "Name of locality"},
                             {"LCLDIST", "Local distribution"}};
    for (int n = 1; report.parser.extractXmlSubstring(group, record, "LCLTAXWHAGG", n); ++n)
        for (const Row& row : localRows)
            ATRImpSummaryPage::addFieldRow(report.compiler, report.parser, row.label, row.element, group,
                                           NarrowData, false, 1);
    return {item.text, report.glyph};
}

Rendered render1099BRaw(const std::string& record) {
    Report report;
    ATRSummaryItem item;
    item.text =
        ATRImpSummaryPage::renderHeader(report.compiler, report.parser, record, "1099-B", WideHeading);
    std::string details;
    // Sales sit two levels down, as repeated PROCDET_V100 blocks inside EXTDBINFO_V100. Without
    // the outer block the report is just the header.
    if (report.parser.extractXmlSubstring(details, record, "EXTDBINFO_V100", 1)) {
        std::string sale;
        for (int n = 1; report.parser.extractXmlSubstring(sale, details, "PROCDET_V100", n); ++n) {
            ATRImpSummaryPage::addFieldRow(report.compiler, report.parser, "Security Name", "SECNAME", sale,
                                           WideData, false, 1);
            ATRImpSummaryPage::addFieldRow(report.compiler, report.parser, "Shares", "NUMSHRS", sale,
                                           WideData, false, 1);
            // A sale without an acquisition date still gets its row, reading "Various";
            // addFieldRow alone would have left the row out.
            if (has(report.parser, sale, "DTAQD"))
                ATRImpSummaryPage::addFieldRow(report.compiler, report.parser, "Date Acquired", "DTAQD", sale,
                                               WideData, true, 1);
            else
                ATRImpSummaryPage::addRow(report.compiler, "Date Acquired", "Various", WideData);
            ATRImpSummaryPage::addFieldRow(report.compiler, report.parser, "Date Sold", "DTSALE", sale,
                                           WideData, true, 1);
            ATRImpSummaryPage::addFieldRow(report.compiler, report.parser, "Cost Basis", "COSTBASIS", sale,
                                           WideData, false, 1);
            ATRImpSummaryPage::addFieldRow(report.compiler, report.parser, "Sales Price", "SALESPR", sale,
                                           WideData, false, 1);
            ATRImpSummaryPage::addFieldRow(report.compiler, report.parser, "Shares", "NUMSHRS", sale,
                                           WideData, false, 1);
            ATRImpSummaryPage::addFieldRow(report.compiler, report.parser, "Long-short", "LONGSHORT", sale,
                                           WideData, false, 1);
            // The cells hold a space each, giving a blank row that separates one sale from the
            // next.
            ATRImpSummaryPage::addRow(report.compiler, " ", " ", WideData);
        }
    }
    return {item.text, report.glyph};
}

// Each record kind of the list, in list order, with its renderer.
const struct {
    // The position in this table is stored with each record in m_records, so the same index finds
    // the renderer again when the user clicks a line.
    const char* element;
    Rendered (*render)(const std::string&);
} Kinds1099[] = {{"TAX1099INT_V100", &render1099INTRaw}, {"TAX1099DIV_V100", &render1099DIVRaw},
                 {"TAX1099OID_V100", &render1099OIDRaw}, {"TAX1099MISC_V100", &render1099MISCRaw},
                 {"TAX1099B_V100", &render1099BRaw},     {"TAX1099R_V100", &render1099RRaw}};

// Hands the raw report over to a GlyphPtr for the list item. A report meant for the detail
// viewport must not pass through here as well, since the viewport takes its own.
ATRSummaryItem toItem(const Rendered& rendered) {
    return {rendered.text, GlyphMgmt::GlyphPtr(rendered.glyph)};
}

} // namespace

// Tests the response in three stages: can it be read and does it hold ICE_RESPONSE, did the
// sign-on succeed, did the request for this form succeed. The first stage to fail shows an error
// and returns false, and the pages then load nothing.
bool checkResponseStatus(ATRImportWizard& wizard) {
    // An answer that is not an Auto Entry response is a general error.
    std::string response;
    std::string body;
    PersistanceMgmt::XMLParser parser;
    if (!readResponse(wizard, response) || !parser.extractXmlSubstring(body, response, "ICE_RESPONSE", 1)) {
        // The message is stored before showError is called, so it is in place when the error comes
        // up.
        wizard.setWizardValue(13,
                              "The answer of the Auto Entry server could not be read. Nothing was imported.");
        wizard.showError(2000, nullptr);
        return false;
    }
    long code = wizard.readResponseStatus("SIGNONMSGSRSV1");
    // The form's own status is asked for only after a clean sign-on, so a sign-on error is the one
    // reported. The range test guards the array index: form type 2 reads TAX1099TRNRS, while a
    // type outside 1 to 3 rests on the sign-on status alone.
    if (code == 0 && wizard.getFormType() >= 1 && wizard.getFormType() <= 3)
        code = wizard.readResponseStatus(FormStatusElements[wizard.getFormType()]);
    if (code == 0)
        return true;
    wizard.showError(static_cast<int>(code), nullptr);
    return false;
}

// ---- the 1099 list

ATRImpSummaryPage::ATRImpSummaryPage(ControlMgmt::Wizard* wizard, std::string title)
    : ATRImportPage(wizard, std::move(title)) {
    ImportWizardGlyphCompiler compiler(wizard);
    setContentGlyph(compiler.compileInterview());
    compiler.addTextParagraph(Heading, "Step 3 - Tax Information Summary from ");
    compiler.createTextGlyph(Heading, 3);
    compiler.beginParagraph(0);
    compiler.addText(Body, "To view details for a 1099, click on an item in the list.");
    compiler.addTextParagraph(Body, "When you're finished, click ");
    compiler.addText(Emphasis, "Import");
    compiler.addText(Body, " and we'll import all these 1099's into your return. ");
    compiler.addTextParagraph(Body, "");
    // The two list box glyphs only reserve room in the page text. The real list and viewport are
    // made in buildContent and laid over them in onBoundsChanged.
    m_listGlyph = compiler.addListBox(3, false, -1);
    compiler.addTextParagraph(Body, "");
    m_detailGlyph = compiler.addListBox(5, false, -1);
}

void ATRImpSummaryPage::buildContent() {
    ATRImportPage::buildContent();
    m_list = new ControlMgmt::OwnerDrawnListBox(18, this);
    m_list->setFont(GraphicsMgmt::Font(GraphicsMgmt::FontId_NormalFont));
    addControl(m_list, 18);
    // From here on, a change of selection in the list arrives in itemChanged.
    m_list->setItemListener(this);
    m_detail = new ImportSummaryViewport();
    m_detail->setPresentationModel(getPresentationModel());
    m_detail->createPeer(this, false);
    addComponent(MvcMgmt::MvcComponentPtr(m_detail));
    // Must come after m_detail is set; before that, showReport would delete the prompt instead of
    // showing it.
    showPrompt();
}

// Takes over the report in both cases: it goes to the viewport or, when there is none yet, is
// deleted. The caller must not use or free it afterwards.
void ATRImpSummaryPage::showReport(GlyphMgmt::TopLevelGlyph* report) {
    if (m_detail == nullptr) {
        delete report;
        return;
    }
    m_detail->setGlyph(report);
    // The size stays the same; the call puts the new report through the same sizing step that
    // onBoundsChanged uses.
    m_detail->setBounds(m_detail->getBounds());
    m_detail->invalidate();
}

void ATRImpSummaryPage::showPrompt() {
    Report report;
    report.compiler.beginParagraph(1);
    report.compiler.addText(1, "Click an item in the list, to view its details.");
    showReport(report.glyph);
}

// Reloads the list on every activation, so coming back to the page shows the response file as it
// is then. If the status check fails, the list and the details stay as they were.
void ATRImpSummaryPage::onPageActivate(short buttonId) {
    ATRImportPage::onPageActivate(buttonId);
    ATRImportWizard* wizard = getATRWizard();
    wizard->setButtonMode(1);
    if (!checkResponseStatus(*wizard))
        return;
    loadItems();
    // The first record is selected, or -1 for an empty list. The same number goes to the list box
    // and to showItem, so the details match the selected line from the start.
    const int selection = m_items.empty() ? -1 : 0;
    m_list->setCurSel(selection);
    showItem(selection);
}

void ATRImpSummaryPage::loadItems() {
    m_items.clear();
    m_records.clear();
    std::string response;
    if (readResponse(*getATRWizard(), response)) {
        PersistanceMgmt::XMLParser parser;
        for (int kind = 0; kind < static_cast<int>(std::size(Kinds1099)); ++kind) {
            std::string record;
            // Occurrences count from 1 and start over for each kind; the first one not found ends
            // that kind. Records are therefore grouped by kind, whatever their order in the
            // response.
            for (int n = 1; parser.extractXmlSubstring(record, response, Kinds1099[kind].element, n); ++n) {
                m_items.push_back(toItem(Kinds1099[kind].render(record)));
                // The record's text is kept so that showItem can render it again for the viewport.
                m_records.emplace_back(kind, record);
            }
        }
    }
    // Runs even when the response could not be read, so old lines don't stay behind once m_records
    // is empty.
    m_list->resetContent();
    for (const ATRSummaryItem& item : m_items)
        m_list->addString(item.text);
}

// The wait cursor covers the rendering, as showItem compiles the report anew on each selection.
void ATRImpSummaryPage::itemChanged(MvcMgmt::MvcItemEvent& event) {
    beginWaitCursor();
    showItem(event.getItem());
    endWaitCursor();
}

// An index outside the records, such as the -1 of an empty list, shows an empty report and so
// clears earlier details.
void ATRImpSummaryPage::showItem(int index) {
    // The viewport owns what it shows: it gets a report of its own.
    if (index < 0 || index >= static_cast<int>(m_records.size()))
        showReport(new GlyphMgmt::ReportGlyph());
    else
        showReport(Kinds1099[m_records[index].first].render(m_records[index].second).glyph);
}

// This is where the 1099s are written to the return. There are three outcomes: success marks the
// wizard as imported and returns true, a false result from performImport reports that nothing was
// changed, and an exception reports its own text. Both failures return false.
bool ATRImpSummaryPage::validatePage(short) {
    ATRImportWizard* wizard = getATRWizard();
    try {
        if (!getImporter()->performImport()) {
            wizard->setWizardValue(13,
                                   "The response could not be imported; nothing was changed in your return.");
            wizard->showError(-1, wizard->findPage("Step 4"));
            return false;
        }
        wizard->setImported();
        return true;
    } catch (const Exceptions::MavletException& error) {
        // An exception gets a different message from a false result: the text names what went
        // wrong and tells the user that the rest was imported. The two should not be merged into
        // one.
        wizard->setWizardValue(
            13, std::string(error.getErrorText()) +
                    "<br><p>All other data was successfully imported into your tax return.</p>");
        wizard->showError(-1, wizard->findPage("Step 4"));
        return false;
    }
}

// The base class goes first, because the placeholder glyphs are asked for their bounds afterwards.
void ATRImpSummaryPage::onBoundsChanged(GraphicsMgmt::Rect bounds) {
    ATRImportPage::onBoundsChanged(bounds);
    placeControl(m_list, m_listGlyph);
    // Both pointers are tested because the glyph comes from the constructor and the viewport only
    // from buildContent.
    if (m_detailGlyph != nullptr && m_detail != nullptr) {
        m_detailGlyph->setPaintSuppressed(false);
        GraphicsMgmt::Rect inside = m_detailGlyph->getBounds();
        // Takes one unit off each side, so the viewport leaves the edge of the placeholder
        // uncovered: an area of 200 by 100 leaves 198 by 98.
        inside.shrink(1, 1, 1, 1);
        m_detail->setBounds(inside);
    }
}

// ---- the 1099 renderers

bool ATRImpSummaryPage::extractTrimmed(PersistanceMgmt::XMLParser& parser, std::string& out,
                                       const std::string& in, const std::string& element, int occurrence) {
    // Returns false only when the element is missing. An element holding nothing but blanks gives
    // true and an empty string, so addFieldRow still shows its row with an empty value.
    if (!parser.extractXmlSubstring(out, in, element, occurrence))
        return false;
    std::size_t first = 0;
    // The cast is needed because isspace is undefined for negative values, which a plain char
    // above 127 can have.
    while (first < out.size() && std::isspace(static_cast<unsigned char>(out[first])))
        ++first;
    std::size_t last = out.size();
    while (last > first && std::isspace(static_cast<unsigned char>(out[last - 1])))
        --last;
    // For "  7 " first stops at 2 and last at 3, leaving "7". For an all-blank text first reaches
    // the end, last equals it, and the result is empty.
    out = out.substr(first, last - first);
    return true;
}

// Needs an open table, from renderHeader or from beginTable. Each cell must be begun before its
// paragraph, and the paragraph before its text.
void ATRImpSummaryPage::addRow(GlyphMgmt::ReportGlyphCompiler& compiler, const std::string& label,
                               const std::string& value, const ATRRowStyle& style) {
    compiler.beginTableRow();
    compiler.beginTableCell(static_cast<std::uint16_t>(style.labelWidth), 0);
    compiler.beginParagraph(1);
    compiler.addText(style.labelFont, label);
    compiler.beginTableCell(static_cast<std::uint16_t>(style.valueWidth), 0);
    compiler.beginParagraph(1);
    compiler.addText(style.valueFont, value);
}

// Finds the given occurrence of an element, counted from 1, and adds a row for it, or nothing if
// it is missing. The renderers lean on this to list fields without testing for each one.
void ATRImpSummaryPage::addFieldRow(GlyphMgmt::ReportGlyphCompiler& compiler,
                                    PersistanceMgmt::XMLParser& parser, const std::string& label,
                                    const std::string& element, const std::string& container,
                                    const ATRRowStyle& style, bool asDate, int occurrence) {
    std::string value;
    if (!extractTrimmed(parser, value, container, element, occurrence))
        return;
    // Turns a date that starts with year, month and day into month/day/year: "20031215" becomes
    // "12/15/2003". Characters after the eighth, such as a time, are dropped, and a shorter value
    // is shown as it stands.
    if (asDate && value.size() >= 8)
        value = value.substr(4, 2) + "/" + value.substr(6, 2) + "/" + value.substr(0, 4);
    addRow(compiler, label, parser.translateSpecialChars(value, 0), style);
}

// Does two jobs: it writes the top of the report and returns the text for the list line. It also
// leaves a table open, and the renderers count on that for the rows they add next.
std::string ATRImpSummaryPage::renderHeader(GlyphMgmt::ReportGlyphCompiler& compiler,
                                            PersistanceMgmt::XMLParser& parser, const std::string& record,
                                            const std::string& formName, const ATRRowStyle& style) {
    std::string text = formName + " ";
    std::string payer;
    if (parser.extractXmlSubstring(payer, record, "PAYERADDR", 1)) {
        std::string name;
        if (extractTrimmed(parser, name, payer, "PAYERNAME1", 1)) {
            name = parser.translateSpecialChars(name, 0);
            boldParagraph(compiler, name);
            text += name + " ";
        }
        // The second name line appears in the report only; the list line carries just the first.
        if (extractTrimmed(parser, name, payer, "PAYERNAME2", 1))
            boldParagraph(compiler, parser.translateSpecialChars(name, 0));
    }
    // Opened after the payer's paragraphs so that they stand above the table, and opened even when
    // there is no payer, since the rows that follow need it.
    compiler.beginTable(0, 2, -1, 0);
    std::string recipient;
    if (extractTrimmed(parser, recipient, record, "RECID", 1)) {
        // Nine characters are split 3-2-5 onwards, so "000112222" becomes "000-11-2222". Only the
        // length is tested; an id that already has dashes, or is of another length, is shown
        // unchanged.
        if (recipient.size() == 9)
            recipient = recipient.substr(0, 3) + "-" + recipient.substr(3, 2) + "-" + recipient.substr(5);
        addRow(compiler, "Recipient's Id", recipient, style);
    }
    std::string account;
    if (extractTrimmed(parser, account, record, "RECACCT", 1)) {
        addRow(compiler, "Account", account, style);
        // A 1099-INT from Payer A with account 42 ends up as "1099-INT Payer A  Account: 42". The
        // account helps tell apart several forms from one payer.
        text += " Account: " + account;
    }
    return text;
}

// This and the five renderers after it wrap the raw functions above, so the caller gets a report
// held by a GlyphPtr. The Kinds1099 table points at the raw functions because showItem needs the
// bare glyph.
ATRSummaryItem ATRImpSummaryPage::render1099INT(const std::string& record) {
    return toItem(render1099INTRaw(record));
}
ATRSummaryItem ATRImpSummaryPage::render1099DIV(const std::string& record) {
    return toItem(render1099DIVRaw(record));
}
ATRSummaryItem ATRImpSummaryPage::render1099OID(const std::string& record) {
    return toItem(render1099OIDRaw(record));
}
ATRSummaryItem ATRImpSummaryPage::render1099MISC(const std::string& record) {
    return toItem(render1099MISCRaw(record));
}
ATRSummaryItem ATRImpSummaryPage::render1099B(const std::string& record) {
    return toItem(render1099BRaw(record));
}
ATRSummaryItem ATRImpSummaryPage::render1099R(const std::string& record) {
    return toItem(render1099RRaw(record));
}

// ---- W-2 and 1098

ATRImpW2SummaryPage::ATRImpW2SummaryPage(ControlMgmt::Wizard* wizard, std::string title)
    : ATRImportPage(wizard, std::move(title)) {}

void ATRImpW2SummaryPage::buildContent() {
    ATRImportPage::buildContent();
    ImportWizardGlyphCompiler compiler(getWizard());
    setContentGlyph(compiler.compileInterview());
    // A W-2 shows this page as step 2 and other forms as step 3, so the heading is compiled here
    // from the current form type.
    compiler.addTextParagraph(Heading, getFormType() == ATRImportWizard::FormW2 ? "Step 2" : "Step 3");
    compiler.addText(Heading, " - Import ");
    compiler.createTextGlyph(Heading, 2);
    compiler.addText(Heading, " from ");
    compiler.createTextGlyph(Heading, 3);
    addClickTo(compiler, "Import", " to import this ");
    compiler.createTextGlyph(Body, 2);
    compiler.addText(Body, " information into your return.");
    compiler.addTextParagraph(Body, "");
    // Reserves the area for the viewport made next; onBoundsChanged lays the one over the other.
    m_placeholder = compiler.addListBox(11, false, -1);
    m_viewport = new ImportSummaryViewport();
    m_viewport->setPresentationModel(getPresentationModel());
    m_viewport->createPeer(this, false);
    addComponent(MvcMgmt::MvcComponentPtr(m_viewport));
}

void ATRImpW2SummaryPage::onPageActivate(short buttonId) {
    ATRImportPage::onPageActivate(buttonId);
    ATRImportWizard* wizard = getATRWizard();
    wizard->setButtonMode(1);
    // On an error nothing is rendered, and the viewport keeps what it had.
    if (!checkResponseStatus(*wizard))
        return;
    renderRecord();
}

// Form types other than W-2 and 1098 leave the viewport untouched. Both renderers return a report
// even when they find no record, so setGlyph is not given a null from here.
void ATRImpW2SummaryPage::renderRecord() {
    GlyphMgmt::TopLevelGlyph* report = nullptr;
    if (getFormType() == ATRImportWizard::FormW2)
        report = renderW2();
    else if (getFormType() == ATRImportWizard::Form1098)
        report = render1098();
    else
        return;
    m_viewport->setGlyph(report);
    relayout();
}

// Shows the first TAXW2_V200 record of the response. If the file can't be read or has no such
// record, the report comes back empty rather than null.
GlyphMgmt::TopLevelGlyph* ATRImpW2SummaryPage::renderW2() {
    Report report;
    GlyphMgmt::TopLevelGlyph* result = report.glyph;
    std::string response;
    std::string w2;
    if (!readResponse(*getATRWizard(), response) ||
        !report.parser.extractXmlSubstring(w2, response, "TAXW2_V200", 1))
        return result;
    PersistanceMgmt::XMLParser& p = report.parser;
    GlyphMgmt::ReportGlyphCompiler& c = report.compiler;
    std::string employer;
    if (p.extractXmlSubstring(employer, w2, "EMPLOYER", 1)) {
        boldParagraph(c, p.translateSpecialChars(extract(p, employer, "NAME1"), 0));
        boldParagraph(c, extract(p, employer, "ADDR1"));
        boldParagraph(c, extract(p, employer, "CITY"));
        // Continues the city's paragraph: Austin, TX and 78701 give the line "Austin, TX 78701".
        c.addText(3, ", " + extract(p, employer, "STATE") + " " + extract(p, employer, "POSTALCODE"));
        boldParagraph(c, extract(p, employer, "FEDIDNUMBER"));
    }
    c.addTextParagraph(1, "");
    std::string employee;
    if (p.extractXmlSubstring(employee, w2, "EMPLOYEE", 1)) {
        std::string name = extract(p, employee, "FIRSTNAME");
        // Tested first so that a missing middle name doesn't leave two spaces between first and
        // last name.
        if (has(p, employee, "MIDDLENAME"))
            name += " " + extract(p, employee, "MIDDLENAME");
        boldParagraph(c, name + " " + extract(p, employee, "LASTNAME"));
        // Each address line is optional here, and a missing one adds no empty paragraph.
        for (const char* line : {"ADDR1", "ADDR2"})
            if (has(p, employee, line))
                boldParagraph(c, extract(p, employee, line));
        boldParagraph(c, extract(p, employee, "CITY"));
        c.addText(3, ", " + extract(p, employee, "STATE") + " " + extract(p, employee, "POSTALCODE"));
        c.addTextParagraph(1, "");
    }
    c.beginTable(0, 2, -1, 0);
    bool firstRow = true;
    auto row = [&](const std::string& in, const char* element, const char* label, int occurrence = 1) {
        std::string value;
        if (!p.extractXmlSubstring(value, in, element, occurrence))
            return;
        // The first row carries the widths 230 and 100, and later rows pass 0. The flag is cleared
        // only when a row is really added: if WAGES is missing, the next box found gives the
        // widths.
        const ATRRowStyle style = firstRow ? NarrowData : ATRRowStyle{0, 0, 1, 1};
        firstRow = false;
        ATRImpSummaryPage::addRow(c, label, p.translateSpecialChars(value, 0), style);
    };
    const Row boxes[] = {{"WAGES", "Box 1, Wages"},
                         {"FEDTAXWH", "Box 2, Federal Income Tax Withheld"},
                         {"SSWAGES", "Box 3, Social Security Wages"},
                         {"SSTAXWH", "Box 4, Social Security Tax Withheld"},
                         {"MEDICAREWAGES", "Box 5, Medicare Wages"},
                         {"MEDICARETAXWH", "Box 6, Medicare Tax Withheld"},
                         {"SSTIPS", "Box 7, Social Security Tips"},
                         {"ALLOCATEDTIPS", "Box 8, Allocated Tips"},
                         {"ADVANCEDEIC", "Box 9, Advance EIC Payment"},
                         {"DEPCAREBENEFIT", "Box 10, Dependent Care Benefits"},
                         {"NONQUALPLAN", "Box 11, Nonqualified Plans"}};
    for (const Row& box : boxes)
        row(w2, box.element, box.label);
    std::string group;
    // Box 12 has two levels: repeated CODES groups, each with up to four pairs of code and amount.
    // A group with two pairs adds four rows, and i = 3 and 4 add nothing because row skips what it
    // can't find.
    for (int n = 1; p.extractXmlSubstring(group, w2, "CODES", n); ++n)
        for (int i = 1; i <= 4; ++i) {
            row(group, "CODE", "Box 12, Code", i);
            row(group, "CODEAMOUNT", "Box 12, Amount", i);
        }
    row(w2, "STATUTORY", "Box 13, Statutory Employee");
    row(w2, "RETIREMENTPLAN", "Box 13, Retirement Plan");
    row(w2, "THIRDPARTYSICKPAY", "Box 13, Third-Party Sick Pay");
    for (int n = 1; p.extractXmlSubstring(group, w2, "OTHER", n); ++n) {
        row(group, "OTHERDESC", "Box 14, Other");
        row(group, "OTHERAMOUNT", "Box 14, Other Amount");
    }
    // Reading each field inside its STATEINFO group keeps the id, wages and tax of one state
    // together, even if another state lacks one of them. The local loop below works the same way.
    for (int n = 1; p.extractXmlSubstring(group, w2, "STATEINFO", n); ++n) {
        row(group, "STATECODE", "Box 15, State");
        row(group, "EMPLOYERSTID", "Box 15, State Employer ID");
        row(group, "STATEWAGES", "Box 16, State Wages");
        row(group, "STATETAXWH", "Box 17, State Income Tax");
    }
    for (int n = 1; p.extractXmlSubstring(group, w2, "LOCALINFO", n); ++n) {
        row(group, "LOCALWAGES", "Box 18, Local Wages");
        row(group, "LOCALTAXWH", "Box 19, Local Income Tax");
        row(group, "LOCALITY", "Box 20, Locality");
    }
    c.endTable();
    return result;
}

// Works like renderW2: the first TAX1098_V100 record is shown, and an unreadable file or missing
// record gives an empty report.
GlyphMgmt::TopLevelGlyph* ATRImpW2SummaryPage::render1098() {
    Report report;
    GlyphMgmt::TopLevelGlyph* result = report.glyph;
    std::string response;
    std::string record;
    if (!readResponse(*getATRWizard(), response) ||
        !report.parser.extractXmlSubstring(record, response, "TAX1098_V100", 1))
        return result;
    PersistanceMgmt::XMLParser& p = report.parser;
    GlyphMgmt::ReportGlyphCompiler& c = report.compiler;
    // Lender and borrower share one layout, so only the element names differ. Their order here is
    // their order on the page.
    const struct {
        const char* block;
        const char* name;
        const char* id;
    } parties[] = {{"LENDERADDR", "LENDERNAME", "LENDERID"}, {"BORROWERADDR", "BORROWERNAME", "BORROWERID"}};
    for (const auto& party : parties) {
        std::string address;
        if (p.extractXmlSubstring(address, record, party.block, 1)) {
            boldParagraph(c, p.translateSpecialChars(extract(p, address, party.name), 0));
            boldParagraph(c, extract(p, address, "ADDR1"));
            boldParagraph(c, extract(p, address, "CITY"));
            c.addText(3, ", " + extract(p, address, "STATE") + " " + extract(p, address, "POSTALCODE"));
        }
        // The id is read from the record, not from the address block, so it is shown even when the
        // address is missing.
        boldParagraph(c, extract(p, record, party.id));
        c.addTextParagraph(1, "");
    }
    c.beginTable(0, 2, -1, 0);
    const Row rows[] = {{"MORTGAGEINTEREST", "Mortgage Interest"},
                        {"POINTS", "Points"},
                        {"OVERPAIDREFUND", "Overpaid Refund"},
                        {"OTHERLOANINFO", "Other Loan Info"}};
    for (const Row& row : rows) {
        std::string value;
        if (p.extractXmlSubstring(value, record, row.element, 1))
            ATRImpSummaryPage::addRow(c, row.label, value, NarrowData);
    }
    // The table is opened and closed here because this report does not go through renderHeader.
    c.endTable();
    return result;
}

// Imports the W-2 or 1098 when the user leaves the page, with the same split as on the 1099 page:
// false means nothing was changed, an exception means part was imported. Here the error is tied to
// this page itself.
bool ATRImpW2SummaryPage::validatePage(short) {
    ATRImportWizard* wizard = getATRWizard();
    try {
        if (!getImporter()->performImport()) {
            wizard->setWizardValue(13,
                                   "The response could not be imported; nothing was changed in your return.");
            wizard->showError(-1, this);
            return false;
        }
        return true;
    } catch (const Exceptions::MavletException& error) {
        wizard->setWizardValue(
            13, std::string(error.getErrorText()) +
                    "<br><p>All other data was successfully imported into your tax return.</p>");
        wizard->showError(-1, this);
        return false;
    }
}

void ATRImpW2SummaryPage::onBoundsChanged(GraphicsMgmt::Rect bounds) {
    ATRImportPage::onBoundsChanged(bounds);
    // Both are set in buildContent, so a size change that arrives earlier has nothing to place.
    if (m_placeholder == nullptr || m_viewport == nullptr)
        return;
    m_placeholder->setPaintSuppressed(false);
    GraphicsMgmt::Rect inside = m_placeholder->getBounds();
    inside.shrink(1, 1, 1, 1);
    m_viewport->setBounds(inside);
}

// ---- W-2 and 1098 completion

ATRImpW2CompletedPage::ATRImpW2CompletedPage(ControlMgmt::Wizard* wizard, std::string title)
    : ATRImportPage(wizard, std::move(title)) {
    setButtons(Buttons::ButtonMode, 3, true);
    // The whole page is put together here in the constructor. Text glyph 2 stands where the
    // summary page also uses it, in front of the word "information".
    ImportWizardGlyphCompiler compiler(wizard);
    setContentGlyph(compiler.compileInterview());
    compiler.addTextParagraph(Heading, "Import Complete!");
    compiler.addTextParagraph(Body, "Your ");
    compiler.createTextGlyph(Body, 2);
    compiler.addText(Body,
                     " information has been imported!  Now we'll return to the interview so that you can "
                     "review your entries. ");
    compiler.addTextParagraph(Body, "As you go through the interview, here's how you can tell which entries "
                                    "you've imported:  ");
    addImportedEntryLegend(compiler, true);
    addClickTo(compiler, "Finish", " to return to the Interview.");
}

} // namespace WizardMgmt
