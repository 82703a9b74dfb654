#pragma once

// The topic navigator, "Take me to ..." (window 4): a window beside the main
// window listing the interview's topics, from which the user jumps to one.
// It works on the main window, not on a return of its own, and is the one
// secondary window that remembers where it was and how large.

#include "shell/SecondaryFrame.h"
#include "shell/ViewportView.h"

namespace UIBridgeMgmt {
class UIRetailSessionMgrBridgeImp;
}
namespace UIMgmt {
class NavigationViewport;
class TopicNavigatorModel;
} // namespace UIMgmt

class TopicNavigator;

// Close (6057) closes the window.
class TopicNavigatorView : public ViewportView {
public:
    TopicNavigatorView(UIMgmt::NavigationViewport* navigationViewport, UIMgmt::TopicNavigatorModel* model,
                       TopicNavigator* frame);

protected:
    ControlMgmt::Viewport* createViewport() override;
    void giveViewportToModel(ControlMgmt::Viewport* viewport) override;
    BOOL onWindowCommand(UINT id, int code, void* extra) override;

private:
    UIMgmt::NavigationViewport* m_navigationViewport;
    UIMgmt::TopicNavigatorModel* m_model;
    TopicNavigator* m_navigatorFrame;
};

class TopicNavigator : public SecondaryFrame {
public:
    static constexpr int CloseCommand = 6057;

    TopicNavigator(UIMgmt::MavletPresentationModel* mainModel, UIMgmt::NavigationViewport* navigationViewport,
                   UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry);

    UIMgmt::TopicNavigatorModel* getNavigatorModel() const;
    // Closes the window through the window registry's close.
    void requestClose();

protected:
    std::string getRegisteredClassName() const override;
    const char* getViewName() const override { return "TopicNavigatorView"; }
    void reportClosing() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnMove(int x, int y) override;

private:
    // The four navigator keys of the program configuration: the normal
    // rectangle, or all 0 while maximised.
    void saveGeometry();

    UIMgmt::NavigationViewport* m_navigationViewport;
    UIBridgeMgmt::UIRetailSessionMgrBridgeImp& m_registry;
};

// Opens the topic navigator of the main window, or brings the open one
// back.
void openTopicNavigatorWindow(UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry, MavletRetail* application);
