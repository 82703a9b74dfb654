#pragma once

#include "platform/mfc/CView.h"
#include "toolkit/graphics/ColorPaletteImp.h"

class MavletRetail;
class CFrameWnd;

namespace ControlMgmt {
class Viewport;
}
namespace MvcMgmt {
class MvcDispatcher;
class MvcPresentationModel;
} // namespace MvcMgmt

// The one view of a top-level window. It draws nothing of its own: it hosts
// the window's toolkit viewport (over a WinViewportImp peer), paints it
// double-buffered over the area to repaint, passes commands to it, answers
// menu command states from the window's presentation model and turns the
// tool-tip's questions into toolkit mouse events 507 to 509.
//
// Each window's view says which viewport it makes and how its model takes
// it; the creation steps and their order are kept here.
class ViewportView : public CView {
public:
    // The command ids whose menu states the presentation model decides.
    static constexpr UINT FirstModelCommand = 1024;
    static constexpr UINT LastModelCommand = 1283;

    ViewportView();

    virtual void setApplication(MavletRetail* application) { m_application = application; }
    virtual void setFrame(CFrameWnd* frame) { m_frame = frame; }
    virtual void setPresentationModel(MvcMgmt::MvcPresentationModel* model) { m_presentationModel = model; }
    // Null before the view's window is created.
    virtual ControlMgmt::Viewport* getViewport() const { return m_viewport; }

    void OnInitialUpdate() override;
    // The window's own commands first, then the viewport's command handling,
    // then the view's routing, which answers command states.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    // The window's viewport, not yet wired.
    virtual ControlMgmt::Viewport* createViewport() = 0;
    // Settings of the viewport before the model takes it; none by default.
    virtual void configureViewport(ControlMgmt::Viewport*) {}
    // The model takes the viewport: setViewport, then the model's own
    // typed setter in the windows that have one.
    virtual void giveViewportToModel(ControlMgmt::Viewport* viewport);
    // Controls of the window's own, after the model owns the viewport.
    virtual void addWindowControls() {}
    // Commands the window handles itself, before the viewport.
    virtual BOOL onWindowCommand(UINT, int, void*) { return FALSE; }
    // The menu state of a command id the model decides; every id is enabled
    // unless the window's model says otherwise.
    virtual bool isCommandEnabled(UINT) { return true; }
    // The main view's painting: nothing for an empty area to repaint, the
    // viewport laid out before and validated after painting.
    void setLayoutAroundPaint(bool layout) { m_layoutAroundPaint = layout; }
    // Brings the state of a clipboard command up to the field that has the
    // keyboard focus now.
    void refreshClipboardState(UINT id);

    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnDraw(CDC* pDC) override;
    void OnSize(UINT nType, int cx, int cy) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The tool-tip's query (event 507): 1 when the viewport's listener gave
    // a text or asked to draw the tip itself.
    LRESULT onBubbleHelpQuery(LPARAM record);
    // Size (508; the answer packs width and height) and draw (509) of a tip
    // the viewport draws itself, on the tip's lent device context.
    LRESULT onBubbleHelpPaint(int id, WPARAM dc, LPARAM record);

    MvcMgmt::MvcPresentationModel* m_presentationModel = nullptr;
    CFrameWnd* m_frame = nullptr;
    ControlMgmt::Viewport* m_viewport = nullptr;
    MavletRetail* m_application = nullptr;
    GraphicsMgmt::ColorPaletteImpPtr m_palette;
    MvcMgmt::MvcDispatcher* m_dispatcher;

private:
    bool m_layoutAroundPaint = false;
};
