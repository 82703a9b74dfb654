// What the imports brought into a return is kept in its file: the lines of
// Review Financial Imports come back, in order, when the return is opened
// again, and further imports add to them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "datatier/base/MavletException.h"
#include "datatier/import/ImportRecord.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/persistence/DamagedFile.h"
#include "datatier/persistence/StoreFiles.h"

namespace {

using namespace DataMgmt;
using datatiertest::fileId;
using datatiertest::MessageRecorder;

const char* const kPath = "C:\\Returns\\Imported.m06";

class ImportRecordFileTest : public datatiertest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        store = TaxDataStoreHandle(TaxDataStorePtr(new TaxDataStore(TaxDataMgr::getInstance().getCatalog())));
        datatiertest::fillSampleReturn(store);
    }

    // An import's line as the import writes it.
    static void addLine(TaxDataStoreHandle& into, int format, const std::string& text, int form = 0,
                        int copy = 0, int field = 0, const std::string& description = "") {
        TaxDataStore& body = *into.getBody();
        body.getEntryList(kEntryListImport)
            .addItem(body.getStringPool().addString(text), Primitives::MVImmutableFormIdentifier(form, false),
                     static_cast<std::uint16_t>(copy), Primitives::MVImmutableIdentifier(field),
                     description.empty() ? 0 : body.getStringPool().addString(description), format);
    }
    // The store's import list, a line each: format, texts and field.
    static std::vector<std::string> linesOf(const TaxDataStoreHandle& of) {
        std::vector<std::string> lines;
        TaxDataStore& body = *of.getBody();
        for (EntryListIter it = body.getEntryList(kEntryListImport).getIterator(); !it.atEOL(); it.next()) {
            const EntryItemPtr entry = it.getEntryItem();
            lines.push_back(std::to_string(entry->getFormatCode()) + "|" +
                            body.getStringPool().findString(entry->getEntryStringId()) + "|" +
                            body.getStringPool().findString(entry->getDescriptionStringId()) + "|" +
                            std::to_string(entry->getFormId().getImmutableID()) + "." +
                            std::to_string(entry->getCopyNumber()) + "." +
                            std::to_string(entry->getFieldId().getImmutableID()));
        }
        return lines;
    }
    TaxDataStoreHandle reopen() {
        MessageRecorder opened({1191});
        manager().openTaxDataStore(TaxDataStoreHandle(), kPath);
        EXPECT_EQ(opened.seen.size(), 1u);
        return opened.seen.empty() ? TaxDataStoreHandle() : opened.seen[0].store;
    }

    TaxDataStoreHandle store;
};

TEST_F(ImportRecordFileTest, WhatTheImportsBroughtInReopensInOrderAndFurtherImportsAddToIt) {
    // A return that never imported keeps no record of imports.
    ui.fileToSaveAs = kPath;
    ASSERT_TRUE(store.saveAs());
    EXPECT_EQ(readFile(kPath).find("<imports"), std::string::npos);

    // Two imports: headings, a payer's amount and name, a W-2's amounts, an
    // error pair and a note; texts as files write them, a control byte too.
    addLine(store, kEntryItemHeading, "TXF Financial Data");
    addLine(store, kEntryItemHeading, "Source: C:\\Imports\\savings.txf");
    addLine(store, kEntryItemAccumulated, "140", 7, 1, 39, "First Bank");
    addLine(store, kEntryItemValue, "First Bank & \"Trust\" <Main St>", 7, 1, 1101, "Interest payer 1");
    addLine(store, kEntryItemError, "Error: Huge did not pass edit test.", 7);
    addLine(store, kEntryItemError,
            "    Value was: 99\x01"
            "9",
            7);
    addLine(store, kEntryItemHeading, "Quicken Financial Data");
    addLine(store, kEntryItemValue, "30000", 52, 2, 10, "Maple Foods: Wages, tips, other compensation");
    addLine(store, kEntryItemNote, "Not imported: College tuition: the return has no line for it.");
    const std::vector<std::string> imported = linesOf(store);
    store.save(false);
    const std::string bytes = readFile(kPath);

    TaxDataStoreHandle opened = reopen();
    ASSERT_FALSE(opened.isEmpty());
    EXPECT_EQ(linesOf(opened), imported);
    EXPECT_FALSE(opened.isSaveNeeded());
    // Saved again unchanged, the file is the same byte for byte.
    opened.save(false);
    EXPECT_EQ(readFile(kPath), bytes);

    // Another import adds its lines after those kept.
    addLine(opened, kEntryItemHeading, "Money Financial Data");
    addLine(opened, kEntryItemAccumulated, "1212", 7, 1, 1202, "First Bank & Trust");
    opened.save(false);
    std::vector<std::string> all = imported;
    all.push_back("0|Money Financial Data||0.0.0");
    all.push_back("6|1212|First Bank & Trust|7.1.1202");
    EXPECT_EQ(linesOf(reopen()), all);
}

// A W-2 an import wrote, deleted since: its lines are kept as lines of a
// deleted copy, with the number it had, and the lines of the W-2 after it
// follow that W-2 to its new number; so they are saved, and so they open.
TEST_F(ImportRecordFileTest, LinesOfACopyDeletedSinceItsImportAreKeptSoAndLaterCopiesLinesFollowTheirCopy) {
    const auto write = [&](int copy, const std::string& wages) {
        TaxDataStore& body = *store.getBody();
        ImportMgmt::ImportRecord::addLine(body, kEntryItemValue, body.getStringPool().addString(wages), 52,
                                          copy, 10, body.getStringPool().addString("Wages"));
    };
    addLine(store, kEntryItemHeading, "TXF Financial Data");
    write(1, "52000");
    write(3, "1200");
    TaxReturnHandle federal = store.getTaxReturn(kFederalReturn);
    const Primitives::MVImmutableFormIdentifier w2(52, false);
    manager().deleteFormCopy(federal, federal.getTaxFormDescriptor(w2), 1);
    const std::vector<std::string> expected = {"0|TXF Financial Data||0.0.0", "5|52000|Wages|52.1.10",
                                               "1|1200|Wages|52.2.10"};
    const auto now = [](const TaxDataStoreHandle& of) {
        std::vector<std::string> lines;
        TaxDataStore& body = *of.getBody();
        const EntryList current = ImportMgmt::ImportRecord::current(body);
        for (EntryListIter it = current.getIterator(); !it.atEOL(); it.next()) {
            const EntryItemPtr entry = it.getEntryItem();
            lines.push_back(std::to_string(entry->getFormatCode()) + "|" +
                            body.getStringPool().findString(entry->getEntryStringId()) + "|" +
                            body.getStringPool().findString(entry->getDescriptionStringId()) + "|" +
                            std::to_string(entry->getFormId().getImmutableID()) + "." +
                            std::to_string(entry->getCopyNumber()) + "." +
                            std::to_string(entry->getFieldId().getImmutableID()));
        }
        return lines;
    };
    EXPECT_EQ(now(store), expected);
    ui.fileToSaveAs = kPath;
    ASSERT_TRUE(store.saveAs());
    const std::string bytes = readFile(kPath);
    TaxDataStoreHandle opened = reopen();
    ASSERT_FALSE(opened.isEmpty());
    EXPECT_EQ(linesOf(opened), expected);
    EXPECT_EQ(now(opened), expected);
    opened.save(false);
    EXPECT_EQ(readFile(kPath), bytes);
    // The W-2 left, once the first, deleted too after opening.
    TaxReturnHandle reopened = opened.getTaxReturn(kFederalReturn);
    manager().deleteFormCopy(reopened, reopened.getTaxFormDescriptor(w2), 2);
    EXPECT_EQ(now(opened).back(), "5|1200|Wages|52.2.10");
}

TEST_F(ImportRecordFileTest, AnImportRecordTheFormatDoesNotHoldIsRefusedNamingTheLine) {
    const std::string head = "<?xml version=\"1.0\"?>\n<mavlet-return format=\"1\" tax-year=\"2006\">\n"
                             "<return type=\"1\"/>\n";
    const std::string tail = "\n</mavlet-return>\n";
    const struct {
        std::string imports;
        std::string says;
        bool damaged;
    } cases[] = {
        {"<imports>\n<entry format=\"7\" text=\"x\"/>\n</imports>",
         "line 5: \"format\" of a \"entry\" element is \"7\".", true},
        {"<imports>\n<entry format=\"1\" text=\"x\" form=\"4711\" copy=\"1\" field=\"1\"/>\n</imports>",
         "names form 4711 among its imports", false},
        {"<imports>\n<entry format=\"1\" text=\"x\" form=\"52\" copy=\"1\" field=\"99999\"/>\n</imports>",
         "names field 99999 of form 52 among its imports", false},
        {"<imports>\n<entry format=\"1\" text=\"x\" form=\"52\" copy=\"31\" field=\"10\"/>\n</imports>",
         "line 5: \"copy\" of a \"entry\" element is \"31\".", true},
        {"<imports>\n<entry format=\"1\" text=\"x\" copy=\"1\" field=\"10\"/>\n</imports>",
         "line 5: an import entry names a copy or a field but no form.", true},
        {"<imports>\n<entry format=\"1\" value=\"x\"/>\n</imports>",
         "line 5: a \"entry\" element has an attribute \"value\", which it does not take.", true},
        {"<imports>\n<form id=\"52\" copy=\"1\"/>\n</imports>",
         "line 5: an element \"form\" stands where \"entry\" belongs.", true},
        {"<imports/>\n<imports/>", "line 5: an element \"imports\" stands where \"return\" belongs.", true},
    };
    for (const auto& c : cases) {
        writeFile(kPath, head + c.imports + tail);
        try {
            PersistanceMgmt::StoreFiles::load(fileId(kPath), TaxDataMgr::getInstance().getCatalog());
            ADD_FAILURE() << "accepted: " << c.imports;
        } catch (const Exceptions::MavletException& failure) {
            EXPECT_NE(failure.getErrorText().find(c.says), std::string::npos)
                << c.imports << "\n -> " << failure.getErrorText();
            EXPECT_EQ(dynamic_cast<const PersistanceMgmt::DamagedFile*>(&failure) != nullptr, c.damaged)
                << failure.getErrorText();
        }
    }
}

} // namespace
