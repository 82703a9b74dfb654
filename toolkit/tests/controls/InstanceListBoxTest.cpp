// The list of a topic's instances: where each instance's data came from,
// read from the client properties of its form copy, shown as the review
// picture and the colour of the item's text.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datatier/model/SessionProperties.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/topics/TopicHandle.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/gdi/Journal.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/controls/InstanceListBox.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/win/WinColorImp.h"
#include "toolkit/tests/controls/StandardControlsFixture.h"

namespace {

using namespace controlstest;
using namespace testdriver;
using ControlMgmt::InstanceListBox;
using Primitives::MVImmutableFormIdentifier;

const MVImmutableFormIdentifier W2(52, false);
constexpr int ListId = 601;
constexpr int PictureWidth = 16; // the review picture: two 16 x 16 pictures stacked

TopicMgmt::TopicHandle topicOf(int rowsPerCopy, int instance) {
    TopicMgmt::Topic::Definition definition;
    definition.id = 100 + rowsPerCopy;
    definition.name = "W2";
    definition.title = "Wage statements";
    definition.rowsPerFormCopy = rowsPerCopy;
    return TopicMgmt::TopicHandle(TopicMgmt::TopicPtr(new TopicMgmt::Topic(definition)), instance);
}

COLORREF rgbOf(int colorId) {
    return GraphicsMgmtImp::toColorRef(GraphicsMgmt::Color(colorId)) & 0xFFFFFF;
}

// Three wage statements: the first imported, the second imported and
// reviewed, the third typed in. The first copy's rows came from several
// sources: "0152" (none, last year, imported, reviewed last year).
class InstanceListBoxTest : public StandardControlsTest {
protected:
    void SetUp() override {
        m_session.mapFolder("C:\\Program Files\\Mavlet\\forms", MAVLET_SOURCE_DIR "/install/forms");
        StandardControlsTest::SetUp();
        store = DataMgmt::TaxDataStoreHandle(DataMgmt::TaxDataStorePtr(
            new DataMgmt::TaxDataStore(DataMgmt::TaxDataMgr::getInstance().getCatalog())));
        federal = store.createTaxReturn(DataMgmt::kFederalReturn);
        federal.getOrCreateForm(W2, 3);
        properties(1)->setMVInt8Property("formprop_import_source", 2);
        properties(1)->setStringProperty("formprop_import_source_tbl", "0152");
        properties(2)->setMVInt8Property("formprop_import_source", 6);
        list = place(new InstanceListBox(ListId, root), ListId, 10, 10, 300, 150);
    }
    void TearDown() override { DataMgmt::TaxDataMgrHandle::freeInstance(); }

    DataMgmt::SessionPropertiesPtr properties(int copy) {
        return federal.getTaxForm(W2, copy).getClientProperties();
    }
    // Items standing for the instances of the topic, in order.
    void fill(std::vector<TopicMgmt::TopicHandle>& topics, const std::vector<int>& instances) {
        for (std::size_t i = 0; i < instances.size(); ++i) {
            list->addString("Statement " + std::to_string(instances[i]));
            list->setItemObject(static_cast<int>(i), &topics[i]);
            list->setItemInstance(static_cast<unsigned short>(i), instances[i]);
        }
    }
    std::vector<short> states() {
        std::vector<short> result;
        for (int i = 0; i < list->getCount(); ++i)
            result.push_back(list->getItemImportState(i));
        return result;
    }

    DataMgmt::TaxDataStoreHandle store;
    DataMgmt::TaxReturnHandle federal;
    InstanceListBox* list = nullptr;
};

TEST_F(InstanceListBoxTest, EachItemShowsTheSourceOfItsOwnInstance) {
    // Instances that are form copies: copy 4 does not exist, -1 is no instance.
    std::vector<TopicMgmt::TopicHandle> copies(5, topicOf(0, 1));
    list->setReturnAndForm(federal, W2);
    fill(copies, {1, 2, 3, 4, -1});
    EXPECT_EQ(states(), (std::vector<short>{2, 6, 0, 0, 0}));

    // Instances that are rows of form copies, four rows a copy: instance 2
    // is row 2 of copy 1, instance 5 row 1 of copy 2 (which has no table).
    list->resetContent();
    std::vector<TopicMgmt::TopicHandle> rows(4, topicOf(4, 1));
    list->setReturnAndForm(federal, W2);
    fill(rows, {2, 3, 4, 5});
    EXPECT_EQ(states(), (std::vector<short>{1, 5, 2, 0}));
    properties(1)->setStringProperty("formprop_import_source_tbl", "01");
    EXPECT_EQ(states(), (std::vector<short>{1, 0, 0, 0})); // a table too short for the row

    // Setting the return and form again forgets the instances.
    list->setReturnAndForm(federal, W2);
    EXPECT_EQ(states(), (std::vector<short>{0, 0, 0, 0}));
}

TEST_F(InstanceListBoxTest, WithoutAReturnOrAValidFormEveryItemHasNoSource) {
    std::vector<TopicMgmt::TopicHandle> copies(2, topicOf(0, 1));
    fill(copies, {1, 2}); // no return yet
    EXPECT_EQ(states(), (std::vector<short>{0, 0}));

    list->setReturnAndForm(federal, MVImmutableFormIdentifier());
    fill(copies, {1, 2});
    EXPECT_EQ(states(), (std::vector<short>{0, 0, 0, 0}));

    list->setReturnAndForm(federal, W2);
    list->setItemInstance(0, 1);
    EXPECT_EQ(list->getItemImportState(0), 2);
    list->setShowImportState(false); // forgets the return
    EXPECT_EQ(list->getItemImportState(0), 0);
}

TEST_F(InstanceListBoxTest, ThePictureMarksUnreviewedSourcesAndTheTextIsColouredBySource) {
    for (int copy = 3; copy <= 6; ++copy)
        federal.getOrCreateForm(W2, copy);
    properties(3)->setMVInt8Property("formprop_import_source", 1);
    properties(4)->setMVInt8Property("formprop_import_source", 5);
    properties(5)->setMVInt8Property("formprop_import_source", 8);
    std::vector<TopicMgmt::TopicHandle> copies(6, topicOf(0, 1));
    list->setReturnAndForm(federal, W2);
    list->setShowImportState(true);
    fill(copies, {1, 2, 3, 4, 5, 6});
    list->setCurSel(0);
    const HWND hwnd = findControl(view(), ListId);
    const win32::gdi::JournalPtr journal = journalWindow(hwnd);
    InvalidateRect(hwnd, nullptr, TRUE);
    runUntilIdle();

    struct Case {
        const char* text;
        int color;
        bool picture;
    } cases[] = {
        {"Statement 1", GraphicsMgmt::ColorId_FormFieldImportedText, true},  // imported, selected
        {"Statement 2", GraphicsMgmt::ColorId_FormFieldImportedText, false}, // imported, reviewed
        {"Statement 3", GraphicsMgmt::ColorId_FormFieldLLYText, true},       // last year
        {"Statement 4", GraphicsMgmt::ColorId_FormFieldLLYText, false},      // last year, reviewed
        {"Statement 5", GraphicsMgmt::ColorId_FormText, false},              // 8: no source known
        {"Statement 6", GraphicsMgmt::ColorId_FormText, false},
    };
    std::vector<const win32::gdi::JournalEntry*> texts = journal->find("TextOutA");
    for (const Case& c : cases) {
        const win32::gdi::JournalEntry* drawn = nullptr;
        for (const win32::gdi::JournalEntry* entry : texts)
            if (entry->text == c.text)
                drawn = entry;
        ASSERT_NE(drawn, nullptr) << c.text << "\n" << journal->dump();
        // Every text starts beside the place of the picture.
        EXPECT_EQ(drawn->coords[0], PictureWidth + 10) << c.text;
        EXPECT_EQ(drawn->textColor & 0xFFFFFF, rgbOf(c.color)) << c.text;
    }
    // The picture stands at the left of the first and third rows only (rows
    // 16 high), the selected first row on the selection colour.
    EXPECT_EQ(journal->lines("BitBlt"),
              (std::vector<std::string>{
                  "BitBlt 0,0,16,16 SRCCOPY src=#" + std::to_string(journal->find("BitBlt")[0]->object),
                  "BitBlt 0,32,16,16 SRCCOPY src=#" + std::to_string(journal->find("BitBlt")[1]->object)}))
        << journal->dump();
    const win32::gdi::JournalEntry* firstRow = journal->find("Rectangle")[0];
    EXPECT_EQ(firstRow->coords, (std::vector<LONG>{0, 0, 298, 16}));
    EXPECT_EQ(firstRow->brushColor & 0xFFFFFF, rgbOf(GraphicsMgmt::ColorId_FieldSelection));

    // Without the state no item has a picture or a colour of its source.
    list->setShowImportState(false);
    const std::size_t mark = journal->mark();
    InvalidateRect(hwnd, nullptr, TRUE);
    runUntilIdle();
    EXPECT_EQ(journal->count("BitBlt", mark), 0);
    for (const win32::gdi::JournalEntry* entry : journal->find("TextOutA", mark))
        EXPECT_EQ(entry->textColor & 0xFFFFFF, rgbOf(GraphicsMgmt::ColorId_FormText)) << entry->text;
}

} // namespace
