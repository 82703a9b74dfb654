/*
 * Provides the data that report tests work on and the means to read the pages they get. The
 * constructor reads a small catalog into a store, makes a federal and a state return and installs
 * bitmaps of known widths; addEntry then fills the entry list a report is built from. The list
 * holds ids into the store's string pool, so its entries mean something only together with this
 * store. A finished page is turned into strings by describe and lines, searched through
 * collectGlyphs and measured by layOut.
 */
#include "ReportTestSupport.h"

#include <sstream>

#include "datatier/model/DataBodies.h"
#include "datatier/model/FormCatalog.h"
#include "datatier/utils/UtilitiesMgr.h"
#include "glyphs/kinds/FormFieldGlyph.h"
#include "glyphs/kinds/FormSyncButtonGlyph.h"
#include "glyphs/kinds/HypertextGlyph.h"
#include "glyphs/kinds/ImageGlyph.h"
#include "glyphs/kinds/LineGlyph.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/kinds/ParagraphGlyph.h"
#include "glyphs/kinds/TableGlyphs.h"
#include "glyphs/kinds/TextGlyph.h"

namespace reporttest {

using namespace GlyphMgmt;

// Constants at namespace scope are local to their source file unless declared extern, so these
// need the header's declarations to be seen by the tests. The numbers have to match the form lines
// of the catalog.
const Primitives::MVImmutableFormIdentifier Info(92, false);
const Primitives::MVImmutableFormIdentifier W2(52, false);
const Primitives::MVImmutableFormIdentifier StateForm(300, false);

namespace {

// The order of the lines counts: a field belongs to the form line above it and a choice to the
// field above it. Field 1 therefore exists twice, in form 92 and in form 300.
const char Catalog[] = R"(return|1|us|Federal|1
return|5|ca|California|1
form|92|1|1|N|Info|Taxpayer information
field|1|30|20|1||1|First name
field|4|F|10|2||4|Wages
field|8|F|10|3||8a|Field 8
field|9|F|10|4||9|Void 9
field|11|F|10|5||11|New Field
field|12|30|1|6|R|10|Filing status
choice|1|Single
choice|2|Married filing separately
field|969|30|1|0|H||Pindrel notice
field|701|30|1|0|H||Rindle notice
form|52|1|3|N|W-2|Wage and Tax Statement
field|10|F|12|1||1|Wages
form|300|5|1|N|CA 540|California Resident Income Tax Return
field|1|F|10|1||1|State wages
)";

} // namespace

ReportTest::ReportTest() : entries(DataMgmt::kEntryListLocal, "fixture") {
    std::istringstream text(Catalog);
    store = DataMgmt::TaxDataStoreHandle(
        DataMgmt::TaxDataStorePtr(new DataMgmt::TaxDataStore(DataMgmt::FormCatalog::read(text, "reports"))));
    // The returns are made from the store, so the catalog has to be read first. The 5 is the
    // number of the catalog's second return line.
    federal = store.createTaxReturn(DataMgmt::kFederalReturn);
    state = store.createTaxReturn(5);
    // The argument array is laid out as for main: writable strings and a null at the end that the
    // count of 1 leaves out.
    char program[] = "mavlet";
    char* argv[] = {program, nullptr};
    Utils::UtilitiesMgr::initInstance(1, argv, "");
    // A button's bitmap is five times as wide as the button shows: gotofbtn is 5 * 50 = 250 wide
    // and reads as button50. The other pictures are installed at the width they show at.
    installBitmap("gotofbtn", 5 * GoToFormWidth, 16);
    installBitmap("audsfail", ErrorsIconWidth, 16);
    installBitmap("audswarn", WarningsIconWidth, 16);
    installBitmap("audstips", TipsIconWidth, 16);
    installBitmap("ergobtn", 5 * ErrorButtonWidth, 16);
    installBitmap("wngobtn", 5 * WarningButtonWidth, 16);
    installBitmap("taxtpbtn", 5 * TipButtonWidth, 16);
    installBitmap("afaildib", SummaryErrorsWidth, 16);
    installBitmap("awarndib", SummaryWarningsWidth, 16);
}

ReportTest::~ReportTest() = default;

void ReportTest::addEntry(int formatCode, const Primitives::MVImmutableFormIdentifier& form, int copy,
                          int field, const std::string& text, const std::string& description) {
    Utils::StringPool& pool = store.getBody()->getStringPool();
    const int textId = pool.addString(text);
    // An empty description is not put into the pool; its id 0 stands for none.
    const int descriptionId = description.empty() ? 0 : pool.addString(description);
    // The copy is stored in 16 bits, so it has to lie between 0 and 65535.
    entries.addItem(textId, form, static_cast<std::uint16_t>(copy), Primitives::MVImmutableIdentifier(field),
                    descriptionId, formatCode);
}

namespace {

// As the first cast that succeeds decides, a class derived from another one asked here must come
// before it.
std::string tokenOf(const Glyph* glyph) {
    if (auto* paragraph = dynamic_cast<const ParagraphGlyph*>(glyph))
        return "P" + std::to_string(paragraph->getKind());
    if (dynamic_cast<const TableGlyph*>(glyph))
        return "table";
    if (dynamic_cast<const TableRowGlyph*>(glyph))
        return "row";
    // The cell's getWidth cannot be called on a const glyph, hence the cast.
    if (auto* cell = dynamic_cast<const TableCellGlyph*>(glyph))
        return "cell" + std::to_string(const_cast<TableCellGlyph*>(cell)->getWidth());
    if (dynamic_cast<const HypertextGlyph*>(glyph))
        return "link";
    if (dynamic_cast<const FormSyncButtonGlyph*>(glyph))
        return "button" + std::to_string(glyph->getWidth());
    if (dynamic_cast<const ImageGlyph*>(glyph))
        return "image" + std::to_string(glyph->getWidth());
    if (dynamic_cast<const LineGlyph*>(glyph))
        return "line";
    if (dynamic_cast<const FormFieldCheckBoxGlyph*>(glyph))
        return "check";
    if (dynamic_cast<const FormFieldTextGlyph*>(glyph))
        return "field";
    return "?";
}

} // namespace

std::string describe(const Glyph& glyph) {
    std::string out;
    bool inText = false;
    for (int i = 0; i < glyph.getComponentCount(); ++i) {
        const Glyph* child = glyph.getChildGlyph(i);
        if (auto* text = dynamic_cast<const TextGlyph*>(child)) {
            if (inText) {
                // The new text goes in before the closing quote: 'Go ' followed by "to" becomes
                // 'Go to'. A glyph of another kind ends the run, and the next text opens new
                // quotes.
                out.insert(out.size() - 1, text->getText());
            } else {
                out += (out.empty() ? "'" : " '") + text->getText() + "'";
                inText = true;
            }
            continue;
        }
        inText = false;
        out += (out.empty() ? "" : " ") + tokenOf(child);
        if (child->getComponentCount() > 0)
            out += "[" + describe(*child) + "]";
    }
    return out;
}

std::vector<std::string> lines(const Glyph& page) {
    std::vector<std::string> out;
    for (int i = 0; i < page.getComponentCount(); ++i) {
        const Glyph* child = page.getChildGlyph(i);
        // The token of the top glyph itself is left out, so a paragraph and a table cell with
        // equal contents give equal lines.
        out.push_back(child->getComponentCount() > 0 ? describe(*child) : "(empty)");
    }
    return out;
}

void collectGlyphs(Glyph& root, std::vector<Glyph*>& out) {
    for (int i = 0; i < root.getComponentCount(); ++i) {
        Glyph* child = root.getChildGlyph(i);
        // A glyph goes in before its children, which gives the reading order. The root is not
        // included, and what the vector already holds is kept.
        out.push_back(child);
        collectGlyphs(*child, out);
    }
}

GraphicsMgmt::Size layOut(ReportGlyph& page, int width) {
    // The canvas lasts for this call alone; it lends the graphics to measure with.
    glyphtest::Canvas canvas(width, 2000);
    return page.measure(canvas.graphics(), width);
}

} // namespace reporttest
