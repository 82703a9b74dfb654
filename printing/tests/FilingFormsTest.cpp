// Forms printed for filing: drawn as the form pane draws them at the size of
// the IRS's own form, nothing else on the page but the form's barcode, the
// values in the boxes of their fields; and the plain list the data tier
// prints when no artist is installed.

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PrintingTestSupport.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/Descriptors.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/printing/FilingFormArtist.h"
#include "datatier/printing/FormPrinting.h"
#include "printing/PrintMgr.h"

namespace {

using Primitives::MVImmutableFormIdentifier;
using ::testing::HasSubstr;
using ::testing::Not;

class FilingFormsTest : public printingtest::PrintingTest {
protected:
    FilingFormsTest() {
        setField(92, 1, "Pat");
        setField(92, 3, "Lee");
        setField(52, 10, "60450");
        setField(52, 11, "10000");
        m_store.recalc(false, true);
    }

    DataMgmt::TaxFormHandle form1040() {
        return m_federal.getTaxForm(MVImmutableFormIdentifier(1, false), 1);
    }

    // The text of each page printed for filing of Form 1040 and the W-2.
    std::vector<std::string> printFormsForFiling() {
        PrintMgmt::PrintMgr::getInstance()->printForms(m_federal, PrintMgmt::PrintFormsToFile);
        EXPECT_EQ(jobs().size(), 1u);
        return jobs().empty() ? std::vector<std::string>{} : pageTexts(jobs()[0]);
    }
};

// The artist lays the form out as the form pane does, mini-worksheets
// hidden: each field stands once on one of its pages, inside the form's area.
TEST_F(FilingFormsTest, EveryFieldOfTheFormHasOneBoxOnTheFormsArea) {
    DataPrintMgmt::FilingFormArtist* artist = DataPrintMgmt::getFilingFormArtist();
    ASSERT_NE(artist, nullptr);
    const std::vector<DataPrintMgmt::FilingPage> pages = artist->layOut(form1040());
    ASSERT_EQ(pages.size(), 2u);
    const RECT area = DataPrintMgmt::filingArea(1);

    std::multiset<int> placed;
    for (const DataPrintMgmt::FilingPage& page : pages)
        for (const DataPrintMgmt::FilingFieldBox& field : page.fields) {
            placed.insert(field.fieldId);
            EXPECT_GE(field.box.left, area.left) << field.fieldId;
            EXPECT_LE(field.box.right, area.right) << field.fieldId;
            EXPECT_GE(field.box.top, area.top) << field.fieldId;
            EXPECT_LE(field.box.bottom, area.bottom) << field.fieldId;
            EXPECT_LT(field.box.left, field.box.right);
            EXPECT_LT(field.box.top, field.box.bottom);
        }
    std::set<int> shown;
    for (const DataMgmt::FormFieldDescPtr& field :
         form1040().getDescriptorHandle().getBody()->getFieldDescs())
        if (!field->get().hidden)
            shown.insert(field->getID());
    for (int field : placed) {
        EXPECT_EQ(placed.count(field), 1u) << field;
        EXPECT_EQ(shown.count(field), 1u) << field;
    }
    // The lines of the form are there; those of its mini-worksheets (the
    // deduction's two kinds below line 40) are not.
    for (int line : {1, 2, 11, 2010, 2070, 119, 136, 597, 168, 183})
        EXPECT_EQ(placed.count(line), 1u) << line;
    for (int worksheet : {128, 129})
        EXPECT_EQ(placed.count(worksheet), 0u) << worksheet;
}

// Each value goes into its box: amounts against its right edge, texts
// against its left, a check box's mark in its middle.
TEST_F(FilingFormsTest, ValuesArePlacedInTheirBoxesByKind) {
    std::map<int, RECT> boxes;
    for (const DataPrintMgmt::FilingPage& page : DataPrintMgmt::getFilingFormArtist()->layOut(form1040()))
        for (const DataPrintMgmt::FilingFieldBox& field : page.fields)
            boxes[field.fieldId] = field.box;

    struct Expected {
        int field;
        int align; // 0 left, 1 right, 2 centre
        const char* value;
    };
    const Expected expected[] = {{2070, 1, "60,450"}, {1, 0, "Pat"}, {2010, 2, "X"}};
    for (auto pages = DataPrintMgmt::getPagePrintingDescriptors(form1040()); !pages.atEOL(); pages.next())
        for (auto fields = pages.getFormPagePrintingDesc()->getFieldPrintingDescriptors(); !fields.atEOL();
             fields.next()) {
            const DataPrintMgmt::FieldPrintingDescPtr& value = fields.getFieldPrintingDesc();
            const int id = value->getFieldId().getImmutableID();
            const auto wanted = std::find_if(std::begin(expected), std::end(expected),
                                             [id](const Expected& e) { return e.field == id; });
            if (wanted == std::end(expected))
                continue;
            const RECT& box = boxes.at(id);
            EXPECT_EQ(value->getValueString(), wanted->value);
            EXPECT_EQ(value->getAttributes() & 0x3, wanted->align) << id;
            const int x = value->getXCoord();
            EXPECT_TRUE(x > box.left && x < box.right) << id;
            if (wanted->align == 1) {
                EXPECT_GT(x, (box.left + box.right) / 2) << id;
            }
            if (wanted->align == 0) {
                EXPECT_LT(x, (box.left + box.right) / 2) << id;
            }
            EXPECT_GE(value->getYCoord(), box.top) << id;
            EXPECT_LT(value->getYCoord(), box.bottom) << id;
        }
}

// The pages hold the form's own lines with the values on them and nothing
// above the form: no line naming it, which the IRS's form does not have.
TEST_F(FilingFormsTest, EveryPrintedPageIsTheFormWithItsValues) {
    const std::vector<std::string> pages = printFormsForFiling();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_THAT(pages[0], HasSubstr("U.S. Individual Income Tax Return"));
    EXPECT_THAT(pages[0], HasSubstr("2006"));
    EXPECT_THAT(pages[0], HasSubstr("Wages, salaries, tips, etc."));
    EXPECT_THAT(pages[0], HasSubstr("60,450"));
    EXPECT_THAT(pages[1], HasSubstr("Form 1040 (2006)"));
    EXPECT_THAT(pages[1], HasSubstr("Amount from line 37"));
    EXPECT_THAT(pages[1], HasSubstr("10,000"));
    EXPECT_THAT(pages[2], HasSubstr("Wage and Tax Statement"));
    // The line that once named the form above it ("Form 1040 \x97 U.S.
    // Individual Income Tax Return \x97 2006").
    for (const std::string& page : pages)
        EXPECT_THAT(page, Not(HasSubstr("\xE2\x80\x94 2006"))) << page;
}

// The W-2 sent with the return is Copy B: its caption says so, and none of
// the marks of Copy A, which the employer sends the Social Security
// Administration, stands on it.
TEST_F(FilingFormsTest, TheW2SentIsCopyB) {
    const std::vector<std::string> pages = printFormsForFiling();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_THAT(pages[2], HasSubstr("Copy B\u2014To Be Filed With Employee's FEDERAL Tax Return."));
    EXPECT_THAT(pages[2], HasSubstr("a Employee's social security number"));
    for (const char* copyA : {"22222", "Void", "For Official Use Only"})
        EXPECT_THAT(pages[2], Not(HasSubstr(copyA)));
}

// Each page at the IRS form's size on letter paper, with the form's barcode
// below it: a PDF417 symbol a reader decodes to the data tier's text for the
// page. Read from the printed PDF as a scanner would, at 100 and at 300 dots
// per inch, in the band below the form where the barcode has its place. The
// form is as large whatever the width of the layout it is drawn from.
TEST_F(FilingFormsTest, FormsPrintAtFullSizeWithAReadableBarcode) {
    printFormsForFiling();
    ASSERT_EQ(jobs().size(), 1u);
    struct Expected {
        int form;
        const char* page;
        double width; // inches of ink across and down
        double height;
    };
    const Expected expected[] = {{1, "p1", 7.5, 9.6}, {1, "p2", 7.5, 9.6}, {52, "p1", 7.5, 3.67}};
    for (const int dpi : {100, 300}) {
        for (std::size_t i = 0; i < std::size(expected); ++i) {
            const Expected& e = expected[i];
            SCOPED_TRACE("page " + std::to_string(i + 1) + " at " + std::to_string(dpi) + " dpi");
            const std::string png =
                printingtest::renderPdfPage(jobs()[0].pdfPath, static_cast<int>(i) + 1, dpi);
            ASSERT_FALSE(png.empty());
            const int formBottom = DataPrintMgmt::filingArea(e.form).bottom * dpi / 100;
            const std::vector<printingtest::ReadBarcode> barcodes =
                printingtest::readBarcodesBelow(png, formBottom);
            ASSERT_EQ(barcodes.size(), 1u);
            EXPECT_EQ(barcodes[0].format, "PDF417");
            EXPECT_EQ(barcodes[0].text, DataPrintMgmt::get2DBarcodeText(
                                            m_federal, MVImmutableFormIdentifier(e.form, false), 1, e.page));

            const printingtest::InkBox form = printingtest::inkBox(png, 0, barcodes[0].top - 5);
            ASSERT_FALSE(form.empty());
            EXPECT_NEAR(form.left / double(dpi), 0.5, 0.1);
            EXPECT_NEAR((form.right - form.left) / double(dpi), e.width, 0.15);
            EXPECT_NEAR((form.bottom - form.top) / double(dpi), e.height, 0.3);
            EXPECT_GT(barcodes[0].top, form.bottom) << "the barcode stands below the form";
        }
    }
}

// Every check box of Form 1040 prints as an empty box, marked only when
// its field is ticked (here the filing status, line 6a, Form 8888 and the
// account type), the paid preparer's self-employed box among them: the
// program prepares no return for pay, so it always prints empty. Read from
// the printed pages inside each box, its edges left out.
TEST_F(FilingFormsTest, ACheckBoxPrintsEmptyUnlessTicked) {
    setField(92, 30, "1");
    setField(1, 3743, "X");
    setField(1, 3741, "X");
    m_store.recalc(false, true);
    printFormsForFiling();
    ASSERT_EQ(jobs().size(), 1u);

    constexpr int Dpi = 100; // a pixel a page unit
    constexpr int Edge = 2;
    const MVImmutableFormIdentifier form(1, false);
    const DataMgmt::TaxFormDesc& desc = *form1040().getDescriptorHandle().getBody();
    const std::vector<DataPrintMgmt::FilingPage> pages =
        DataPrintMgmt::getFilingFormArtist()->layOut(form1040());
    std::set<int> marked, empty;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        const std::string png =
            printingtest::renderPdfPage(jobs()[0].pdfPath, static_cast<int>(page) + 1, Dpi);
        ASSERT_FALSE(png.empty());
        for (const DataPrintMgmt::FilingFieldBox& field : pages[page].fields) {
            const DataMgmt::FormFieldDescPtr* found = desc.findFieldDesc(field.fieldId);
            if (found == nullptr || !(*found)->isBoolean())
                continue;
            const RECT& box = field.box;
            const printingtest::InkBox ink = printingtest::inkBox(png, box.top + Edge, box.bottom - Edge,
                                                                  box.left + Edge, box.right - Edge);
            const bool ticked = m_federal.getFieldBool(form, 1, field.fieldId);
            EXPECT_EQ(ink.empty(), !ticked) << "check box " << field.fieldId << " on page " << page + 1;
            (ticked ? marked : empty).insert(field.fieldId);
        }
    }
    EXPECT_EQ(marked, (std::set<int>{2010, 2061, 3741, 3743}));
    EXPECT_EQ(empty.count(2790), 1u) << "the paid preparer's self-employed box";
}

// Without the glyph engine's artist the data tier still prints each form
// whole: its name, title and year, and every line with its value.
TEST_F(FilingFormsTest, WithoutAnArtistTheFormIsAListOfItsLines) {
    DataPrintMgmt::FilingFormArtist* artist = DataPrintMgmt::getFilingFormArtist();
    DataPrintMgmt::setFilingFormArtist(nullptr);
    const std::vector<std::string> pages = printFormsForFiling();
    DataPrintMgmt::setFilingFormArtist(artist);
    ASSERT_FALSE(pages.empty());
    EXPECT_THAT(pages[0], HasSubstr("Form 1040"));
    EXPECT_THAT(pages[0], HasSubstr("U.S. Individual Income Tax Return"));
    EXPECT_THAT(pages[0], HasSubstr("2006"));
    EXPECT_THAT(pages[0], HasSubstr("Wages, salaries, tips"));
    EXPECT_THAT(pages[0], HasSubstr("60,450"));
}

// The program's own boxes (whose W-2 or business it is, whether an import
// may replace a W-2, the dependents' dates of birth) stand on the screen
// only: neither they, their texts nor their values are printed for filing,
// by the artist or in the plain list, while every real box of the same forms
// prints with its value.
TEST_F(FilingFormsTest, TheProgramsOwnBoxesAreNotPrintedForFiling) {
    setField(52, 1, "1");
    setField(52, 2, "1");
    setField(1, 4011, "Sam");
    setField(1, 4015, "07/04/2001");
    setField(1, 4016, "1");
    setField(3, 3, "1");
    setField(3, 10, "Bookbinding");
    setField(3, 2010, "12000");
    m_store.recalc(false, true);

    struct Case {
        int form;
        std::set<int> screenOnly;
        // Texts beside the boxes on screen and the boxes' own names, which
        // the plain list would print.
        std::vector<std::string> screenTexts;
        std::vector<std::string> printedTexts;
    };
    const Case cases[] = {
        {52,
         {1, 2},
         {"This is the taxpayer's W-2", "Keep these entries when importing", "Taxpayer's W-2",
          "Do not import"},
         {"Wage and Tax Statement", "60,450", "10,000"}},
        {1,
         {4015, 4016, 4025, 4026, 4035, 4036, 4045, 4046},
         {"Not printed", "Lived apart due to divorce", "Dependent 1, date of birth", "07/04/2001"},
         {"U.S. Individual Income Tax Return", "Sam"}},
        {3,
         {3},
         {"This is my spouse's business", "This is your spouse's business"},
         {"Profit or Loss From Business", "Bookbinding", "12,000"}},
    };

    DataPrintMgmt::FilingFormArtist* artist = DataPrintMgmt::getFilingFormArtist();
    for (DataPrintMgmt::FilingFormArtist* drawing :
         {artist, static_cast<DataPrintMgmt::FilingFormArtist*>(nullptr)}) {
        SCOPED_TRACE(drawing == nullptr ? "plain list" : "artist");
        DataPrintMgmt::setFilingFormArtist(drawing);
        for (const Case& c : cases) {
            SCOPED_TRACE("form " + std::to_string(c.form));
            std::set<int> printed;
            for (auto pages = DataPrintMgmt::getPagePrintingDescriptors(
                     m_federal.getTaxForm(MVImmutableFormIdentifier(c.form, false), 1));
                 !pages.atEOL(); pages.next())
                for (auto fields = pages.getFormPagePrintingDesc()->getFieldPrintingDescriptors();
                     !fields.atEOL(); fields.next())
                    printed.insert(fields.getFieldPrintingDesc()->getFieldId().getImmutableID());
            EXPECT_FALSE(printed.empty());
            for (int field : c.screenOnly)
                EXPECT_EQ(printed.count(field), 0u) << field;
        }

        const std::size_t before = jobs().size();
        PrintMgmt::PrintMgr::getInstance()->printForms(m_federal, PrintMgmt::PrintFormsToFile);
        ASSERT_EQ(jobs().size(), before + 1);
        const std::string text = jobText(jobs().back());
        for (const Case& c : cases) {
            for (const std::string& screen : c.screenTexts)
                EXPECT_THAT(text, Not(HasSubstr(screen))) << "form " << c.form;
            for (const std::string& real : c.printedTexts)
                EXPECT_THAT(text, HasSubstr(real)) << "form " << c.form;
        }
    }
    DataPrintMgmt::setFilingFormArtist(artist);
}

// The page of the job that holds the text (from 1), or 0.
int pageHolding(const std::vector<std::string>& pages, const std::string& text) {
    for (std::size_t page = 0; page < pages.size(); ++page)
        if (pages[page].find(text) != std::string::npos)
            return static_cast<int>(page) + 1;
    return 0;
}

// The row of a page's text (as pdftotext lays it out) that holds `words`.
std::string rowHolding(const std::string& page, const std::string& words) {
    const std::size_t at = page.find(words);
    if (at == std::string::npos)
        return "";
    const std::size_t begin = page.rfind('\n', at);
    const std::size_t end = page.find('\n', at);
    return page.substr(begin == std::string::npos ? 0 : begin + 1,
                       end == std::string::npos ? std::string::npos
                                                : end - (begin == std::string::npos ? 0 : begin + 1));
}

// Pat, head of household with a daughter under 17 (a qualifying child for
// the credit) and a W-2 of 60,450 with 10,000 withheld: the Child Tax Credit
// Worksheet, a supporting form, prints on the page as the forms do: from
// half an inch in, 7.5 inches across, no barcode below it (the IRS's
// worksheets carry none), each amount on its line's row. Worked by hand
// from the 2006 Form 1040 instructions and the worksheet:
//   line 37 = 38 60,450; line 40 standard deduction (head of household)
//   7,550; line 42 two exemptions 6,600; line 43 46,300; line 44 tax table
//   row 46,300-46,350 at 46,325: 5,620 + 25% of (46,325 - 41,050)
//   = 6,938.75                                                    6,939
//   worksheet line 1 one child x 1,000                            1,000
//             line 2 Form 1040 line 38                           60,450
//             line 3 head of household                           75,000
//             line 4 blank: line 2 is not more than line 3
//             line 6 = line 1                                     1,000
//             line 7 Form 1040 line 46                            6,939
//             line 9 = line 7 (lines 47 to 52 blank)              6,939
//             line 10 the smaller of lines 6 and 9                1,000
TEST_F(FilingFormsTest, AWorksheetPrintsOnThePageAsTheFormsDoWithinItsLinesWithoutABarcode) {
    setField(92, 30, "4");
    setField(1, 4011, "Amy Lee");
    setField(1, 4012, "345-67-8901");
    setField(1, 4013, "Daughter");
    setField(1, 4014, "X");
    m_store.recalc(false, true);
    PrintMgmt::PrintMgr::getInstance()->printForms(m_federal, PrintMgmt::PrintSupportingForms);
    ASSERT_EQ(jobs().size(), 1u);
    const std::vector<std::string> pages = pageTexts(jobs()[0]);
    const int worksheet = pageHolding(pages, "Number of qualifying children");
    ASSERT_NE(worksheet, 0) << jobText(jobs()[0]);
    const std::string& text = pages[static_cast<std::size_t>(worksheet - 1)];
    const struct {
        const char* words;
        const char* amount;
    } lines[] = {
        {"Enter the result", "1,000"},
        {"Enter the amount from Form 1040, line 38", "60,450"},
        {"filing separately, $55,000", "75,000"},
        {"take the child tax credit. Yes. Subtract line 5 from line 1", "1,000"},
        {"Enter the amount from Form 1040, line 46", "6,939"},
        {"reduce. No. Subtract line 8 from line 7", "6,939"},
        {"this amount on Form 1040, line 53", "1,000"},
    };
    for (const auto& line : lines) {
        const std::string row = rowHolding(text, line.words);
        EXPECT_THAT(row, ::testing::EndsWith(line.amount)) << line.words << "\n" << text;
    }
    // Line 4 stays blank: its row ends with the line's number.
    EXPECT_THAT(rowHolding(text, "multiple of $1,000 . ."), ::testing::EndsWith(" 4")) << text;

    constexpr int Dpi = 100;
    const std::string png = printingtest::renderPdfPage(jobs()[0].pdfPath, worksheet, Dpi);
    ASSERT_FALSE(png.empty());
    EXPECT_TRUE(
        printingtest::readBarcodesBelow(png, DataPrintMgmt::filingArea(9).bottom * Dpi / 100).empty());
    const printingtest::InkBox ink = printingtest::inkBox(png, 0, 11 * Dpi);
    ASSERT_FALSE(ink.empty());
    EXPECT_NEAR(ink.left / double(Dpi), 0.5, 0.1);
    EXPECT_NEAR((ink.right - ink.left) / double(Dpi), 7.5, 0.15);
}

// Schedule B of 300 of interest is held for one's records, not filed: its
// page says NOT FOR FILING in light grey beneath the form, whose Part III
// reads whole over it.
TEST_F(FilingFormsTest, NotForFilingStandsInLightGreyBeneathTheForm) {
    setField(7, 1101, "First Bank");
    setField(7, 39, "300");
    m_store.recalc(false, true);
    PrintMgmt::PrintMgr::getInstance()->printForms(m_federal, PrintMgmt::PrintExtraCopy);
    ASSERT_EQ(jobs().size(), 1u);
    const std::vector<std::string> pages = pageTexts(jobs()[0]);
    const int scheduleB = pageHolding(pages, "Schedule B (Form 1040) 2006");
    ASSERT_NE(scheduleB, 0) << jobText(jobs()[0]);
    const std::string& text = pages[static_cast<std::size_t>(scheduleB - 1)];
    EXPECT_THAT(text, HasSubstr("NOT FOR FILING"));
    for (const char* partThree :
         {"You must complete this part if you (a) had over $1,500 of taxable interest",
          "or ordinary dividends; or (b) had a foreign account; or (c) received a",
          "distribution from, or were a grantor of, or a transferor to, a foreign"})
        EXPECT_THAT(text, HasSubstr(partThree));

    // The mark's letters are light grey, not black: at 100 dots an inch its
    // 72 hundredths of an inch high type paints thousands of such pixels.
    const std::string png = printingtest::renderPdfPage(jobs()[0].pdfPath, scheduleB, 100);
    ASSERT_FALSE(png.empty());
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    long grey = 0;
    for (int y = 0; y < cairo_image_surface_get_height(image); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(image); ++x) {
            const auto pixel = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
            const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
            if (r == g && g == b && r >= 190 && r <= 210)
                ++grey;
        }
    cairo_surface_destroy(image);
    EXPECT_GT(grey, 3000);
}

} // namespace
