#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "datatier/base/MavletException.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/FormCatalog.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/reports/EntryList.h"
#include "datatier/reports/StringPool.h"

namespace {

using DataMgmt::EntryList;
using DataMgmt::EntryListIter;

DataMgmt::TaxDataStoreHandle emptyStore() {
    std::istringstream text("return|1|us|Federal|1\n");
    return DataMgmt::TaxDataStoreHandle(
        DataMgmt::TaxDataStorePtr(new DataMgmt::TaxDataStore(DataMgmt::FormCatalog::read(text, "test"))));
}

TEST(StringPool, IdsCountFromOneAndUnknownIdsAreEmpty) {
    Utils::StringPool pool;
    EXPECT_EQ(pool.addString("first"), 1);
    EXPECT_EQ(pool.addString(""), 2);
    EXPECT_EQ(pool.addString("first"), 3);
    EXPECT_EQ(pool.findString(1), "first");
    EXPECT_EQ(pool.findString(3), "first");
    for (const int unknown : {0, -1, 4})
        EXPECT_EQ(pool.findString(unknown), "") << unknown;
}

TEST(StringPool, EachStoreLooksUpItsOwnTexts) {
    DataMgmt::TaxDataStoreHandle one = emptyStore();
    DataMgmt::TaxDataStoreHandle two = emptyStore();
    const int id = one.getBody()->getStringPool().addString("of store one");
    EXPECT_EQ(one.idToString(id), "of store one");
    EXPECT_EQ(DataMgmt::TaxDataStoreHandle(one).idToString(id), "of store one");
    EXPECT_EQ(two.idToString(id), "");
    EXPECT_EQ(one.idToString(id + 1), "");
    // A store made in place of a closed one starts with no texts.
    one = DataMgmt::TaxDataStoreHandle();
    EXPECT_THROW(one.idToString(id), Exceptions::MavletException);
    one = emptyStore();
    EXPECT_EQ(one.idToString(id), "");
}

TEST(EntryList, IteratorsWalkTheEntriesInOrderAndCopiesWalkOnTheirOwn) {
    EntryList list(DataMgmt::kEntryListLocal, "Header Lines");
    list.addItem(1, Primitives::MVImmutableFormIdentifier(92, false), 1, Primitives::MVImmutableIdentifier(4),
                 2, DataMgmt::kEntryItemValue);
    list.addItem(DataMgmt::kEntryItemNote, 3, Primitives::MVImmutableFormIdentifier(52, false), 2,
                 Primitives::MVImmutableIdentifier(10));
    EntryListIter walk = list.getIterator();
    EntryListIter copy = walk;
    const DataMgmt::EntryItemPtr first = walk.getEntryItem();
    EXPECT_EQ(first->getEntryStringId(), 1);
    EXPECT_EQ(first->getDescriptionStringId(), 2);
    EXPECT_EQ(first->getFormatCode(), DataMgmt::kEntryItemValue);
    EXPECT_EQ(first->getFormId().getImmutableID(), 92);
    EXPECT_EQ(first->getCopyNumber(), 1);
    EXPECT_EQ(first->getFieldId().getImmutableID(), 4);
    walk.next();
    EXPECT_EQ(walk.getEntryItem()->getFormatCode(), DataMgmt::kEntryItemNote);
    EXPECT_EQ(walk.getEntryItem()->getEntryStringId(), 3);
    EXPECT_EQ(walk.getEntryItem()->getDescriptionStringId(), 0);
    EXPECT_EQ(copy.getEntryItem().get(), first.get());

    // An entry put into a second list is the same entry.
    EntryList other(DataMgmt::kEntryListLocal, "Deleted Form Copies");
    other.addItem(first);
    EXPECT_EQ(other.getIterator().getEntryItem().get(), first.get());

    walk.next();
    EXPECT_TRUE(walk.atEOL());
    try {
        walk.getEntryItem();
        ADD_FAILURE() << "read past the end";
    } catch (const Exceptions::MavletException& e) {
        EXPECT_EQ(e.getErrorText(), "Attempt to read past the end of the iterator.");
        EXPECT_EQ(e.getClassName(), "EntryListIter");
        EXPECT_EQ(e.getMethodName(), "getEntryItem");
    }
}

} // namespace
