// The import writer as the preview and the TXF import use it: items are
// only collected until the writer posts, and posting writes each value by
// its field's rules and records a line (or an error) in the store's import
// entry list.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "ImportTestSupport.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "import/writer/FormClientProperties.h"
#include "import/writer/ImportWriter.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/Session.h"

namespace {

using ImportMgmt::ImportWriter;
using Primitives::MVImmutableFormIdentifier;
using Primitives::MVImmutableIdentifier;

constexpr int kScheduleB = 7;
constexpr int kW2 = 52;
constexpr int kForm1040 = 1, kOtherIncome = 2210;
constexpr int kScheduleA = 2, kMedical = 1;

class ImportWriterTest : public importtest::InstalledStoreTest {
protected:
    std::int16_t post(int form, int copy, int field, const std::string& value, std::uint8_t keepSign = 1,
                      const std::string& description = "Item", std::int16_t ref = 0) {
        std::int16_t copyNumber = static_cast<std::int16_t>(copy);
        writer.postItem(store.getBody(), value.c_str(), MVImmutableFormIdentifier(form, false), copyNumber,
                        MVImmutableIdentifier(field), description.c_str(), 0, keepSign, ref, 0);
        return copyNumber;
    }
    // The value as the return stores it; "" for a copy that does not exist.
    std::string field(int form, int copy, int field) {
        if (!federal.formExists(MVImmutableFormIdentifier(form, false), copy))
            return "";
        return federal.getTaxForm(MVImmutableFormIdentifier(form, false), copy)
            .getFormField(MVImmutableIdentifier(field))
            .body("test")
            .getValue();
    }
    // A field's itemized list as "title=cents" texts.
    std::vector<std::string> listOf(int form, int field) {
        const DataMgmt::FormField& body = federal.getTaxForm(MVImmutableFormIdentifier(form, false), 1)
                                              .getFormField(MVImmutableIdentifier(field))
                                              .body("test");
        std::vector<std::string> result;
        for (const DataMgmt::ItemizedItem& item : body.items)
            result.push_back(item.getTitle() + "=" + std::to_string(item.getValue()));
        return result;
    }
    // The import entry list as "format:text" lines.
    std::vector<std::string> lines() {
        std::vector<std::string> result;
        DataMgmt::TaxDataStore& body = *store.getBody();
        for (DataMgmt::EntryListIter it = body.getEntryList(DataMgmt::kEntryListImport).getIterator();
             !it.atEOL(); it.next())
            result.push_back(std::to_string(it.getEntryItem()->getFormatCode()) + ":" +
                             body.getStringPool().findString(it.getEntryItem()->getEntryStringId()));
        return result;
    }

    ImportWriter writer;
};

TEST_F(ImportWriterTest, CollectingKeepsTheItemsThatWouldBeWrittenAndWritesNothing) {
    post(kW2, 1, 10, "1,234");
    post(kW2, 1, 11, "12a");         // no amount: left out
    post(kW2, 1, 62, "Acme Tools");  // a text
    post(kW2, 1, 11, "99999999999"); // past what the field holds: left out
    post(999, 1, 10, "5");           // a form the return does not have
    ASSERT_EQ(writer.getItems().size(), 2u);
    EXPECT_EQ(writer.getItems()[0].valueText, "1,234");
    EXPECT_EQ(store.getBody()->getStringPool().findString(writer.getItems()[0].entry.getEntryStringId()),
              "1234");
    EXPECT_EQ(writer.getItems()[1].valueText, "Acme Tools");
    EXPECT_EQ(field(kW2, 1, 10), "");
    EXPECT_TRUE(lines().empty());
    writer.clearItems();
    EXPECT_TRUE(writer.getItems().empty());
}

TEST_F(ImportWriterTest, PostingWritesValuesByTheFieldsRulesAndRecordsEachLine) {
    struct Case {
        int field;
        std::string value;
        std::uint8_t keepSign;
        std::string stored;
    };
    const Case cases[] = {
        {10, "1,234", 1, "1234"},
        {11, "-5", 0, "5"},
        {12, "5", 0, "-5"},
        {13, "150.40", 1, "150"},
        {62, "  Acme Tools ", 1, "Acme Tools"},
    };
    writer.setPosting(true);
    for (const Case& c : cases)
        post(kW2, 2, c.field, c.value, c.keepSign);
    for (const Case& c : cases)
        EXPECT_EQ(field(kW2, 2, c.field), c.stored) << c.field;
    EXPECT_TRUE(federal.getTaxForm(MVImmutableFormIdentifier(kW2, false), 2)
                    .getFormField(MVImmutableIdentifier(10))
                    .isImported());
    EXPECT_EQ(lines(), (std::vector<std::string>{"1:1234", "1:5", "1:-5", "1:150", "1:Acme Tools"}));
    // A text marks the copy as imported.
    EXPECT_EQ(federal.getTaxForm(MVImmutableFormIdentifier(kW2, false), 2)
                  .getClientProperties()
                  ->getMVInt8Property(WizardMgmt::formprop_import_source),
              3);
    EXPECT_TRUE(store.isSaveNeeded());
}

TEST_F(ImportWriterTest, ValuesThatFailTheEditTestAreNotWrittenAndLeaveTwoErrorLines) {
    writer.setPosting(true);
    post(kW2, 1, 10, "700");
    post(kW2, 1, 10, "12a", 1, " Wages ");
    post(kW2, 1, 10, "99999999999", 1, "Wages");
    post(999, 1, 10, "5", 1, "Unknown");
    EXPECT_EQ(field(kW2, 1, 10), "700");
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           "1:700", "2:Error: Wages is not imported: ", "2:Value did not pass edit test.",
                           "2:Error: Wages did not pass edit test.", "2:    Value was: 99999999999",
                           "2:Error: Unknown is not imported: ", "2:The return has no such entry."}));
}

TEST_F(ImportWriterTest, ACopyPastTheFormsLastIsPostedToTheLastAndTheItemSaysSo) {
    writer.setPosting(true);
    EXPECT_EQ(post(kW2, 40, 10, "10"), 30);
    EXPECT_EQ(field(kW2, 30, 10), "10");
    EXPECT_EQ(federal.getFormCount(MVImmutableFormIdentifier(kW2, false)), 30);
}

TEST_F(ImportWriterTest, AnAccumulatedFieldIsReplacedByItsFirstPostingOfAPassAndAddedToByLaterOnes) {
    const MVImmutableFormIdentifier scheduleB(kScheduleB, false);
    federal.setFieldValue(scheduleB, MVImmutableIdentifier(39), 1, std::string("999"), false);
    federal.setFieldValue(scheduleB, MVImmutableIdentifier(57), 1, std::string("10"), false);
    writer.setPosting(true);
    post(kScheduleB, 1, 39, "100");
    EXPECT_EQ(field(kScheduleB, 1, 39), "100");
    post(kScheduleB, 1, 39, "25");
    EXPECT_EQ(field(kScheduleB, 1, 39), "125");
    // Another accumulated field of the copy is replaced by its own first
    // posting: the amount the user typed there is not added to.
    post(kScheduleB, 1, 57, "5");
    EXPECT_EQ(field(kScheduleB, 1, 57), "5");
    writer.setPosting(false);

    // The next pass replaces the field's amount: a payer's row is one file's
    // (the import gives another file that names the payer a row of its own).
    writer.setPosting(true);
    post(kScheduleB, 1, 39, "100");
    post(kScheduleB, 1, 39, "25");
    EXPECT_EQ(field(kScheduleB, 1, 39), "125");
    EXPECT_EQ(lines(), (std::vector<std::string>{"6:100", "6:25", "6:5", "6:100", "6:25"}));
}

// A return saved before files were told apart: an amount an import brought
// into a single line is the file's own when the same file brings that amount
// again, and stays beside it, as imported earlier, when it does not.
TEST_F(ImportWriterTest, AnAmountImportedBeforeFilesWereToldApartIsTheFilesWhenItBringsItAgain) {
    const MVImmutableFormIdentifier form1040(kForm1040, false), scheduleA(kScheduleA, false);
    for (const auto& [form, line, held] :
         {std::tuple{scheduleA, kMedical, "320"}, {form1040, kOtherIncome, "100"}}) {
        federal.setFieldValue(form, MVImmutableIdentifier(line), 1, std::string(held), false);
        federal.getTaxForm(form, 1).getFormField(MVImmutableIdentifier(line)).body("test").imported = true;
    }
    writer.setSource("HOUSEHOLD.QIF");
    writer.setPosting(true);
    post(kScheduleA, 1, kMedical, "120");
    post(kScheduleA, 1, kMedical, "200");
    post(kForm1040, 1, kOtherIncome, "140");
    writer.setPosting(false);
    EXPECT_EQ(field(kScheduleA, 1, kMedical), "320");
    EXPECT_EQ(listOf(kScheduleA, kMedical), (std::vector<std::string>{"Imported from HOUSEHOLD.QIF=32000"}));
    EXPECT_EQ(field(kForm1040, 1, kOtherIncome), "240");
    EXPECT_EQ(listOf(kForm1040, kOtherIncome),
              (std::vector<std::string>{"Imported earlier=10000", "Imported from HOUSEHOLD.QIF=14000"}));
    // Once settled, the line's item is the file's: the same file again
    // changes nothing.
    writer.setSource("HOUSEHOLD.QIF");
    writer.setPosting(true);
    post(kScheduleA, 1, kMedical, "320");
    writer.setPosting(false);
    EXPECT_EQ(field(kScheduleA, 1, kMedical), "320");
    EXPECT_EQ(listOf(kScheduleA, kMedical), (std::vector<std::string>{"Imported from HOUSEHOLD.QIF=32000"}));
}

TEST_F(ImportWriterTest, AW2MarkedDoNotImportKeepsItsMarkAndPointsPaidLeaveNotes) {
    writer.setPosting(true);
    federal.setFieldValueBool(MVImmutableFormIdentifier(kW2, false), 1, MVImmutableIdentifier(2), true);
    post(kW2, 1, 2, "X");
    EXPECT_TRUE(lines().empty());
    // The next text is judged by itself.
    post(kW2, 1, 62, "Acme");
    EXPECT_EQ(field(kW2, 1, 62), "Acme");
    post(0, 0, 0, "", 1, "Points", 284);
    post(0, 0, 0, "", 1, "Other", 285); // dropped
    const std::vector<std::string> written = lines();
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(written[1], "3:Points Paid");
    EXPECT_EQ(written[2].substr(0, 60), "3:We have detected the existence of points paid. From the in");
    EXPECT_EQ(written[3].substr(0, 53), "3:Therefore, we have not imported the amount of those");
}

TEST_F(ImportWriterTest, ATextRefusedWhilePostingDoesNotKeepTheNextCollectingPassFromListingTexts) {
    writer.setPosting(true);
    federal.setFieldValueBool(MVImmutableFormIdentifier(kW2, false), 1, MVImmutableIdentifier(2), true);
    post(kW2, 1, 2, "X");
    writer.setPosting(false);
    post(kW2, 1, 62, "Acme Tools");
    post(kW2, 2, 2, "X");
    ASSERT_EQ(writer.getItems().size(), 2u);
    EXPECT_EQ(writer.getItems()[0].valueText, "Acme Tools");
}

TEST_F(ImportWriterTest, EachPayerRowOfScheduleBAddsUpItsPaymentsWithinAPass) {
    // Payer 2's and payer 15's rows (interest 1202, dividends 1415) are
    // accumulated like payer 1's; Schedule B's totals are not.
    for (const auto& [field, accumulated] : {std::pair{39, true},
                                             {1202, true},
                                             {1214, true},
                                             {57, true},
                                             {1415, true},
                                             {1220, false},
                                             {1460, false}})
        EXPECT_EQ(ImportWriter::isAccumulatedField(kScheduleB, field), accumulated) << field;
    writer.setPosting(true);
    // The amounts add up with their cents, and only the sum is rounded, as
    // the 1040 instructions round: 12.40 + 1,200.10 = 1,212.50, 1,213.
    post(kScheduleB, 1, 1202, "12.40");
    post(kScheduleB, 1, 1202, "1200.10");
    EXPECT_EQ(field(kScheduleB, 1, 1202), "1213");
    writer.setPosting(false);
    writer.setPosting(true);
    post(kScheduleB, 1, 1202, "75");
    EXPECT_EQ(field(kScheduleB, 1, 1202), "75");
}

TEST_F(ImportWriterTest, WhatTheReturnCannotTakeIsListedWhileCollectingAndReportedWhenPosted) {
    // Collecting: a row without a form, which says why.
    const int pass = writer.getPass();
    writer.postNotImported(store.getBody(), "College tuition",
                           "the return has no line for TXF reference number 637", 637);
    ASSERT_EQ(writer.getItems().size(), 1u);
    const ImportMgmt::ImportItem& item = writer.getItems()[0];
    EXPECT_FALSE(item.entry.getFormId().isValid());
    DataMgmt::TaxDataStore& body = *store.getBody();
    EXPECT_EQ(body.getStringPool().findString(item.entry.getEntryStringId()),
              "Not imported: the return has no line for TXF reference number 637");
    EXPECT_EQ(body.getStringPool().findString(item.entry.getDescriptionStringId()), "College tuition");
    EXPECT_TRUE(lines().empty());
    // Posted with the preview's items, it is a note of the report.
    writer.postNote(store.getBody(), item);
    // Posting, it is the note itself; emptying the list or posting starts a new pass.
    writer.setPosting(true);
    writer.postNotImported(store.getBody(), "", "it names no tax line", 0);
    EXPECT_EQ(lines(),
              (std::vector<std::string>{
                  "3:Not imported: College tuition: the return has no line for TXF reference number 637.",
                  "3:Not imported: it names no tax line."}));
    EXPECT_EQ(writer.getPass(), pass + 1);
    writer.setPosting(false);
    writer.clearItems();
    EXPECT_EQ(writer.getPass(), pass + 2);
}

TEST_F(ImportWriterTest, AnAmountTheFieldRefusesIsReportedAsTheSourceWroteIt) {
    writer.setPosting(true);
    post(kScheduleB, 1, 39, " 100000000000000.00 ", 1, "Huge");
    EXPECT_EQ(lines(), (std::vector<std::string>{"2:Error: Huge did not pass edit test.",
                                                 "2:    Value was: 100000000000000.00"}));
}

// The lines a return has once gather every source: each file's amounts are
// an item of the line's itemized list, beside the amount the user typed; a
// file imported again replaces its own item only.
TEST_F(ImportWriterTest, ASingleLineKeepsAnItemPerSourceBesideWhatTheUserTyped) {
    const DataMgmt::TaxReturn& taxReturn = *federal.getBody();
    for (const auto& [form, field, single] : {std::tuple{kScheduleA, kMedical, true},
                                              {kForm1040, kOtherIncome, true},
                                              {kForm1040, 1, false}, // a name
                                              {kScheduleB, 39, false},
                                              {kScheduleB, 1202, false},
                                              {kW2, 10, false}})
        EXPECT_EQ(ImportWriter::isSingleLine(taxReturn, form, field), single) << form << "/" << field;

    federal.setFieldValue(MVImmutableFormIdentifier(kScheduleA, false), MVImmutableIdentifier(kMedical), 1,
                          std::string("500"), false);
    struct Import {
        const char* source;
        std::vector<const char*> amounts;
        const char* line;
        std::vector<std::string> items;
    };
    const Import imports[] = {
        // Medical expenses of two categories of one file add up in its item.
        {"household.qif", {"120", "200"}, "820", {"Your entry=50000", "Imported from household.qif=32000"}},
        {"pharmacy.qif",
         {"100"},
         "920",
         {"Your entry=50000", "Imported from household.qif=32000", "Imported from pharmacy.qif=10000"}},
        // Again: the file's own item is replaced, nothing doubles.
        {"household.qif",
         {"120", "200"},
         "920",
         {"Your entry=50000", "Imported from household.qif=32000", "Imported from pharmacy.qif=10000"}},
        {"household.qif",
         {"50.49"},
         "650",
         {"Your entry=50000", "Imported from household.qif=5000", "Imported from pharmacy.qif=10000"}},
    };
    for (const Import& import : imports) {
        writer.setSource(import.source);
        writer.setPosting(true);
        for (const char* amount : import.amounts)
            post(kScheduleA, 1, kMedical, amount);
        writer.setPosting(false);
        EXPECT_EQ(field(kScheduleA, 1, kMedical), import.line) << import.source;
        EXPECT_EQ(listOf(kScheduleA, kMedical), import.items) << import.source;
    }
    // The person types over the line on the interview's page: what the
    // line holds stands, their own item takes up the difference, and the
    // next import replaces its own item only.
    federal.setFieldValue(MVImmutableFormIdentifier(kScheduleA, false), MVImmutableIdentifier(kMedical), 1,
                          std::string("1000"), false);
    writer.setSource("pharmacy.qif");
    writer.setPosting(true);
    post(kScheduleA, 1, kMedical, "100");
    writer.setPosting(false);
    EXPECT_EQ(field(kScheduleA, 1, kMedical), "1000");
    EXPECT_EQ(listOf(kScheduleA, kMedical),
              (std::vector<std::string>{"Your entry=85000", "Imported from household.qif=5000",
                                        "Imported from pharmacy.qif=10000"}));
    const DataMgmt::FormFieldHandle medical =
        federal.getTaxForm(MVImmutableFormIdentifier(kScheduleA, false), 1)
            .getFormField(MVImmutableIdentifier(kMedical));
    EXPECT_TRUE(medical.isItemized());
    EXPECT_TRUE(medical.getItemizedListCarriedToForm());
    EXPECT_TRUE(medical.isImported());
    // The report lists what each import brought in, not the line's total.
    EXPECT_EQ(lines(),
              (std::vector<std::string>{"6:120", "6:200", "6:100", "6:120", "6:200", "6:50", "6:100"}));

    // Two sources in one pass (an Auto Entry answer that names two payers):
    // each replaces its own item, pass after pass.
    for (int pass = 1; pass <= 2; ++pass) {
        writer.setPosting(true);
        writer.setSource("pharmacy.qif");
        post(kScheduleA, 1, kMedical, "100");
        writer.setSource("household.qif");
        post(kScheduleA, 1, kMedical, "50");
        writer.setPosting(false);
        EXPECT_EQ(listOf(kScheduleA, kMedical),
                  (std::vector<std::string>{"Your entry=85000", "Imported from household.qif=5000",
                                            "Imported from pharmacy.qif=10000"}))
            << "pass " << pass;
    }
}

TEST_F(ImportWriterTest, ASingleLineThatIsNotAccumulatedTakesASourcesLastAmountAndRefusesATotalTooLarge) {
    const MVImmutableFormIdentifier form1040(kForm1040, false);
    // An amount an import brought in before sources had items stays beside
    // them; so does an earlier file's item when the next is refused.
    federal.setFieldValue(form1040, MVImmutableIdentifier(kOtherIncome), 1, std::string("40"), false);
    federal.getTaxForm(form1040, 1).getFormField(MVImmutableIdentifier(kOtherIncome)).body("test").imported =
        true;
    writer.setSource("jury.txf");
    writer.setPosting(true);
    post(kForm1040, 1, kOtherIncome, "300");
    post(kForm1040, 1, kOtherIncome, "350"); // not accumulated: replaces the file's own amount
    writer.setPosting(false);
    EXPECT_EQ(field(kForm1040, 1, kOtherIncome), "390");
    EXPECT_EQ(listOf(kForm1040, kOtherIncome),
              (std::vector<std::string>{"Imported earlier=4000", "Imported from jury.txf=35000"}));

    writer.setSource("prize.txf");
    writer.setPosting(true);
    post(kForm1040, 1, kOtherIncome, "30000000", 1, "Prize");
    writer.setPosting(false);
    EXPECT_EQ(field(kForm1040, 1, kOtherIncome), "390");
    EXPECT_EQ(listOf(kForm1040, kOtherIncome),
              (std::vector<std::string>{"Imported earlier=4000", "Imported from jury.txf=35000"}));
    EXPECT_EQ(lines().back(), "2:    Value was: 30000000");

    // A writer told no source replaces the line, as a source of its own.
    ImportWriter unnamed;
    unnamed.setPosting(true);
    std::int16_t copy = 1;
    unnamed.postItem(store.getBody(), "75", form1040, copy, MVImmutableIdentifier(2110), "Alimony", 0, 1, 0,
                     0);
    EXPECT_EQ(field(kForm1040, 1, 2110), "75");
    EXPECT_TRUE(listOf(kForm1040, 2110).empty());
}

} // namespace
