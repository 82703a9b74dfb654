// The pages the print job builds itself as report glyph trees: the cover
// page, the extra-copy and supporting-forms banners, itemized statements
// and plain text.

#include <cstdio>
#include <memory>

#include "datatier/base/StringUtils.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/printing/FilingChecklist.h"
#include "datatier/printing/FormPrinting.h"
#include "glyphs/compilers/ReportGlyphCompiler.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/kinds/TableGlyphs.h"
#include "glyphs/reports/ParagraphReportCompiler.h"
#include "glyphs/tree/Glyph.h"
#include "identifiers/FieldIdTables.h"
#include "identifiers/FormIds.h"
#include "platform/win32/kernel/CrtTime.h"
#include "printing/PrintMgrImp.h"

namespace PrintMgmt {

namespace {

// Display-list fonts of the printed pages: headings and labels, values.
constexpr int LabelFont = 3;
constexpr int ValueFont = 6;

// The form and fields of the taxpayer's name and SSN, and of the filing
// method the cover page follows.
const Primitives::MVImmutableFormIdentifier& TaxpayerInfoForm = FormIds::Form92;
const Primitives::MVImmutableIdentifier& FirstNameField = TaxpayerInfoFieldIds.Field1;
const Primitives::MVImmutableIdentifier& LastNameField = TaxpayerInfoFieldIds.Field3;
const Primitives::MVImmutableIdentifier& SsnField = TaxpayerInfoFieldIds.Field7;
const Primitives::MVImmutableIdentifier& FileElectronicallyField = TaxpayerInfoFieldIds.Field519;

const char* const TaxYear = "2006";

// The federal return of the store: the name and SSN printed on every
// return's pages are the taxpayer's.
DataMgmt::TaxReturnHandle federalReturn(const DataMgmt::TaxReturnHandle& taxReturn) {
    if (taxReturn.getType() == DataMgmt::kFederalReturn)
        return taxReturn;
    return taxReturn.getTaxDataStoreHandle().getTaxReturn(DataMgmt::kFederalReturn);
}

std::string taxpayerName(const DataMgmt::TaxReturnHandle& federal) {
    return federal.getFieldAsString(TaxpayerInfoForm, 1, FirstNameField) + " " +
           federal.getFieldAsString(TaxpayerInfoForm, 1, LastNameField);
}

// A new paragraph holding one text.
void line(GlyphMgmt::ReportGlyphCompiler& compiler, int font, const std::string& text) {
    compiler.beginParagraph(1);
    compiler.addText(font, text);
}

void blankLines(GlyphMgmt::ReportGlyphCompiler& compiler, int count) {
    for (int i = 0; i < count; ++i)
        line(compiler, LabelFont, " ");
}

std::string today() {
    const std::time_t now = crt::time(nullptr);
    const std::tm* local = crt::localtime(&now);
    char text[64] = "";
    if (local != nullptr)
        crt::strftime(text, sizeof text, "%B %d, %Y", local);
    return text;
}

// A report page on the compiler with the fonts of reports.
GlyphMgmt::ReportGlyph* beginPage(GlyphMgmt::ReportGlyphCompiler& compiler) {
    return compiler.createReportPage();
}

// A form's name as its banner line names it: a worksheet's menu name
// without the mark ("-") that sets it under its form in the menus.
std::string bannerFormName(const DataMgmt::TaxFormDescHandle& form) {
    std::string name = form.getMenuName();
    if (!name.empty() && name[0] == '-')
        name.erase(0, 1);
    return name;
}

void cell(GlyphMgmt::ReportGlyphCompiler& compiler, int width, const std::string& text) {
    compiler.beginTableCell(static_cast<std::uint16_t>(width), 0);
    line(compiler, ValueFont, text);
}

} // namespace

GlyphMgmt::GlyphPtr PrintMgrImp::buildCoverPage(const DataMgmt::TaxReturnHandle& taxReturn) {
    const DataMgmt::TaxReturnHandle federal = federalReturn(taxReturn);
    const int method = federal.getFieldBool(TaxpayerInfoForm, 1, FileElectronicallyField)
                           ? DataPrintMgmt::kFileElectronically
                           : DataPrintMgmt::kFileByMail;
    ReportMgmt::FilingChecklistReportPtr checklist = DataPrintMgmt::generateFilingChecklistCoverPage(
        taxReturn.getTaxDataStoreHandle(), taxReturn.getType(), method);
    GlyphReportMgmt::ParagraphReportCompiler compiler(&taxReturn);
    return GlyphMgmt::GlyphPtr(compiler.buildParagraphReport(checklist->getParagraphs()));
}

void PrintMgrImp::addReturnHeader(GlyphMgmt::ReportGlyphCompiler& compiler,
                                  const DataMgmt::TaxReturnHandle& taxReturn) {
    const DataMgmt::TaxReturnHandle federal = federalReturn(taxReturn);
    blankLines(compiler, 5);
    line(compiler, LabelFont, "RE: ");
    compiler.addText(ValueFont, std::string(TaxYear) + " Tax Returns");
    blankLines(compiler, 1);
    line(compiler, LabelFont, "PREPARED FOR: ");
    compiler.addText(ValueFont, taxpayerName(federal));
    compiler.addText(LabelFont, std::string(18, ' ') + "SSN: ");
    compiler.addText(ValueFont, federal.getFieldAsString(TaxpayerInfoForm, 1, SsnField));
    blankLines(compiler, 1);
    line(compiler, LabelFont, "PRINTED ON: ");
    compiler.addText(ValueFont, today());
    compiler.beginParagraph(1);
    blankLines(compiler, 1);
    const DataMgmt::MavletConfiguration& configuration = DataMgmt::MavletConfiguration::getInstance();
    std::string preparedUsing = configuration.getProgramName() + " [" + configuration.getVersion() + "]";
    if (taxReturn.getType() != DataMgmt::kFederalReturn)
        preparedUsing += " " + taxReturn.getDisplayName();
    line(compiler, LabelFont, "PREPARED USING: ");
    compiler.addText(ValueFont, preparedUsing);
    blankLines(compiler, 2);
}

GlyphMgmt::GlyphPtr PrintMgrImp::buildBanner(const DataMgmt::TaxReturnHandle& taxReturn, bool extraCopy,
                                             const std::vector<DataMgmt::TaxFormHandle>& copies) {
    GlyphMgmt::ReportGlyphCompiler compiler(taxReturn);
    std::unique_ptr<GlyphMgmt::ReportGlyph> page(beginPage(compiler));
    line(compiler, LabelFont, extraCopy ? "EXTRA COPY" : "SUPPORTING FORMS");
    addReturnHeader(compiler, taxReturn);
    blankLines(compiler, 1);
    line(compiler, LabelFont,
         extraCopy ? "EXTRA COPY OF TAX FORMS FOR YOUR RECORDS"
                   : "SUPPORTING FORMS WHICH CAN BE SUBMITTED TO THE IRS");
    blankLines(compiler, 1);
    line(compiler, LabelFont, extraCopy ? "TAX FORMS IN YOUR RETURN" : "SUPPORTING FORMS IN YOUR RETURN");
    blankLines(compiler, 1);

    if (!extraCopy && copies.empty())
        line(compiler, ValueFont, "[No Significant Support Forms Completed]");
    int number = 0;
    for (const DataMgmt::TaxFormHandle& copy : copies) {
        const DataMgmt::TaxReturnHandle holder = copy.getTaxReturnHandle();
        const DataMgmt::TaxFormDescHandle form = copy.getDescriptorHandle();
        const bool numberCopies =
            holder.getMaxCopies(form.getID()) >= 2 && holder.getFormCount(form.getID()) >= 2;
        ++number;
        char prefix[32];
        std::snprintf(prefix, sizeof prefix, number <= 9 ? "%d.  " : "%d. ", number);
        std::string text = prefix + bannerFormName(form) + " - " + form.getTitle();
        if (numberCopies)
            text += " - Copy " + std::to_string(copy.getCopy());
        line(compiler, ValueFont, text);
    }
    blankLines(compiler, 3);
    line(compiler, LabelFont, "****************  DO NOT MAIL THIS PAGE ****************");
    return GlyphMgmt::GlyphPtr(page.release());
}

GlyphMgmt::GlyphPtr PrintMgrImp::buildExtraCopyBanner(const DataMgmt::TaxReturnHandle& taxReturn,
                                                      const std::vector<DataMgmt::TaxFormHandle>& copies) {
    return buildBanner(taxReturn, true, copies);
}

GlyphMgmt::GlyphPtr
PrintMgrImp::buildSupportingFormsBanner(const DataMgmt::TaxReturnHandle& taxReturn,
                                        const std::vector<DataMgmt::TaxFormHandle>& copies) {
    return buildBanner(taxReturn, false, copies);
}

void PrintMgrImp::addItemizedListHeader(GlyphMgmt::ReportGlyphCompiler& compiler,
                                        const DataMgmt::FormFieldHandle& field, const std::string& title) {
    const DataMgmt::TaxFormHandle form = field.getTaxFormHandle();
    const DataMgmt::TaxReturnHandle federal = federalReturn(form.getTaxReturnHandle());
    blankLines(compiler, 2);
    line(compiler, LabelFont, "RE: ");
    compiler.addText(ValueFont, std::string(TaxYear) + " Tax Returns");
    compiler.addText(ValueFont, std::string(19, ' '));
    compiler.addText(ValueFont, taxpayerName(federal));
    compiler.addText(LabelFont, std::string(12, ' ') + "SSN: ");
    compiler.addText(ValueFont, federal.getFieldAsString(TaxpayerInfoForm, 1, SsnField));
    blankLines(compiler, 1);
    std::string lineNumber = field.getLineNumber();
    if (!lineNumber.empty() && lineNumber[0] == '-')
        lineNumber.erase(0, 1);
    line(compiler, ValueFont, lineNumber);
    compiler.addText(ValueFont, "  ");
    if (form.getCopy() > 1)
        compiler.addText(ValueFont, "Copy " + std::to_string(form.getCopy()) + " ");
    blankLines(compiler, 1);
    line(compiler, LabelFont, "TITLE: ");
    compiler.addText(LabelFont, title.empty() ? "NO TITLE" : title);
    blankLines(compiler, 1);
    compiler.beginParagraph(1);
    compiler.addLine(0, 250);
    blankLines(compiler, 1);
}

const GlyphMgmt::Glyph* PrintMgrImp::addItemizedRow(GlyphMgmt::ReportGlyphCompiler& compiler,
                                                    std::size_t number, const std::string& title,
                                                    std::int32_t amount) {
    const GlyphMgmt::Glyph* row = compiler.beginTableRow();
    cell(compiler, 20, std::to_string(number) + ". ");
    cell(compiler, 400, title);
    cell(compiler, 100, Utils::makeNumString(amount, 10, 72));
    return row;
}

void PrintMgrImp::addItemizedTotal(GlyphMgmt::ReportGlyphCompiler& compiler, std::int64_t sum) {
    line(compiler, LabelFont, " ");
    compiler.beginTableRow();
    cell(compiler, 20, " ");
    cell(compiler, 400, "TOTAL:");
    cell(compiler, 100, Utils::makeNumString(static_cast<long>(sum), 10, 72));
}

GlyphMgmt::GlyphPtr PrintMgrImp::buildItemizedListGlyph(const DataMgmt::FormFieldHandle& field,
                                                        const std::string& title, const ItemizedRows& rows,
                                                        std::size_t from, std::size_t to,
                                                        const std::int64_t* total,
                                                        std::vector<const GlyphMgmt::Glyph*>* rowGlyphs) {
    GlyphMgmt::ReportGlyphCompiler compiler(field.getTaxFormHandle().getTaxReturnHandle());
    std::unique_ptr<GlyphMgmt::ReportGlyph> page(beginPage(compiler));
    if (from == 0)
        addItemizedListHeader(compiler, field, title);
    if (to > from || total != nullptr) {
        compiler.beginTable(0, 2, -1, 0);
        for (std::size_t row = from; row < to; ++row) {
            const GlyphMgmt::Glyph* glyph =
                addItemizedRow(compiler, row + 1, rows[row].getTitle(), rows[row].getValue());
            if (rowGlyphs != nullptr)
                rowGlyphs->push_back(glyph);
        }
        if (total != nullptr)
            addItemizedTotal(compiler, *total);
        compiler.endTable();
    }
    return GlyphMgmt::GlyphPtr(page.release());
}

GlyphMgmt::GlyphPtr PrintMgrImp::buildTextGlyph(const std::string& text) {
    GlyphMgmt::ReportGlyphCompiler compiler{DataMgmt::TaxReturnHandle()};
    std::unique_ptr<GlyphMgmt::ReportGlyph> page(beginPage(compiler));
    compiler.addTextLines(ValueFont, text, "\n");
    return GlyphMgmt::GlyphPtr(page.release());
}

} // namespace PrintMgmt
