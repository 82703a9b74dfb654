#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DataTierTest.h"
#include "core/mvc/MvcObserver.h"
#include "datatier/callbacks/UserInterface.h"
#include "datatier/cmd/EditCmd.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgrHandle.h"

namespace {

using namespace DataMgmt;
using CmdMgmt::EditCmd;
using CmdMgmt::EditFieldPropertiesCmd;
using MvcMgmt::MvcMessage;
using MvcMgmt::MvcMessagePtr;
using Primitives::MVImmutableFormIdentifier;

const MVImmutableFormIdentifier kTaxpayer(92, false);

MvcMessagePtr message(short id) {
    return MvcMessagePtr(new MvcMessage(id));
}

// What an observer saw: the id, and for the data tier's command messages
// their getters as they read when the message arrived.
struct Seen {
    std::string who;
    short id;
    int status;
    std::string field;
    std::string oldValue;
};

class RecordingObserver : public MvcMgmt::MvcObserver {
public:
    RecordingObserver(std::string name, std::vector<Seen>& log) : m_name(std::move(name)), m_log(log) {}

    void attach(short id) { TaxDataMgrHandle::getInstance().attach(this, message(id)); }
    void detach(short id) { TaxDataMgrHandle::getInstance().detach(this, message(id)); }

    void update(MvcMgmt::MvcSubject* subject, const MvcMessagePtr& message) override {
        EXPECT_NE(subject, nullptr);
        Seen seen{m_name, message->getId(), -1, "", ""};
        if (auto* edit = dynamic_cast<EditCmd*>(message.get())) {
            seen.status = edit->getEditStatus();
            seen.field = *edit->getFormFieldHandle().getData(true);
            seen.oldValue = edit->getOldValue();
        } else if (auto* properties = dynamic_cast<EditFieldPropertiesCmd*>(message.get())) {
            seen.status = properties->getCompletionStatus();
            seen.field = *properties->getFormFieldHandle().getData(true);
        }
        m_log.push_back(seen);
        if (onUpdate)
            onUpdate();
    }

    std::function<void()> onUpdate;

private:
    std::string m_name;
    std::vector<Seen>& m_log;
};

// Answers the data tier's questions as a script says and records the messages shown.
class ScriptedUserInterface : public UIBridgeMgmt::UserInterface {
public:
    void displayMessage(const std::string& text, unsigned char type, unsigned char, unsigned char& answer,
                        int, const std::string&) override {
        shown.push_back(text);
        EXPECT_EQ(type, 3);
        answer = 1;
    }

    bool editField(unsigned firstPage, TaxDataStoreHandle&, FormFieldHandle& field, bool* hasNewValue,
                   std::string& newValue, bool* markedTentative, bool* hasItemizedList,
                   std::vector<UIBridgeMgmt::ItemizedListItem>* items, std::string* listTitle,
                   bool* listCarried) override {
        pages.push_back(firstPage);
        EXPECT_FALSE(field.isEmpty());
        if (!confirm)
            return false;
        *hasNewValue = !answerValue.empty();
        newValue = answerValue;
        *markedTentative = answerTentative;
        *hasItemizedList = !answerItems.empty();
        *items = answerItems;
        *listTitle = "Gifts";
        *listCarried = answerCarried;
        return true;
    }

    std::vector<std::string> shown;
    std::vector<unsigned> pages;
    bool confirm = true;
    std::string answerValue;
    bool answerTentative = false;
    std::vector<UIBridgeMgmt::ItemizedListItem> answerItems;
    bool answerCarried = false;
};

class TaxDataMgrTest : public datatiertest::ModelTest {
protected:
    TaxDataMgrTest() : store(TaxDataStorePtr(new TaxDataStore(datatiertest::sampleCatalog()))) {
        TaxReturnHandle federal = store.createTaxReturn(kFederalReturn);
        form = federal.getTaxForm(kTaxpayer, 1);
        manager().setUserInterface(&ui);
    }

    static TaxDataMgrHandle& manager() { return TaxDataMgrHandle::getInstance(); }
    FormFieldHandle field(int id) const { return form.getFormField(id); }

    TaxDataStoreHandle store;
    TaxFormHandle form;
    ScriptedUserInterface ui;
    std::vector<Seen> log;
};

TEST_F(TaxDataMgrTest, AnEditReachesTheObserverBeforeTheCallReturns) {
    RecordingObserver editor("editor", log);
    editor.attach(1169);
    editor.attach(1201);
    manager().editFormField(field(1), "Pat");
    manager().editFormField(field(1), "Pat");       // the same value: still 1169, no recalculation
    manager().editFormField(field(7), "123456789"); // stored in its canonical form

    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0].id, 1169);
    EXPECT_EQ(log[0].status, EditCmd::kAccepted);
    EXPECT_EQ(log[0].field, "Pat"); // the message's field reads the new value
    EXPECT_EQ(log[0].oldValue, "");
    EXPECT_EQ(log[1].id, 1201);
    EXPECT_EQ(log[2].id, 1169);
    EXPECT_EQ(log[2].oldValue, "Pat");
    EXPECT_EQ(log[3].field, "123-45-6789");
    EXPECT_EQ(log[4].id, 1201);
    EXPECT_FALSE(store.isCalcNeeded());
    EXPECT_TRUE(store.isSaveNeeded());
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(TaxDataMgrTest, ARefusedValueLeavesTheOldOneAndSaysWhy) {
    RecordingObserver editor("editor", log);
    editor.attach(1169);
    editor.attach(1201);
    manager().editFormField(field(7), "123-45-6789");
    log.clear();

    struct Case {
        int field;
        const char* text;
        int status;
        const char* reason; // null: nothing shown
    } cases[] = {
        {7, "000-12-3456", EditCmd::kRefused, "Blank or invalid SSN"},
        {31, "maybe", EditCmd::kRefused, "Please check the box or leave it empty."},
        {30, "7", EditCmd::kRefused, "Please choose one of the entries of the list."},
        {100, "5000", EditCmd::kNotAccepted, nullptr}, // calculated
        {1007, "y", EditCmd::kNotAccepted, nullptr},   // no entry
    };
    for (const Case& c : cases) {
        const std::string before = *field(c.field).getData(true);
        log.clear();
        ui.shown.clear();
        manager().editFormField(field(c.field), c.text);
        ASSERT_EQ(log.size(), 1u) << c.text; // no 1201: nothing changed
        EXPECT_EQ(log[0].status, c.status) << c.text;
        EXPECT_EQ(log[0].field, before) << c.text;
        EXPECT_EQ(*field(c.field).getData(true), before) << c.text;
        if (c.reason == nullptr)
            EXPECT_TRUE(ui.shown.empty()) << c.text;
        else
            EXPECT_EQ(ui.shown, std::vector<std::string>{c.reason}) << c.text;
    }

    // Clearing is always allowed; a check box written as a blank reads back empty.
    log.clear();
    manager().editFormField(field(31), "X");
    manager().editFormField(field(31), " ");
    EXPECT_EQ(*field(31).getData(true), "");
    manager().editFormField(field(7), "");
    EXPECT_EQ(*field(7).getData(true), "");
}

TEST_F(TaxDataMgrTest, OnlyAttachedObserversOfTheIdAreTold) {
    RecordingObserver first("first", log), second("second", log), other("other", log);
    first.attach(1169);
    first.attach(1169); // once per observer and id
    second.attach(1169);
    other.attach(1175);
    second.detach(1169);
    other.detach(1169); // not attached for 1169: ignored

    manager().editFormField(field(1), "Pat");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].who, "first");

    first.detach(1169);
    log.clear();
    manager().editFormField(field(1), "Lee");
    EXPECT_TRUE(log.empty());
}

TEST_F(TaxDataMgrTest, ObserversMayAttachDetachAndEditFromInsideUpdate) {
    RecordingObserver a("a", log), b("b", log), c("c", log), late("late", log);
    a.attach(1169);
    b.attach(1169);
    c.attach(1169);
    // a detaches b, which was not yet told; it attaches another, which is
    // told only from the next message on.
    a.onUpdate = [&] {
        b.detach(1169);
        late.attach(1169);
        a.onUpdate = nullptr;
    };
    manager().editFormField(field(1), "Pat");
    std::string order;
    for (const Seen& seen : log)
        order += seen.who + " ";
    EXPECT_EQ(order, "a c ");

    // An edit made from inside update is delivered at once, nested.
    log.clear();
    bool nested = false;
    c.onUpdate = [&] {
        if (nested)
            return;
        nested = true;
        manager().editFormField(field(7), "123-45-6789");
    };
    c.detach(1169);
    c.attach(1169);
    a.detach(1169);
    manager().editFormField(field(1), "Lee");
    order.clear();
    for (const Seen& seen : log)
        order += seen.who + ":" + seen.field + " ";
    EXPECT_EQ(order, "late:Lee c:Lee late:123-45-6789 c:123-45-6789 ");
}

TEST_F(TaxDataMgrTest, FieldPropertiesAreEditedThroughTheUserInterface) {
    RecordingObserver editor("editor", log);
    editor.attach(1175);
    editor.attach(1201);

    // Cancelled: status 1, nothing changes.
    ui.confirm = false;
    manager().editFieldProperties(Utils::kEditFieldProperties_Override, field(100));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].id, 1175);
    EXPECT_EQ(log[0].status, 1);
    EXPECT_FALSE(field(100).isOverridden());

    // An override of a calculated field.
    ui.confirm = true;
    ui.answerValue = "45,000";
    log.clear();
    manager().editFieldProperties(Utils::kEditFieldProperties_Override, field(100));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].status, 0);
    EXPECT_EQ(log[0].field, "45000");
    EXPECT_EQ(log[1].id, 1201);
    EXPECT_TRUE(field(100).isOverridden());

    // A carried itemized list gives the field its total, even when the
    // dialog hands back no value of its own.
    ui.answerValue.clear();
    ui.answerTentative = true;
    ui.answerItems = {{"Church", 12050}, {"Library", 2049}};
    ui.answerCarried = true;
    log.clear();
    manager().editFieldProperties(Utils::kEditFieldProperties_ItemizedList, field(541));
    EXPECT_EQ(ui.pages, (std::vector<unsigned>{0, 0, 1}));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].field, "141"); // $140.99 in whole dollars
    const FormFieldHandle refund = field(541);
    EXPECT_TRUE(refund.isItemized());
    EXPECT_TRUE(refund.isTentative());
    EXPECT_TRUE(refund.getItemizedListCarriedToForm());
    EXPECT_EQ(refund.getItemizedListTitle(), "Gifts");
    ASSERT_EQ(refund.getItemizedList().size(), 2u);
    EXPECT_EQ(refund.getItemizedList()[1].getTitle(), "Library");
    EXPECT_EQ(refund.getItemizedList()[1].getValue(), 2049);

    // Without a user interface the edit counts as cancelled.
    manager().setUserInterface(nullptr);
    log.clear();
    manager().editFieldProperties(Utils::kEditFieldProperties_Override, field(1));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].status, 1);
}

TEST_F(TaxDataMgrTest, TheUserInterfaceIsTheOneInstalled) {
    EXPECT_EQ(manager().getUserInterface(), &ui);
    ui.setCurrentForm(kTaxpayer);
    ui.setCurrentFormCopy(2);
    ui.setCurrentField(7);
    EXPECT_EQ(manager().getUserInterface()->getCurrentForm(), kTaxpayer);
    EXPECT_EQ(manager().getUserInterface()->getCurrentFormCopy(), 2);
    EXPECT_EQ(manager().getUserInterface()->getCurrentField().getImmutableID(), 7);
    TaxDataMgrHandle::freeInstance();
    EXPECT_EQ(manager().getUserInterface(), nullptr);
}

} // namespace
