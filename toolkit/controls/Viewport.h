#pragma once

#include <vector>

#include "toolkit/graphics/Rect.h"
#include "toolkit/mvc/MvcViewport.h"

namespace GraphicsMgmt {
class Graphics;
}

namespace ControlMgmt {

class ViewportImp;

// The areas of a viewport's drawing that make its printed pages, in order.
using PageRectList = std::vector<GraphicsMgmt::Rect>;

// A container with a window of its own: every screen pane, dialog box,
// wizard and wizard page. The window comes from the platform: createPeer
// has the control factory make one inside the parent viewport's window, or
// a frame's view hosts the viewport and hands it an implementation through
// setImp. Nothing here works before one of the two has happened.
class Viewport : public MvcMgmt::MvcViewport {
public:
    Viewport();
    // Deletes the implementation; the windows belong to the platform.
    ~Viewport() override;

    using MvcMgmt::MvcComponent::setBounds;

    void setVisible(bool visible) override;
    // Bounds, layout of the container, the window, then onBoundsChanged.
    void setBounds(int x, int y, int width, int height) override;
    void repaint(const GraphicsMgmt::Rect* area) override;

    // The page rectangles for a printable page of this size; the base has
    // none.
    virtual PageRectList* paginate(GraphicsMgmt::Graphics& graphics, GraphicsMgmt::Size pageSize);
    // Paints one page on the printer (the origin stands at the page's
    // top-left corner); the base prints nothing.
    virtual void printPage(GraphicsMgmt::Graphics& graphics, GraphicsMgmt::Rect page);
    // Drops the current implementation and, unless noPeer, has the control
    // factory make the window inside the parent's and build the content.
    virtual void createPeer(Viewport* parent, bool noPeer);
    // Takes ownership, deleting the earlier implementation.
    virtual void setImp(ViewportImp* imp);
    virtual GraphicsMgmt::Graphics getGraphics();
    virtual void requestFocus();
    virtual void setHosted();
    virtual bool isScrollCompensated();
    virtual void setScrollSize(GraphicsMgmt::Size size);
    virtual GraphicsMgmt::Size getScrollSize();
    // Every caller passes true as the flag; the Win32 window ignores it.
    virtual void setVerticalScrollPosition(int y, bool flag);
    virtual void setHorizontalScrollPosition(int x, bool flag);
    virtual int getVerticalScrollPosition();
    virtual int getHorizontalScrollPosition();
    virtual void setMouseInside(bool inside);
    virtual void setCursor(int cursorType);
    virtual void beginWaitCursor();
    virtual void endWaitCursor();
    virtual void setTabStop();
    virtual Viewport* getParentViewport() const { return m_parentViewport; }
    // Called at the end of setBounds with the new bounds.
    virtual void onBoundsChanged(GraphicsMgmt::Rect bounds);

    GraphicsMgmt::Size getClientSize();
    bool focusNextControl();
    bool focusPreviousControl();
    // Pulls a child's right and bottom edges in to the viewport's size when
    // they reach beyond it.
    void fitChild(MvcMgmt::MvcComponent* child);

    ViewportImp* getImp() const { return m_imp; }

private:
    PageRectList m_pageList;
    ViewportImp* m_imp = nullptr;
    Viewport* m_parentViewport = nullptr;
};

} // namespace ControlMgmt
