// Deleting form copies, finding a field in a copy and asking the windows to
// show a field, as the windows with form panes ask the data tier.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "datatier/base/MavletException.h"
#include "datatier/cmd/FormCopyCmds.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"

namespace {

using namespace DataMgmt;
using Primitives::MVImmutableFormIdentifier;
using Primitives::MVImmutableIdentifier;

const MVImmutableFormIdentifier kInfo(92, false);
const MVImmutableFormIdentifier kW2(52, false);

// Reads the command messages as they arrive.
class CommandReader : public MvcMgmt::MvcObserver {
public:
    CommandReader() {
        for (short id : {1174, 1185, 1201})
            TaxDataMgrHandle::getInstance().attach(this, MvcMgmt::MvcMessagePtr(new MvcMgmt::MvcMessage(id)));
    }
    ~CommandReader() override {
        for (short id : {1174, 1185, 1201})
            TaxDataMgrHandle::getInstance().detach(this, MvcMgmt::MvcMessagePtr(new MvcMgmt::MvcMessage(id)));
    }
    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr& message) override {
        std::string line = std::to_string(message->getId());
        if (auto* deleted = dynamic_cast<CmdMgmt::DeleteCopyCmd*>(message.get()))
            line += " form " + std::to_string(deleted->getTaxFormDescHandle().getID().getImmutableID()) +
                    " copy " + std::to_string(deleted->getCopyNumber()) + " of return " +
                    std::to_string(deleted->getTaxReturnHandle().getType());
        if (auto* jump = dynamic_cast<CmdMgmt::JumpToFieldCmd*>(message.get()))
            line += " field " + std::to_string(jump->jumpToFieldDesc().getFormID().getImmutableID()) + ":" +
                    std::to_string(jump->jumpToFieldDesc().getID().getImmutableID()) + " copy " +
                    std::to_string(jump->getCopyNumber());
        seen.push_back(line);
    }
    std::vector<std::string> seen;
};

class FormCopyRequestsTest : public datatiertest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        store = TaxDataStoreHandle(TaxDataStorePtr(new TaxDataStore(TaxDataMgr::getInstance().getCatalog())));
        federal = store.createTaxReturn(kFederalReturn);
    }
    std::vector<std::string> employers() const {
        std::vector<std::string> names;
        for (TaxFormHandleIter copies = federal.getFormCopies(kW2); !copies.atEOL(); copies.next())
            names.push_back(std::to_string(copies.getTaxFormHandle().getCopy()) + " " +
                            federal.getFieldAsString(kW2, copies.getTaxFormHandle().getCopy(),
                                                     MVImmutableIdentifier(62)));
        return names;
    }

    TaxDataStoreHandle store;
    TaxReturnHandle federal;
};

TEST_F(FormCopyRequestsTest, DeletingACopyNumbersTheLaterOnesDownAndTellsTheWindows) {
    for (int copy = 1; copy <= 3; ++copy)
        federal.setFieldValue(kW2, MVImmutableIdentifier(62), copy, "Employer " + std::to_string(copy),
                              false);
    const TaxFormHandle second = federal.getTaxForm(kW2, 2);
    CommandReader reader;
    manager().deleteFormCopy(federal, federal.getTaxFormDescriptor(kW2), 2);
    EXPECT_EQ(reader.seen, (std::vector<std::string>{"1174 form 52 copy 2 of return 1", "1201"}));
    EXPECT_EQ(employers(), (std::vector<std::string>{"1 Employer 1", "2 Employer 3"}));
    EXPECT_TRUE(second.isEmpty()) << "a handle of the deleted copy names nothing";
    EXPECT_EQ(ui.recentFormCopiesRemoved, (std::vector<std::string>{"52.2 moved"}));

    // A copy that is not there is refused and nobody is told.
    reader.seen.clear();
    EXPECT_THROW(manager().deleteFormCopy(federal, federal.getTaxFormDescriptor(kW2), 3),
                 Exceptions::MavletException);
    EXPECT_TRUE(reader.seen.empty());
    // -1 of a form with several copies deletes none; of a form with one, that one.
    manager().deleteFormCopy(federal, federal.getTaxFormDescriptor(kW2), -1);
    EXPECT_EQ(federal.getFormCount(kW2), 2);
    manager().deleteFormCopy(federal, federal.getTaxFormDescriptor(kW2), 1);
    manager().deleteFormCopy(federal, federal.getTaxFormDescriptor(kW2), -1);
    EXPECT_EQ(federal.getFormCount(kW2), 0);
    EXPECT_EQ(reader.seen, (std::vector<std::string>{"1174 form 52 copy 1 of return 1", "1201",
                                                     "1174 form 52 copy 1 of return 1", "1201"}));
}

// Schedule SE is kept for each spouse: copy 1 the taxpayer's, copy 2 the
// spouse's. Deleting the taxpayer's copy leaves the spouse's figures where
// they were, and the taxpayer's copy empty; deleting the spouse's copy
// leaves the taxpayer's alone. The recent forms list hears that the
// spouse's copy kept its number.
TEST_F(FormCopyRequestsTest, DeletingOneSpousesCopyOfAFormKeptForEachLeavesTheOthersFigures) {
    const MVImmutableFormIdentifier scheduleSE(4, false);
    const MVImmutableIdentifier farmProfit(10);
    federal.setFieldValue(scheduleSE, farmProfit, 1, "12000", false);
    federal.setFieldValue(scheduleSE, farmProfit, 2, "8000", false);

    manager().deleteFormCopy(federal, federal.getTaxFormDescriptor(scheduleSE), 1);
    EXPECT_EQ(federal.getFormCount(scheduleSE), 2);
    EXPECT_EQ(federal.getFieldAsString(scheduleSE, 1, farmProfit), "");
    EXPECT_EQ(federal.getFieldAsString(scheduleSE, 2, farmProfit), "8,000");

    federal.setFieldValue(scheduleSE, farmProfit, 1, "12000", false);
    manager().deleteFormCopy(federal, federal.getTaxFormDescriptor(scheduleSE), 2);
    EXPECT_EQ(federal.getFormCount(scheduleSE), 1);
    EXPECT_EQ(federal.getFieldAsString(scheduleSE, 1, farmProfit), "12,000");
    manager().deleteFormCopy(federal, federal.getTaxFormDescriptor(scheduleSE), 1);
    EXPECT_EQ(federal.getFormCount(scheduleSE), 0);
    EXPECT_EQ(ui.recentFormCopiesRemoved, (std::vector<std::string>{"4.1 kept", "4.2 moved", "4.1 moved"}));
}

TEST_F(FormCopyRequestsTest, AFieldIsFoundInItsCopyWhichIsMadeWhenMissing) {
    const FormFieldDescHandle employer =
        federal.getTaxFormDescriptor(kW2).getFieldDesc(MVImmutableIdentifier(62));
    EXPECT_EQ(federal.getFormCount(kW2), 0); // a new return holds no W-2
    const FormFieldHandle field = manager().getFormFieldOrCreate(store, employer, 3);
    EXPECT_EQ(federal.getFormCount(kW2), 3);
    EXPECT_EQ(field.getTaxFormHandle().getCopy(), 3);
    EXPECT_EQ(field.getID().getImmutableID(), 62);
    EXPECT_EQ(manager().getFormFieldOrCreate(store, employer, 1),
              federal.getTaxForm(kW2, 1).getFormField(62));
}

TEST_F(FormCopyRequestsTest, AJumpNamesTheFieldAndTheCopy) {
    const FormFieldDescHandle wages =
        federal.getTaxFormDescriptor(kW2).getFieldDesc(MVImmutableIdentifier(10));
    federal.getOrCreateForm(kW2, 1);
    CommandReader reader;
    manager().jumpToFieldCmd(store, wages, 1, false);
    manager().jumpToFieldCmd(store, wages, 2, false); // no copy 2: nothing
    manager().jumpToFieldCmd(store, wages, 2, true);
    federal.setMVInt16Property("ui_prop_form_copy", 2);
    manager().jumpToFieldCmd(store, wages, -1, false);
    federal.setMVInt16Property("ui_prop_form_copy", 40); // beyond the form's copies
    manager().jumpToFieldCmd(store, wages, -1, false);
    EXPECT_EQ(reader.seen, (std::vector<std::string>{"1185 field 52:10 copy 1", "1185 field 52:10 copy 2",
                                                     "1185 field 52:10 copy 2", "1185 field 52:10 copy 1"}));
    EXPECT_EQ(federal.getFormCount(kW2), 2);
}

} // namespace
