#pragma once

#include <string>
#include <vector>

#include "GlyphTestSupport.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/reports/EntryList.h"

namespace GlyphMgmt {
class Glyph;
class ReportGlyph;
} // namespace GlyphMgmt

namespace reporttest {

extern const Primitives::MVImmutableFormIdentifier Info;
extern const Primitives::MVImmutableFormIdentifier W2;
extern const Primitives::MVImmutableFormIdentifier StateForm;

// The glyph engine's platform with a store of two returns, the report
// bitmaps installed at widths that tell them apart, and the program's
// utilities (tax year 2006). Forms of the federal return: 92 "Info" (1 first
// name of 20 characters, 4 wages, 8 "Field 8" on line 8a, 9 "Void 9" on
// line 9, 11 "New Field" on line 11, 12 "Filing status" a list of two
// choices, 969 and 701 the notice fields), 52
// "W-2" (10 wages, up to three copies). The state return (type 5) holds form
// 300 "CA 540" (1 state wages).
class ReportTest : public glyphtest::GlyphTest {
protected:
    ReportTest();
    ~ReportTest() override;

    // An entry of the fixture's list, its texts put into the store's pool.
    void addEntry(int formatCode, const Primitives::MVImmutableFormIdentifier& form, int copy, int field,
                  const std::string& text, const std::string& description = "");
    DataMgmt::EntryListIter entryIter() const { return entries.getIterator(); }

    // The widths the pictures show at: the go-to-form button and the
    // error-check pictures (a button's bitmap holds its five states).
    static constexpr int GoToFormWidth = 50;
    static constexpr int ErrorsIconWidth = 31, WarningsIconWidth = 32, TipsIconWidth = 33;
    static constexpr int ErrorButtonWidth = 41, WarningButtonWidth = 42, TipButtonWidth = 43;
    static constexpr int SummaryErrorsWidth = 21, SummaryWarningsWidth = 22;

    DataMgmt::TaxDataStoreHandle store;
    DataMgmt::TaxReturnHandle federal;
    DataMgmt::TaxReturnHandle state;
    DataMgmt::EntryList entries;
};

// The tree below a glyph, one token per glyph, children in brackets: P0 and
// P1 paragraphs, table, row, cell<width>, a run of text glyphs as one quoted
// text, link, image<width>, button<width> (a go-to-form button), line, field
// (a live form field), check.
std::string describe(const GlyphMgmt::Glyph& glyph);

// The description of each glyph at the top of the page, "(empty)" for one
// without children.
std::vector<std::string> lines(const GlyphMgmt::Glyph& page);

// The glyphs of a kind below a glyph, in reading order.
template <class Kind> std::vector<Kind*> glyphsOf(GlyphMgmt::Glyph& root);
void collectGlyphs(GlyphMgmt::Glyph& root, std::vector<GlyphMgmt::Glyph*>& out);

template <class Kind> std::vector<Kind*> glyphsOf(GlyphMgmt::Glyph& root) {
    std::vector<GlyphMgmt::Glyph*> all;
    collectGlyphs(root, all);
    std::vector<Kind*> out;
    for (GlyphMgmt::Glyph* glyph : all)
        if (auto* kind = dynamic_cast<Kind*>(glyph))
            out.push_back(kind);
    return out;
}

// Lays the page out at the width on a canvas; answers its size.
GraphicsMgmt::Size layOut(GlyphMgmt::ReportGlyph& page, int width);

} // namespace reporttest
