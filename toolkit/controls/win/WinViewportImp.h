#pragma once

#include "toolkit/controls/ViewportImp.h"

class CView;
class CWnd;

namespace ControlMgmtImp {

class WinViewportPeer;

// A viewport on Win32: over a window of its own (a WinViewportPeer that the
// control factory made) or over the view of a frame that hosts it. Window
// operations act on the host view when hosted, else on the own window;
// scrolling, hover tracking, the wait cursor, the tab stop and focus cycling
// need the own window and do nothing (or answer zero and false) without it.
// Neither window belongs to this object: their parents destroy them.
class WinViewportImp : public ControlMgmt::ViewportImp {
public:
    // The factory sets the own window next.
    WinViewportImp() = default;
    // Hosted by a frame's view; there is no own window.
    explicit WinViewportImp(CView* host) : m_host(host), m_hosted(true) {}
    // The own window raises no more events for the viewport.
    ~WinViewportImp() override;

    void setVisible(bool visible) override;
    void setBounds(int x, int y, int width, int height) override;
    GraphicsMgmt::Size getClientSize() override;
    void repaint(const GraphicsMgmt::Rect* area) override;
    GraphicsMgmt::Graphics getGraphics() override;
    void requestFocus() override;
    void setHosted() override { m_hosted = true; }
    bool isScrollCompensated() override { return false; }
    void setScrollSize(GraphicsMgmt::Size size) override;
    GraphicsMgmt::Size getScrollSize() override;
    void setVerticalScrollPosition(int y, bool flag) override;
    void setHorizontalScrollPosition(int x, bool flag) override;
    int getVerticalScrollPosition() override;
    int getHorizontalScrollPosition() override;
    void setMouseInside(bool inside) override;
    // 2 the wait cursor, 3 and 4 the hand, else the arrow; made current at
    // once and not remembered.
    void setCursor(int cursorType) override;
    void beginWaitCursor() override;
    void endWaitCursor() override;
    void setTabStop() override;
    // From the focused control to the next tab stop among the window's
    // children.
    bool focusNextControl() override;
    // The focus stays: false.
    bool focusPreviousControl() override;

    virtual CView* getHostWindow() const { return m_host; }
    virtual WinViewportPeer* getWindow() const { return m_window; }
    virtual bool isHosted() const { return m_hosted; }

    void setWindow(WinViewportPeer* window) { m_window = window; }

private:
    // The host view when hosted, else the own window.
    CWnd* target() const;

    WinViewportPeer* m_window = nullptr;
    CView* m_host = nullptr;
    bool m_hosted = false;
};

} // namespace ControlMgmtImp
