#pragma once

#include <string>

#include "core/mvc/MvcObserver.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/reports/ParagraphReports.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/graphics/DIBitmap.h"
#include "toolkit/mvc/MvcController.h"
#include "toolkit/mvc/MvcLayoutMgr.h"
#include "toolkit/mvc/MvcPresentationModel.h"

namespace UIMgmt {

class MavletPresentationModel;
class ReportViewport;
class TaxSummaryNavViewport;

// The tax summary window's state: the store whose returns it sums up and
// the main window's model, which opens its help.
class TaxSummaryPresentModel : public MvcMgmt::MvcPresentationModel, public MvcMgmt::MvcObserver {
public:
    TaxSummaryPresentModel(const DataMgmt::TaxDataStoreHandle& dataStore, MavletPresentationModel* mainModel);
    ~TaxSummaryPresentModel() override;

    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr&) override {}

    void setNavViewport(TaxSummaryNavViewport* viewport) { m_navViewport = viewport; }
    TaxSummaryNavViewport* getNavViewport() const { return m_navViewport; }
    const DataMgmt::TaxDataStoreHandle& getDataStore() const { return m_dataStore; }
    MavletPresentationModel* getMainModel() const { return m_mainModel; }
    // Help on the summary ("QuickTaxSummary").
    void showHelp();

private:
    DataMgmt::TaxDataStoreHandle m_dataStore;
    DataMgmt::TaxReturnHandle m_federalReturn;
    DataMgmt::TaxReturnHandle m_currentReturn;
    TaxSummaryNavViewport* m_navViewport = nullptr;
    MavletPresentationModel* m_mainModel;
};

// The Help button of the summary; Close is the window's own.
class TaxSummaryController : public MvcMgmt::MvcController {
public:
    void setPresentationModel(TaxSummaryPresentModel* model) { m_model = model; }
    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr&) override {}
    bool onCmdMsg(unsigned id, int code, void* extra) override;

private:
    TaxSummaryPresentModel* m_model = nullptr;
};

// The title band, the federal pane, the state pane below it when there is
// one, and the Help and Close buttons in the bottom band.
class TaxSummaryLayoutMgr : public MvcMgmt::MvcLayoutMgr {
public:
    void layoutContainer(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& preferredLayoutSize(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& minimumLayoutSize(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& maximumLayoutSize(MvcMgmt::MvcContainer* container) override;
};

// The content of the tax summary window. It shows the data tier's summary
// of the federal return, and of the state returns once the store holds
// more than one, and builds both again after every recalculation (1201).
class TaxSummaryNavViewport : public ControlMgmt::Viewport {
public:
    static constexpr int FederalPaneKey = 6086;
    static constexpr int StatePaneKey = 6087;
    static constexpr int HelpButton = 6019;
    static constexpr int CloseButton = 6024;
    static constexpr int BottomBandHeight = 35;

    TaxSummaryNavViewport();
    ~TaxSummaryNavViewport() override;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void createControllers() override;
    void buildContent() override;
    bool onCommand(unsigned id, int code, void* extra) override;
    void update(MvcMgmt::MvcSubject* subject, const MvcMgmt::MvcMessagePtr& message) override;

    static bool hasSeveralReturns(const DataMgmt::TaxDataStoreHandle& store);
    void setTitle(const std::string& title) { m_title = title; }
    const std::string& getTitle() const { return m_title; }
    // The height of the title band: 50 at first, then set by each summary.
    static int getTitleBandHeight();

    ReportViewport* getFederalPane() const { return m_federalPane; }
    ReportViewport* getStatePane() const { return m_statePane; }

private:
    TaxSummaryPresentModel* summaryModel() const;
    ReportViewport* addPane(int key);
    void addButton(int id, const char* bitmap, int width, int height);
    // Fetches the summaries and shows them; afterRecalc also adds the state
    // pane once the store holds a second return.
    void fetchSummaries(bool afterRecalc);

    TaxSummaryController* m_controller = nullptr;
    TaxSummaryLayoutMgr* m_layoutManager = nullptr;
    ReportViewport* m_federalPane = nullptr;
    ReportViewport* m_statePane = nullptr;
    ReportMgmt::TaxSummaryReportIter m_reports;
    std::string m_title;
    GraphicsMgmt::DIBitmap m_titleBand;
    GraphicsMgmt::DIBitmap m_bottomBand;
};

} // namespace UIMgmt
