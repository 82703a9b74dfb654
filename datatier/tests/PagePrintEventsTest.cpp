#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "DataTierTest.h"
#include "datatier/callbacks/UserInterface.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/model/PagePrintEvents.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/persistence/PersistanceBridge.h"

// The Print and Mail page's "Print a Copy for My Records": the copy for
// one's records, with the parts the Print dialog's records choice ticks.

// A namespace of its own: the folder's tests are compiled several to a unit.
namespace pageprinteventstest {

using namespace DataMgmt;

// Says the printer is ready, and writes down what it is asked to print.
class PrintingUserInterface : public UIBridgeMgmt::UserInterface {
public:
    std::vector<std::string> listPrintItems(TaxReturnHandle&, int flags) override {
        return {"the parts of " + std::to_string(flags)};
    }
    bool confirmPrintItems(const std::vector<std::string>& items) override {
        confirmed.push_back(items);
        return true;
    }
    std::uint16_t countPagesToPrint(TaxReturnHandle&, int flags) override {
        counted.push_back(flags);
        return pages;
    }
    int printWithOptions(TaxReturnHandle& taxReturn, int flags) override {
        EXPECT_EQ(taxReturn.getType(), kFederalReturn);
        printed.push_back(flags);
        return 0;
    }
    void displayMessage(const std::string& text, unsigned char, unsigned char, unsigned char& answer, int,
                        const std::string&) override {
        shown.push_back(text);
        answer = 1;
    }
    bool editField(unsigned, TaxDataStoreHandle&, FormFieldHandle&, bool*, std::string&, bool*, bool*,
                   std::vector<UIBridgeMgmt::ItemizedListItem>*, std::string*, bool*) override {
        return false;
    }

    std::uint16_t pages = 4;
    std::vector<int> counted, printed;
    std::vector<std::string> shown;
    std::vector<std::vector<std::string>> confirmed;
};

class PagePrintEventsTest : public datatiertest::InstalledTest {
protected:
    void SetUp() override {
        InstalledTest::SetUp();
        MavletConfiguration::initInstance(
            PersistanceMgmt::PersistanceMgr::getInstance().getPersistanceBridge());
        TaxDataMgr::getInstance().setUserInterface(&ui);
        store = TaxDataStoreHandle(TaxDataStorePtr(new TaxDataStore(TaxDataMgr::getInstance().getCatalog())));
        store.createTaxReturn(kFederalReturn);
    }

    TaxDataStoreHandle store;
    PrintingUserInterface ui;
};

// The flag word: 0x1 the filing instructions, 0x4 the extra copy of the
// forms (those filed and those held but not filed, the state's too), 0x8
// the supporting forms. None ticked still prints the forms.
TEST_F(PagePrintEventsTest, TheCopyForOnesRecordsPrintsThePartsTheDialogTicks) {
    struct Case {
        bool instructions, forms, supporting;
        int flags;
    } cases[] = {
        {true, true, true, 0x1 | 0x4 | 0x8}, {false, true, true, 0x4 | 0x8}, {true, false, true, 0x1 | 0x8},
        {true, true, false, 0x1 | 0x4},      {false, false, false, 0x4},
    };
    for (const Case& c : cases) {
        MavletConfiguration& configuration = MavletConfiguration::getInstance();
        configuration.setBooleanProperty("ui_prop_print_cover_page", c.instructions);
        configuration.setBooleanProperty("ui_prop_print_forms_for_irs", c.forms);
        configuration.setBooleanProperty("ui_prop_print_supporting_forms", c.supporting);
        ui.printed.clear();
        EXPECT_TRUE(runPagePrintEvent(store, kPageEvent_PrintRecordsCopy, 0, 0));
        EXPECT_EQ(ui.printed, std::vector<int>{c.flags}) << c.instructions << c.forms << c.supporting;
        // The printer question names what prints.
        EXPECT_EQ(ui.confirmed.back(), std::vector<std::string>{"the parts of " + std::to_string(c.flags)});
    }
    EXPECT_TRUE(ui.shown.empty());

    // A return with no form to print says so and prints nothing.
    ui.pages = 0;
    ui.printed.clear();
    EXPECT_TRUE(runPagePrintEvent(store, kPageEvent_PrintRecordsCopy, 0, 0));
    EXPECT_TRUE(ui.printed.empty());
    EXPECT_EQ(ui.shown, std::vector<std::string>{"Your return has no forms to print yet."});
    EXPECT_EQ(ui.counted.back(), 0x4 | 0x8);
}

// "Print Form 1040 Only" and a page's "Print This W-2" name the form in
// the printer question, and the copy where the return holds more than one.
TEST_F(PagePrintEventsTest, ThePrinterQuestionNamesTheFormAPageButtonPrints) {
    TaxReturnHandle federal = store.getTaxReturn(kFederalReturn);
    const Primitives::MVImmutableFormIdentifier w2(52, false);
    federal.getOrCreateForm(w2, 1);
    struct Case {
        int event, form, copy, copies;
        std::string named;
    } cases[] = {
        {kPageEvent_PrintForm1040, 0, 0, 1, "Form 1040"},
        {kPageEvent_PrintThisForm, 52, 1, 1, "W-2"},
        {kPageEvent_PrintThisForm, 52, 2, 2, "W-2 (copy 2)"},
    };
    for (const Case& c : cases) {
        if (c.copies == 2)
            federal.getOrCreateForm(w2, 2);
        ui.confirmed.clear();
        EXPECT_TRUE(runPagePrintEvent(store, c.event, c.form, c.copy));
        EXPECT_EQ(ui.confirmed, std::vector<std::vector<std::string>>{{c.named}}) << c.named;
    }
}

} // namespace pageprinteventstest
