#pragma once

#include "toolkit/mvc/MvcController.h"
#include "toolkit/mvc/MvcLayoutMgr.h"

namespace UIMgmt {

class ErrorCheckNavViewport;
class ErrorCheckPresentModel;

// The Error Check window's root controller: the toolbar and list buttons,
// "View the entire form", the new-copy button, the return tabs and the edit,
// forms and help commands of the main menu go to the window's model. The
// ids that close the window never reach it: the window's view takes them.
class ErrorController : public MvcMgmt::MvcController {
public:
    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr&) override {}
    virtual void setPresentationModel(ErrorCheckPresentModel* model) { m_model = model; }
    virtual void setViewport(ErrorCheckNavViewport* viewport) { m_viewport = viewport; }

    MVC_DECLARE_COMMAND_MAP();

private:
    void recalc();
    void openFormView();
    void closeFormView();
    void showCalculator();
    void recalcAll();
    void showMiniWorksheets();
    void hideMiniWorksheets();
    void openHelpCentral();
    void openRapidFind();
    void newFormCopy();
    void printForm();
    void printMessageList();
    void deleteCurrentFormCopy();
    void selectReturn(unsigned id);
    void showRecentForms();
    void cut();
    void copy();
    void paste();
    void addItemizedList();
    void openItemizedList();
    void moveItemizedList();
    void toggleTentative();
    void overrideEntry();
    void jumpToRelated();
    void openHelpMenu(unsigned id);
    void toggleMiniWorksheets();
    void showFormsList();
    void hideMessageList();
    void showMessageList();

    ErrorCheckPresentModel* m_model = nullptr;
    ErrorCheckNavViewport* m_viewport = nullptr;
};

// The buttons of the window's rack (5001 to 5013) go to the model, which
// hands their id back to the window.
class ErrBtnRackController : public MvcMgmt::MvcController {
public:
    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr&) override {}
    virtual void setPresentationModel(ErrorCheckPresentModel* model) { m_model = model; }
    virtual void setViewport(ErrorCheckNavViewport* viewport) { m_viewport = viewport; }

    MVC_DECLARE_COMMAND_MAP();

private:
    void runButtonRackCommand(unsigned id);

    ErrorCheckPresentModel* m_model = nullptr;
    ErrorCheckNavViewport* m_viewport = nullptr;
};

// Lays out the Error Check window: a column at most 800 wide, centred, with
// the corner and caption images, the top toolbar and the form toolbar, the
// return tabs standing on the error container, and the help panel to its
// right.
class ErrorCheckLayoutMgr : public MvcMgmt::MvcLayoutMgr {
public:
    void layoutContainer(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& preferredLayoutSize(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& minimumLayoutSize(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& maximumLayoutSize(MvcMgmt::MvcContainer* container) override;

    void setCopyRowShown(bool shown) { m_copyRowShown = shown; }
    // The window viewport's height at which the summary with its message
    // list shown gives the list its greatest height.
    int heightShowingList(MvcMgmt::MvcContainer* container) const;

private:
    bool m_copyRowShown = false;
};

} // namespace UIMgmt
