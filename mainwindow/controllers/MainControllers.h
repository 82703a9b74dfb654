#pragma once

#include "datatier/base/Primitives.h"
#include "toolkit/mvc/MvcController.h"

namespace MvcMgmt {
class MvcViewport;
}

namespace UIMgmt {

class MavletPresentationModel;

// A controller of the main window or of a pane in it: its handlers call the
// main presentation model; it knows the viewport that owns it.
class MainController : public MvcMgmt::MvcController {
public:
    void setPresentationModel(MavletPresentationModel* model) { m_model = model; }
    MavletPresentationModel* getPresentationModel() const { return m_model; }
    void setViewport(MvcMgmt::MvcViewport* viewport) { m_viewport = viewport; }
    MvcMgmt::MvcViewport* getViewport() const { return m_viewport; }
    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr&) override {}

protected:
    // The model; throws MavletException when none was given.
    MavletPresentationModel& model() const;

private:
    MavletPresentationModel* m_model = nullptr;
    MvcMgmt::MvcViewport* m_viewport = nullptr;
};

// The main window's root controller: the tabs recalculate and show their
// root topic, the step buttons latch their step. Other ids go on to its
// children (the command controller, then the button-rack controller).
class TabController : public MainController {
public:
    MVC_DECLARE_COMMAND_MAP();

private:
    void onTab(unsigned id);
    void onStepButton(unsigned id);
};

// The main button rack (5001-5013): each press becomes a BtnRackCmd.
class BtnRackController : public MainController {
public:
    MVC_DECLARE_COMMAND_MAP();

    void onButton(unsigned id);
};

// The task buttons of a multi-instance interview page (5050-5055).
class TaskBtnRackController : public MainController {
public:
    MVC_DECLARE_COMMAND_MAP();

private:
    void onTaskButton(unsigned id);
};

// Every menu command, accelerator and button of the main window that the
// tabs and button racks do not take: one small handler per id or range,
// calling one operation of the main model or of the data tier.
class CommandController : public MainController {
public:
    MVC_DECLARE_COMMAND_MAP();

    // The fixed addresses of the web-link items 1029-1035 ("" for an id
    // without one).
    static const char* webLinkAddress(unsigned id);

private:
    void onRecentReturn(unsigned id);
    void onWebLink(unsigned id);
    void onHelp(unsigned id);
    void onDoYouNeed1040();
    void onOpenForm59();
    void onAbout();
    void onAddItemizedList();
    void onAutoSave();
    void onBackup();
    void onCalculator();
    void onCopy();
    void onCut();
    void onDeleteForm();
    void onOverride();
    void onExit();
    void onProxySettings();
    void onToggleMiniWorksheets();
    void onImportFinancialData();
    void onJumpToRelated();
    void onLoadLastYear();
    void onToggleTentative();
    void onMemoPad();
    void onMoveItemizedList();
    void onNewReturn();
    void onOpenReturn();
    void onOpenForms();
    void onOpenItemizedList();
    void onPasswordProtect();
    void onPaste();
    void onPrint();
    void onPrintSetup();
    void onRecalculate();
    void onReport(unsigned id);
    void onTaxSummary();
    void onMoneyTaxSummary();
    void onSaveAs();
    void onSave();
    void onShoebox();
    void onUpdate();
    void onErrorCheck();
    void onSearch();
    void onAutoSaveSettings();
    void onFilingOptions();
    void onReviewHelp();
    void onReview();
    void onReviewMessageBoard();
    void onEFileStatus();
    void onSaveAsPDF();
    void onContextHelp();
    void onAskATaxAdvisor();
    void onNavigator();
    void onRecalculateAll();
    void onPrintForm();
    void onRecentForms();
    void onCloseForm();
    void onShowMiniWorksheets();
    void onHideMiniWorksheets();
    void onViewForm();
    void onShowInterviewForm();
    void onHideInterviewForm();
    void onNewCopy();
    void openFormOfReturn(const Primitives::MVImmutableFormIdentifier& formId);
};

} // namespace UIMgmt
