#pragma once

#include <string>

#include "datatier/model/TaxDataStoreHandle.h"
#include "platform/mfc/CFrameWnd.h"

class CView;
class MavletRetail;
class ViewportView;

namespace MvcMgmt {
class MvcPresentationModel;
}
namespace UIMgmt {
class MavletPresentationModel;
}

// A top-level window other than the main one: a frame whose one view fills
// its client area and hosts the window's viewport. The frame is made by the
// window registry, which then creates its window; it tells the registry
// when it closes and deletes itself once its window is gone, and with it
// its presentation model (and so the viewport and its peer).
class SecondaryFrame : public CFrameWnd {
public:
    // Deletes the presentation model, and the view when its window was
    // never created (a view with a window goes with it).
    ~SecondaryFrame() override;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // The keys the main window's menus show work here too: a command this
    // window takes runs here; one that acts on the entry being typed goes,
    // as a key, to the control being typed in when this window does not
    // take it or has it off; any other goes on to the main window, while
    // the main window takes input.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    ViewportView* getView() const { return m_view; }
    MvcMgmt::MvcPresentationModel* getPresentationModel() const { return m_model; }
    const DataMgmt::TaxDataStoreHandle& getTaxDataStore() const { return m_store; }

protected:
    SecondaryFrame(DataMgmt::TaxDataStoreHandle store, MavletRetail* application,
                   UIMgmt::MavletPresentationModel* mainModel);

    // Called by the window's constructor with its new model and view: the
    // view learns the application, the model and its frame.
    void attach(MvcMgmt::MvcPresentationModel* model, ViewportView* view);

    // The class the window registry registered for this kind of window.
    virtual std::string getRegisteredClassName() const = 0;
    // The view's window name (the view class's own name).
    virtual const char* getViewName() const = 0;
    // Tells the window registry that the window is closing, after any
    // clean-up of the window's own.
    virtual void reportClosing() = 0;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnSize(UINT nType, int cx, int cy) override;
    // Keeps the window at least as large as the viewport's preferred size.
    void OnSizing(UINT fwSide, LPRECT pRect) override;
    void OnClose() override;
    void PostNcDestroy() override;

    ViewportView* m_view = nullptr;
    DataMgmt::TaxDataStoreHandle m_store;
    MavletRetail* m_application;
    UIMgmt::MavletPresentationModel* m_mainModel;
    MvcMgmt::MvcPresentationModel* m_model = nullptr;

private:
    std::string m_className;
    bool m_viewWindowRequested = false;
    // Set while a key's command is handled: the key goes on to the focus.
    bool m_keyLeftToFocus = false;
};

// Creates the view's window over the frame's whole client area, in a class
// with the arrow cursor and the window colour; FALSE when it fails (the view
// object has then gone with its window).
BOOL createViewWindow(CFrameWnd& frame, CView& view, const char* name);
// Moves the view, once it has a window, over the frame's client area.
void fitViewToClient(CFrameWnd& frame, CWnd* view);

// Moves the dragged edge (or both edges of a dragged corner) of a window
// rectangle outward until it is at least minWidth by minHeight.
void enforceMinimumSize(UINT edge, RECT& rect, int minWidth, int minHeight);
