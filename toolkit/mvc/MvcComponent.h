#pragma once

#include <cstdint>
#include <memory>

#include "core/smartpointers/CountedPtr.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/Rect.h"

namespace GraphicsMgmt {
class DIBitmap;
class Graphics;
} // namespace GraphicsMgmt

namespace MvcMgmt {

class MvcBrowserListener;
class MvcComponentPtr;
class MvcContainer;
class MvcDialogListener;
class MvcFocusListener;
class MvcItemListener;
class MvcKeyListener;
class MvcMouseListener;
class MvcMultiMediaListener;
class MvcPaintListener;
class MvcTimerListener;
class MvcWindowListener;

// The base of every visual object: bounds and size hints, two colours,
// visibility and enabling, the key its container holds it under, its
// container, and one listener per kind of event.
//
// The order of the virtual operations is part of the class: subclasses
// override by slot. Several slots share a name (contains, setSize,
// setLocation, setSavedBounds, the size setters, setBounds with its
// non-virtual Rect form); a subclass that overrides one of them brings the
// others back with a using-declaration.
class MvcComponent {
public:
    MvcComponent() = default;
    MvcComponent(const MvcComponent&) = delete;
    MvcComponent& operator=(const MvcComponent&) = delete;
    virtual ~MvcComponent() = default;

    virtual int getLayoutWord1() const { return m_layoutWord1; }
    virtual int getLayoutWord2() const { return m_layoutWord2; }
    virtual void setLayoutWord1(int value) { m_layoutWord1 = value; }
    virtual void setLayoutWord2(int value) { m_layoutWord2 = value; }
    virtual void paint(GraphicsMgmt::Graphics& graphics) = 0;
    virtual void validate() {}
    virtual void setVisible(bool visible) { m_visible = visible; }
    virtual bool isVisible() const { return m_visible; }
    virtual GraphicsMgmt::Size getSize() const { return m_bounds.getSize(); }
    virtual bool contains(const GraphicsMgmt::Point& point) const { return contains(point.x, point.y); }
    virtual bool contains(int x, int y) const;
    virtual GraphicsMgmt::Rect getBounds() const { return m_bounds; }
    virtual GraphicsMgmt::Rect getSavedBounds() const { return m_savedBounds; }
    // A leaf never reports itself: the answer is always a null pointer. The
    // reference stays valid until the next hit test.
    virtual const MvcComponentPtr& getComponentAt(int x, int y);
    virtual void setClientData(std::uintptr_t word) { m_clientData = word; }
    virtual std::uintptr_t getClientData() const { return m_clientData; }
    virtual GraphicsMgmt::Color getBackground() const { return m_background; }
    // The bitmap a host view draws behind a viewport instead of the
    // background colour; null when there is none.
    virtual GraphicsMgmt::DIBitmap* getAuxWord() const { return m_auxWord; }
    virtual GraphicsMgmt::Color getForeground() const { return m_foreground; }
    virtual int getHeight() const { return m_bounds.getHeight(); }
    virtual void setMinimumSize(int width, int height);
    virtual void setMinimumSize(const GraphicsMgmt::Size& size) { m_minimumSize = size; }
    virtual void setPreferredSize(int width, int height);
    virtual void setPreferredSize(const GraphicsMgmt::Size& size) { m_preferredSize = size; }
    virtual void setMaximumSize(int width, int height);
    virtual void setMaximumSize(const GraphicsMgmt::Size& size) { m_maximumSize = size; }
    virtual void setMaximumSizeValue(const GraphicsMgmt::Size& size) { m_maximumSize = size; }
    virtual const GraphicsMgmt::Size& getMinimumSize() { return m_minimumSize; }
    virtual const GraphicsMgmt::Size& getPreferredSize() { return m_preferredSize; }
    virtual int getKey() const { return m_key; }
    virtual void setKey(int key) { m_key = key; }
    // Null once the container is gone, even when this component outlived it.
    virtual MvcContainer* getParent() const;
    virtual void setParent(MvcContainer* parent);
    virtual const GraphicsMgmt::Size& getMaximumSize() { return m_maximumSize; }
    virtual int getWidth() const { return m_bounds.getWidth(); }
    virtual int getX() const { return m_bounds.left; }
    virtual int getY() const { return m_bounds.top; }
    // Marks the container for layout; throws when there is none.
    virtual void invalidate();
    virtual bool isEnabled() const { return m_enabled; }
    virtual void setBackground(const GraphicsMgmt::Color& color) { m_background = color; }
    virtual void setAuxWord(GraphicsMgmt::DIBitmap* bitmap) { m_auxWord = bitmap; }
    virtual void setSavedBounds(const GraphicsMgmt::Rect& bounds);
    virtual void setSavedBounds(int x, int y, int width, int height);
    // Every implementation sets the bounds to (x, y, x + width, y + height),
    // invalidates and moves its window if it has one. The base body does the
    // first two and is there for implementations to call.
    virtual void setBounds(int x, int y, int width, int height) = 0;
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    virtual void setForeground(const GraphicsMgmt::Color& color) { m_foreground = color; }
    virtual void setLocation(const GraphicsMgmt::Point& location) { setLocation(location.x, location.y); }
    virtual void setLocation(int x, int y);
    virtual GraphicsMgmt::Point getLocation() const {
        return GraphicsMgmt::Point(m_bounds.left, m_bounds.top);
    }
    virtual void setSize(const GraphicsMgmt::Size& size) { setSize(size.width, size.height); }
    virtual void setSize(int width, int height);
    virtual const GraphicsMgmt::Size& getPreferredSizeValue() const { return m_preferredSize; }
    virtual const GraphicsMgmt::Size& getMinimumSizeValue() const { return m_minimumSize; }
    virtual const GraphicsMgmt::Size& getMaximumSizeValue() const { return m_maximumSize; }

    // Calls the virtual setBounds with left, top, width and height, then
    // invalidates.
    void setBounds(const GraphicsMgmt::Rect& bounds);

    MvcMouseListener* getMouseListener() const { return m_mouseListener; }
    MvcKeyListener* getKeyListener() const { return m_keyListener; }
    MvcFocusListener* getFocusListener() const { return m_focusListener; }
    MvcItemListener* getItemListener() const { return m_itemListener; }
    MvcDialogListener* getDialogListener() const { return m_dialogListener; }
    MvcPaintListener* getPaintListener() const { return m_paintListener; }
    MvcMultiMediaListener* getMultiMediaListener() const { return m_multiMediaListener; }
    MvcTimerListener* getTimerListener() const { return m_timerListener; }
    MvcWindowListener* getWindowListener() const { return m_windowListener; }
    MvcBrowserListener* getBrowserListener() const { return m_browserListener; }

    // Each replaces the earlier listener of its kind. Timer and multimedia
    // listeners cannot be set, so those events reach nobody.
    void setMouseListener(MvcMouseListener* listener) { m_mouseListener = listener; }
    void setKeyListener(MvcKeyListener* listener) { m_keyListener = listener; }
    void setFocusListener(MvcFocusListener* listener) { m_focusListener = listener; }
    void setItemListener(MvcItemListener* listener) { m_itemListener = listener; }
    void setDialogListener(MvcDialogListener* listener) { m_dialogListener = listener; }
    void setPaintListener(MvcPaintListener* listener) { m_paintListener = listener; }
    void setWindowListener(MvcWindowListener* listener) { m_windowListener = listener; }
    void setBrowserListener(MvcBrowserListener* listener) { m_browserListener = listener; }

private:
    GraphicsMgmt::Rect m_bounds{0, 0, 0, 0};
    GraphicsMgmt::Rect m_savedBounds;
    GraphicsMgmt::Size m_minimumSize;
    GraphicsMgmt::Size m_preferredSize;
    GraphicsMgmt::Size m_maximumSize;
    GraphicsMgmt::Color m_background;
    GraphicsMgmt::Color m_foreground;
    GraphicsMgmt::DIBitmap* m_auxWord = nullptr;
    bool m_visible = true;
    bool m_enabled = true;
    int m_layoutWord1 = 2;
    int m_layoutWord2 = 4;
    int m_key = -1;
    // The container and a token that dies with it, so that a child which
    // outlives its container never reaches a dead one.
    MvcContainer* m_parent = nullptr;
    std::weak_ptr<const bool> m_parentAlive;
    MvcMouseListener* m_mouseListener = nullptr;
    MvcKeyListener* m_keyListener = nullptr;
    MvcFocusListener* m_focusListener = nullptr;
    MvcItemListener* m_itemListener = nullptr;
    MvcDialogListener* m_dialogListener = nullptr;
    MvcPaintListener* m_paintListener = nullptr;
    MvcMultiMediaListener* m_multiMediaListener = nullptr;
    MvcTimerListener* m_timerListener = nullptr;
    MvcWindowListener* m_windowListener = nullptr;
    MvcBrowserListener* m_browserListener = nullptr;
    std::uintptr_t m_clientData = 0;
};

SMARTPOINTERS_DECLARE_PTR(MvcComponentPtr, MvcComponent);

} // namespace MvcMgmt
