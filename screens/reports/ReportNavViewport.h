#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/mvc/MvcObserver.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/reports/YourEntriesReport.h"
#include "glyphs/tree/FormSyncInfo.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/graphics/DIBitmap.h"
#include "toolkit/mvc/MvcController.h"
#include "toolkit/mvc/MvcLayoutMgr.h"
#include "toolkit/mvc/MvcPresentationModel.h"

namespace ControlMgmt {
class RadioDIBButton;
}

namespace UIMgmt {

class MavletPresentationModel;
class ReportNavViewport;
class ReportViewport;

// The report window's state: the store and the return whose report shows,
// the report's kind, and the main window's model that opens help and links.
class ReportPresentModel : public MvcMgmt::MvcPresentationModel, public MvcMgmt::MvcObserver {
public:
    ReportPresentModel(const DataMgmt::TaxDataStoreHandle& dataStore, MavletPresentationModel* mainModel);
    ~ReportPresentModel() override;

    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr&) override {}

    void setReportId(int reportId) { m_reportId = reportId; }
    int getReportId() const { return m_reportId; }
    // The viewport also hears from the main window's model when its form
    // pane closes (1168), to bring the report back.
    void setNavViewport(ReportNavViewport* viewport);
    ReportNavViewport* getNavViewport() const { return m_navViewport; }
    void setTaxReturn(const DataMgmt::TaxReturnHandle& taxReturn) { m_currentReturn = taxReturn; }
    const DataMgmt::TaxReturnHandle& getTaxReturn() const { return m_currentReturn; }
    DataMgmt::TaxDataStoreHandle& getDataStore() { return m_dataStore; }
    MavletPresentationModel* getMainModel() const { return m_mainModel; }

    void printReport();
    // Help on the report: "Reports", or "Reports#" and the report's title
    // (the rejection report has a key of its own).
    void showReportHelp();
    // Files the rejected return again through the data tier.
    void refile();
    void selectTab(int tabId);

    // The help key of a report title.
    static std::string helpKeyOf(const std::string& title);

private:
    DataMgmt::TaxDataStoreHandle m_dataStore;
    DataMgmt::TaxReturnHandle m_federalReturn;
    DataMgmt::TaxReturnHandle m_currentReturn;
    ReportNavViewport* m_navViewport = nullptr;
    int m_reportId = 0;
    MavletPresentationModel* m_mainModel;
};

// Runs the report window's buttons and tabs on its model. Close is the
// window's own.
class ReportController : public MvcMgmt::MvcController {
public:
    void setPresentationModel(ReportPresentModel* model) { m_model = model; }
    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr&) override {}
    bool onCmdMsg(unsigned id, int code, void* extra) override;

private:
    ReportPresentModel* m_model = nullptr;
};

// The tabs across the top, the title band, the report pane and the row of
// buttons along the bottom, right-aligned.
class ReportLayoutMgr : public MvcMgmt::MvcLayoutMgr {
public:
    void layoutContainer(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& preferredLayoutSize(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& minimumLayoutSize(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& maximumLayoutSize(MvcMgmt::MvcContainer* container) override;
};

// The content of the report window: the report's title, a tab a return for
// the user's entries, the report pane and the Help, Print, Close (and for
// the rejection report Re-file) buttons. It asks the data tier for the
// report as it is built and shows it when the data tier sends it (1237).
class ReportNavViewport : public ControlMgmt::Viewport {
public:
    static constexpr int TabRackKey = 6;
    static constexpr int ReportPaneKey = 6086;
    static constexpr int FirstTabId = 5600;
    static constexpr int TitleBandHeight = 40;
    static constexpr int ButtonBandHeight = 35;

    ReportNavViewport();
    ~ReportNavViewport() override;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void createControllers() override;
    void buildContent() override;
    bool onCommand(unsigned id, int code, void* extra) override;
    void update(MvcMgmt::MvcSubject* subject, const MvcMgmt::MvcMessagePtr& message) override;

    virtual void selectTab(int tabId);
    // False when the entry typed in the report pane was refused.
    bool commitFieldEdit();
    void setTitle(const std::string& title) { m_title = title; }
    const std::string& getTitle() const { return m_title; }
    void printReport();

    ReportViewport* getReportPane() const { return m_reportPane; }
    ControlMgmt::RadioDIBButton* getTabRack() const { return m_tabRack; }
    int getCurrentReturnType() const { return m_currentReturnType; }

private:
    ReportPresentModel* reportModel() const;
    void addButton(int id, const char* bitmap, int width, int height);
    void buildTabs();
    void showReport(const MvcMgmt::MvcMessagePtr& message);
    void followFormSync();

    ReportController* m_controller = nullptr;
    ReportLayoutMgr* m_layout = nullptr;
    ReportViewport* m_reportPane = nullptr;
    std::string m_title;
    ControlMgmt::RadioDIBButton* m_tabRack = nullptr;
    std::vector<short> m_tabIds;
    std::vector<int> m_tabReturnTypes;
    short m_currentTabId = FirstTabId;
    int m_currentReturnType = 1;
    std::map<int, ReportMgmt::YourEntriesReportPtr> m_yourEntriesMap;
    std::map<int, ReportMgmt::YourEntriesReportPtr> m_spouseFormsMap;
    std::map<int, ReportMgmt::YourEntriesReportPtr> m_optionMap;
    GlyphMgmt::FormSyncInfoPtr m_formSync;
    GraphicsMgmt::DIBitmap m_buttonBandBitmap;
    GraphicsMgmt::DIBitmap m_tabBandBitmap;
};

} // namespace UIMgmt
