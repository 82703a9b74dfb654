// Forms printed for filing: drawn as the form pane draws them, the values
// in the boxes of their fields, every page naming its form; and the plain
// list the data tier prints when no artist is installed.

#include <algorithm>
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

    std::multiset<int> placed;
    for (const DataPrintMgmt::FilingPage& page : pages)
        for (const DataPrintMgmt::FilingFieldBox& field : page.fields) {
            placed.insert(field.fieldId);
            EXPECT_GE(field.box.left, DataPrintMgmt::FilingAreaLeft) << field.fieldId;
            EXPECT_LE(field.box.right, DataPrintMgmt::FilingAreaRight) << field.fieldId;
            EXPECT_GE(field.box.top, DataPrintMgmt::FilingAreaTop) << field.fieldId;
            EXPECT_LE(field.box.bottom, DataPrintMgmt::FilingAreaBottom) << field.fieldId;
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
            if (wanted->align == 1)
                EXPECT_GT(x, (box.left + box.right) / 2) << id;
            if (wanted->align == 0)
                EXPECT_LT(x, (box.left + box.right) / 2) << id;
            EXPECT_GE(value->getYCoord(), box.top) << id;
            EXPECT_LT(value->getYCoord(), box.bottom) << id;
        }
}

TEST_F(FilingFormsTest, EveryPrintedPageShowsTheFormWithItsNumberTitleYearAndValues) {
    const std::vector<std::string> pages = printFormsForFiling();
    ASSERT_EQ(pages.size(), 3u);
    for (const std::string& page : {pages[0], pages[1]}) {
        EXPECT_THAT(page, HasSubstr("Form 1040"));
        EXPECT_THAT(page, HasSubstr("U.S. Individual Income Tax Return"));
        EXPECT_THAT(page, HasSubstr("2006"));
    }
    // The lines of the form itself, with the values on them.
    EXPECT_THAT(pages[0], HasSubstr("Wages, salaries, tips, etc."));
    EXPECT_THAT(pages[0], HasSubstr("60,450"));
    EXPECT_THAT(pages[1], HasSubstr("Amount from line 37"));
    EXPECT_THAT(pages[1], HasSubstr("10,000"));
    EXPECT_THAT(pages[2], HasSubstr("Wage and Tax Statement"));
    // The barcode of each page names the form, its copy and the page.
    EXPECT_THAT(pages[0], HasSubstr("1.1:p1"));
    EXPECT_THAT(pages[1], HasSubstr("1.1:p2"));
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

} // namespace
