#pragma once

#include "shell/ViewportView.h"

namespace UIMgmt {
class MavletPresentationModel;
}

// The main window's one view. It hosts the main viewport and is the door
// through which the main window's paint requests, left clicks, keys, menu
// commands and their states, tool-tip questions and its closing reach the
// toolkit. The viewport and its peer belong to the main model and outlive
// the view.
class NavigationView : public ViewportView {
public:
    NavigationView();

    void setPresentationModel(UIMgmt::MavletPresentationModel* model);
    // Window event 575 for the viewport: the main window is closing.
    void notifyWindowClosing();

protected:
    ControlMgmt::Viewport* createViewport() override;
    // The main model also knows the viewport as the main window's.
    void giveViewportToModel(ControlMgmt::Viewport* viewport) override;
    bool isCommandEnabled(UINT id) override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    // The copy selector's entries go while its window still holds them.
    void OnDestroy() override;

private:
    using ViewportView::setPresentationModel;

    UIMgmt::MavletPresentationModel* m_mainModel = nullptr;
};
