#pragma once

namespace GraphicsMgmt {
class Graphics;
class Rect;
class Size;
} // namespace GraphicsMgmt

namespace ControlMgmt {

// The platform side of a viewport: its window, or the view that hosts it.
// Operations that scroll, track the mouse, cycle the focus or change the
// tab stop act on a window of the viewport's own.
class ViewportImp {
public:
    ViewportImp() = default;
    ViewportImp(const ViewportImp&) = delete;
    ViewportImp& operator=(const ViewportImp&) = delete;
    virtual ~ViewportImp() = default;

    virtual void setVisible(bool visible) = 0;
    virtual void setBounds(int x, int y, int width, int height) = 0;
    virtual GraphicsMgmt::Size getClientSize() = 0;
    // Null repaints all of it.
    virtual void repaint(const GraphicsMgmt::Rect* area) = 0;
    virtual GraphicsMgmt::Graphics getGraphics() = 0;
    virtual void requestFocus() = 0;
    // There is no way back.
    virtual void setHosted() = 0;
    // False when child positions are in window coordinates and callers
    // subtract the scroll position themselves.
    virtual bool isScrollCompensated() = 0;
    virtual void setScrollSize(GraphicsMgmt::Size size) = 0;
    virtual GraphicsMgmt::Size getScrollSize() = 0;
    virtual void setVerticalScrollPosition(int y, bool flag) = 0;
    virtual void setHorizontalScrollPosition(int x, bool flag) = 0;
    virtual int getVerticalScrollPosition() = 0;
    virtual int getHorizontalScrollPosition() = 0;
    // While set, mouse moves neither start leave tracking nor repaint.
    virtual void setMouseInside(bool inside);
    // 2 the wait cursor, 3 the hand, anything else the arrow (see the
    // implementations for 4).
    virtual void setCursor(int cursorType) = 0;
    virtual void beginWaitCursor() = 0;
    virtual void endWaitCursor() = 0;
    virtual void setTabStop() = 0;
    // True when the focus moved.
    virtual bool focusNextControl() = 0;
    virtual bool focusPreviousControl() = 0;
};

} // namespace ControlMgmt
