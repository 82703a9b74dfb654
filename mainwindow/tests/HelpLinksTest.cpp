#include <gtest/gtest.h>

#include "MainModelTestSupport.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnType.h"

namespace mainmodeltest {
namespace {

class HelpLinksTest : public MainModelTest {
protected:
    // The last hand-over to Help Central or RapidFind; "" when none.
    std::string helpOpened() const {
        for (auto call = services.calls.rbegin(); call != services.calls.rend(); ++call)
            if (call->rfind("openHelpCentral ", 0) == 0 || call->rfind("runRapidFind ", 0) == 0)
                return *call;
        return "";
    }

    DataMgmt::TaxReturnHandle stateReturn() {
        DataMgmt::TaxDataStoreHandle store = model().getTaxDataStore();
        for (DataMgmt::TaxReturnHandleIter returns = store.getTaxReturns(); !returns.atEOL(); returns.next())
            if (returns.getTaxReturnHandle().getType() == 5)
                return returns.getTaxReturnHandle();
        return store.createTaxReturn(5);
    }
};

TEST_F(HelpLinksTest, LinksLeadToTheirHelp) {
    struct Case {
        const char* link;
        bool state;
        const char* opened;
    };
    const Case cases[] = {
        {"javascript:TIDENAVSEARCH", false, "runRapidFind false"},
        {"javascript:TIDENAVHELP", false, "openHelpCentral emptyHelpId:0"},
        {"javascript:somewhere", false, ""},
        {"MV:helpanchor=Dependents", false, ""}, // the prefix test minds case
        {"mv:HelpAnchor=DependentCare", false, "openHelpCentral topic:DependentCare"},
        {"mv:helpfile", false, "openHelpCentral url:mv:helpfile"},
        {"mv:HelpFile=Forms, F1040 Instr.htm", false, "openHelpCentral url:../mm/us/Forms/F1040Instr.htm"},
        {"mv:helpfile=us/faq/Moving.htm", true, "openHelpCentral url:../us/faq/Moving.htm"},
        {"mv:helpfile=Credits,\r\nRenter.htm", true, "openHelpCentral url:../State/ca/Credits/Renter.htm"},
        // A form's help-file link as the glyph engine made it a path (a help-links pane's click).
        {"../us/f1040.htm", false, "openHelpCentral url:../us/f1040.htm"},
        {"../State/ca/f540.htm", true, "openHelpCentral url:../State/ca/f540.htm"},
        // Links that need a page written for them: every other letter of the key.
        {"mv:helpanchor", false, "openHelpCentral faq:u_epnhr"},
        {"see mv:topic,a=b", false, "openHelpCentral faq:u_oi__"},
    };
    for (const Case& c : cases) {
        services.calls.clear();
        model().followHelpLink(c.state ? stateReturn() : model().getCurrentReturn(), c.link);
        EXPECT_EQ(helpOpened(), c.opened) << c.link;
    }
}

TEST_F(HelpLinksTest, HelpPageKeysAreShortAndCannotLeaveTheHelpFolder) {
    const std::string key = model().makeHelpLinkKey("us", "mv:..\\..\\x/../../etc,pass=wd");
    EXPECT_EQ(key, "us_______x_______etc_pass_wd");

    struct Case {
        const char* link;
        std::size_t shortLength;
    };
    for (const Case& c : {Case{"mv:abcd", 4},                                               // "us_abcd"
                          Case{"mv:0123456789012345678901234567890123456789012345678", 25}, // 50 and more
                          Case{"mv:01234567890123456789012345678901234567890123456789012345", 25}}) {
        services.calls.clear();
        model().followHelpLink(model().getCurrentReturn(), c.link);
        const std::string opened = helpOpened();
        ASSERT_EQ(opened.rfind("openHelpCentral faq:", 0), 0u) << opened;
        EXPECT_EQ(opened.size() - std::string("openHelpCentral faq:").size(), c.shortLength) << c.link;
    }
}

TEST_F(HelpLinksTest, TabHelpNamesTheFieldOrTheTopicOfTheTab) {
    UIMgmt::MavletPresentationModel& main = model();
    DataMgmt::TaxReturnHandle federal = main.getCurrentReturn();
    const DataMgmt::FormFieldHandle field =
        federal.getOrCreateForm(Primitives::MVImmutableFormIdentifier(92, false), 1)
            .getFormField(Primitives::MVImmutableIdentifier(1));
    ASSERT_FALSE(field.isEmpty());
    stateReturn();
    federal.setMVInt16Property("ui_prop_last_state_tab_return_type", 5);
    viewport.helpTopicTag = "FilingStatus";

    struct Case {
        short tab;
        bool formPaneWithField;
        const char* key;
    };
    const Case cases[] = {
        {5501, false, "topic:FilingStatus"},          {5502, true, "formfield:92,1"},
        {5503, false, "topic:State#CA#filingstatus"}, {5504, true, "topic:FilingStatus"},
        {5505, false, "topic:FilingStatus"},          {0, false, "emptyHelpId:0"},
    };
    for (const Case& c : cases) {
        services.calls.clear();
        viewport.tabId = c.tab;
        viewport.formPaneShown = c.formPaneWithField;
        viewport.field = c.formPaneWithField ? field : DataMgmt::FormFieldHandle();
        main.openContextHelp();
        EXPECT_EQ(helpOpened(), std::string("openHelpCentral ") + c.key) << c.tab;
    }
    EXPECT_EQ(main.getStateHelpPrefix(federal), "");
}

TEST_F(HelpLinksTest, HelpKeysGoThroughTheDataTiersTranslation) {
    model().openProfessionalReviewHelp();
    EXPECT_EQ(helpOpened(), "openHelpCentral topic:ProfessionalReview");
}

} // namespace
} // namespace mainmodeltest
