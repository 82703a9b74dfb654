#include <gtest/gtest.h>

#include "MainModelTestSupport.h"
#include "datatier/base/MavletException.h"
#include "datatier/cmd/MainWindowCmds.h"
#include "datatier/import/GleanaryMapper.h"
#include "datatier/import/ImportMapper.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxReturnType.h"
#include "commands/RetailCmds.h"

namespace mainmodeltest {
namespace {

using UIMgmt::MavletPresentationModel;

// An importer whose import succeeds or not as the test says.
class ScriptedImporter : public ImportMgmt::Importer {
public:
    explicit ScriptedImporter(bool succeeds) : m_succeeds(succeeds) {}
    void setFileName(const IOMgmt::FileNamePtr&) override {}
    void setImportListener(const ImportMgmt::ImportListenerPtr&) override {}
    void setImportMapper(const ImportMgmt::ImportMapperPtr&) override {}
    ImportMgmt::ImportMapperPtr getImportMapper() override { return {}; }
    void setATRMapper(const ImportMgmt::ATRMapperPtr&) override {}
    void setGleanaryMapper(const ImportMgmt::GleanaryMapperPtr&) override {}
    ImportMgmt::GleanaryMapperPtr getGleanaryMapper() override { return {}; }
    void setTaxDataStore(DataMgmt::TaxDataStoreHandle) override {}
    DataMgmt::TaxDataStoreHandle getTaxDataStore() override { return {}; }
    bool startImport(MvcMgmt::MvcPresentationModel* context) override {
        m_context = context;
        return m_succeeds;
    }
    bool performImport() override { return m_succeeds; }
    MvcMgmt::MvcPresentationModel* getContext() override { return m_context; }
    UIBridgeMgmt::UserInterface* getUserInterface() override { return nullptr; }
    std::string getErrorText() override { return ""; }
    IOMgmt::FileNamePtr getDefaultDirectory() override { return {}; }

    MvcMgmt::MvcPresentationModel* m_context = nullptr;

private:
    bool m_succeeds;
};

class DataTierRequestsTest : public MainModelTest {
protected:
    static void send(MvcMgmt::MvcMessage* message) {
        DataMgmt::TaxDataMgr::getInstance().send(MvcMgmt::MvcMessagePtr(message));
    }
    void attachViewport() {
        DataMgmt::TaxDataMgrHandle::getInstance().attach(
            viewport.getDataObserver(), MvcMgmt::MvcMessagePtr(new MvcMgmt::MvcMessage(1174)));
    }
    bool viewportFollowsDeletedCopies() {
        viewport.observer.heard.clear();
        DataMgmt::TaxDataMgr::getInstance().send(1174);
        return !viewport.observer.heard.empty();
    }
};

TEST_F(DataTierRequestsTest, TheErrorCheckWindowOwnsTheReturnOnlyOnceItIsOpen) {
    struct Case {
        const char* what;
        bool warn;
        bool userGoesOn;
        bool openFails;
        bool opened;
    };
    const Case cases[] = {
        {"opened without warning", false, false, false, true},
        {"opened after the warning", true, true, false, true},
        {"declined at the warning", true, false, false, false},
        {"failed to open", false, true, true, false},
    };
    for (const Case& c : cases) {
        m_model.reset();
        DataMgmt::TaxDataMgr::freeInstance();
        DataMgmt::TaxDataMgrHandle::getInstance().setUserInterface(&ui);
        MavletPresentationModel& main = model();
        attachViewport();
        ModelListener listener(main, {1248});
        services.calls.clear();
        services.finalCheckAnswer = c.userGoesOn;
        services.failing.clear();
        if (c.openFails)
            services.failing.insert("openErrorCheck");

        if (c.openFails)
            EXPECT_THROW(send(new CmdMgmt::OpenErrorCheckCmd(c.warn, true)), Exceptions::MavletException);
        else
            send(new CmdMgmt::OpenErrorCheckCmd(c.warn, true));

        EXPECT_EQ(services.callsOf("showFinalErrorCheckInfo").size(), c.warn ? 1u : 0u) << c.what;
        EXPECT_EQ(services.callsOf("openErrorCheck").size(), c.userGoesOn || !c.warn ? 1u : 0u) << c.what;
        EXPECT_EQ(viewportFollowsDeletedCopies(), !c.opened) << c.what;
        main.resumeMainWindowUpdates();
        EXPECT_EQ(listener.heard.size(), c.opened ? 1u : 0u) << c.what;
        EXPECT_TRUE(viewportFollowsDeletedCopies()) << c.what;
    }
}

TEST_F(DataTierRequestsTest, AnImportMarksTheReturnByItsOutcome) {
    const Primitives::MVImmutableFormIdentifier taxpayer(92, false);
    const Primitives::MVImmutableIdentifier marker(1007);
    for (bool succeeds : {false, true}) {
        MavletPresentationModel& main = model();
        auto* importer = new ScriptedImporter(succeeds);
        ImportMgmt::ImporterPtr held(importer);
        services.calls.clear();

        send(new CmdMgmt::ImportDataCmd(main.getTaxDataStore(), held));

        EXPECT_EQ(importer->m_context, &main);
        EXPECT_EQ(services.callsOf("closeAllWindows").size(), 1u);
        const DataMgmt::TaxReturnHandle& federal = main.getUSTaxReturn();
        EXPECT_EQ(federal.getMVInt8Property("ui_prop_import_status"), succeeds ? 0 : 1);
        EXPECT_EQ(federal.getFieldAsString(taxpayer, 1, marker), succeeds ? "y" : "") << succeeds;
        EXPECT_EQ(services.callsOf("setAutoSaveSuspended").back(), "setAutoSaveSuspended false");
    }
}

TEST_F(DataTierRequestsTest, PagesOpenReportsAndTheNavigator) {
    MavletPresentationModel& main = model();
    services.reportEntries = true;
    send(new CmdMgmt::RequestInvestmentCmd(main.getTaxDataStore(), 6));
    send(new CmdMgmt::DisplaySpouseFormsReportCmd(main.getTaxDataStore(), 11));
    send(new CmdMgmt::LaunchRWTCmd(42));

    EXPECT_EQ(services.callsOf("openReport"), (std::vector<std::string>{"openReport 6", "openReport 11"}));
    EXPECT_EQ(viewport.callsOf("setNavigatorTopic"), std::vector<std::string>{"setNavigatorTopic 42"});
    EXPECT_EQ(services.callsOf("openTopicNavigator").size(), 1u);
}

TEST_F(DataTierRequestsTest, AReviewOpensTheErrorCheckUnlessTheUserDeclines) {
    for (bool declines : {true, false}) {
        MavletPresentationModel& main = model();
        services.calls.clear();
        services.errorsAnswer = !declines;
        auto* question = new UIRetailCmdMgmt::ProfReviewRunErrorCheckCmd();
        const MvcMgmt::MvcMessagePtr held(question);
        question->execute();

        main.notify(held);

        EXPECT_EQ(services.callsOf("openErrorCheck"),
                  declines ? std::vector<std::string>{} : std::vector<std::string>{"openErrorCheck 0 1"});
        EXPECT_TRUE(services.callsOf("showFinalErrorCheckInfo").empty()) << "a review does not warn";
        EXPECT_EQ(main.getUSTaxReturn().getMVInt8Property("ui_prop_error_check_invoked"), declines ? 0 : 1);
        main.resumeMainWindowUpdates();
    }
}

TEST_F(DataTierRequestsTest, TheMenusErrorCheckWarnsFirst) {
    MavletPresentationModel& main = model();
    main.showErrorCheck(true, false);
    EXPECT_EQ(services.callsOf("showFinalErrorCheckInfo").size(), 1u);
    EXPECT_EQ(services.callsOf("openErrorCheck"), std::vector<std::string>{"openErrorCheck 0 1"});
}

} // namespace
} // namespace mainmodeltest
