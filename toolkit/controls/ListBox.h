#pragma once

#include <string>

#include "toolkit/controls/Control.h"
#include "toolkit/mvc/MvcComponent.h"
#include "toolkit/mvc/MvcListeners.h"

namespace GraphicsMgmt {
class Font;
class Graphics;
class GraphicsImp;
} // namespace GraphicsMgmt

namespace IOMgmt {
class FileNamePtr;
}

namespace ControlMgmt {

class Viewport;

// The platform side of a list box. Item indices reach the window as their
// low 16 bits, unsigned (so -1 arrives as 65535). Each item has one data
// slot: a number (setItemData) or an object pointer (setItemObject), never
// owned. An index the window does not have answers -1 and an empty text.
class ListBoxImp {
public:
    ListBoxImp() = default;
    ListBoxImp(const ListBoxImp&) = delete;
    ListBoxImp& operator=(const ListBoxImp&) = delete;
    virtual ~ListBoxImp() = default;

    virtual void addString(std::string text) = 0;
    // Shows and enables, or hides and disables.
    virtual void setVisible(bool visible) = 0;
    virtual void setBounds(int x, int y, int width, int height) = 0;
    virtual void setItemData(int index, int value) = 0;
    virtual int getItemData(int index) = 0;
    virtual std::string getString(int index) = 0;
    virtual void setItemObject(int index, void* object) = 0;
    virtual void* getItemObject(int index) = 0;
    // -1 when nothing is selected.
    virtual int getCurSel() = 0;
    virtual void setCurSel(int index) = 0;
    // Brings the item near the top: two rows of context stay above it.
    virtual void scrollToItem(int index) = 0;
    virtual void resetContent() = 0;
    virtual int getCount() = 0;
    virtual void requestFocus() = 0;
    virtual void setReadOnly(bool readOnly) = 0;
    virtual void setBackgroundColor(GraphicsMgmt::Color color) = 0;
    virtual void setForegroundColor(GraphicsMgmt::Color color) = 0;
    virtual void setFont(GraphicsMgmt::Font font) = 0;
    virtual void clearModified() = 0;
    virtual void setModified() = 0;
    virtual bool isModified() = 0;
    virtual bool hasFocus() = 0;
    // Selects the item with exactly this text (without regard to case),
    // searching from the second item round to the first; none clears the
    // selection.
    virtual void selectString(std::string text) = 0;
    // Adds the names of the folder's files that match the ";"-separated
    // patterns and answers how many it added; a null folder means the
    // current directory and is set to it.
    virtual int fillFromDirectory(IOMgmt::FileNamePtr& folder, std::string patterns) = 0;
    // The colours owner-drawn items are drawn in; the index lets a list
    // colour its items one by one.
    virtual GraphicsMgmt::Color getSelectedTextColor(int index) = 0;
    virtual GraphicsMgmt::Color getSelectedBackgroundColor() = 0;
    virtual GraphicsMgmt::Color getTextColor(int index) = 0;
    virtual GraphicsMgmt::Color getBackgroundColor() = 0;
    // Inverts the platform's focus rectangle.
    virtual void drawFocusRect(GraphicsMgmt::GraphicsImp* graphics, const GraphicsMgmt::Rect& rect) = 0;
};

SMARTPOINTERS_DECLARE_PTR(ListBoxImpPtr, ListBoxImp);

// A list of texts in a window of its own. The plain list raises no events;
// OwnerDrawnListBox draws its items itself and reports selections.
class ListBox : public MvcMgmt::MvcComponent, public Control {
public:
    // A plain list box, sorted or in the order of adding.
    ListBox(unsigned short id, Viewport* parent, bool sorted);
    ~ListBox() override;

    using MvcMgmt::MvcComponent::setBounds;

    // The window paints itself.
    void paint(GraphicsMgmt::Graphics& graphics) override;
    void setVisible(bool visible) override;
    // Bounds, layout of the container (which must exist), then the window.
    void setBounds(int x, int y, int width, int height) override;

    // Takes ownership, dropping the earlier implementation.
    virtual void setImp(ListBoxImp* imp);
    virtual void addString(std::string text);
    virtual void setItemData(int index, int value);
    virtual int getItemData(int index);
    virtual std::string getString(int index);
    virtual void setItemObject(int index, void* object);
    virtual void* getItemObject(int index);
    virtual int getCurSel();
    virtual void setCurSel(int index);
    virtual void scrollToItem(int index);
    virtual void resetContent();
    virtual int getCount();
    virtual GraphicsMgmt::Color getSelectedTextColor(int index);
    virtual GraphicsMgmt::Color getSelectedBackgroundColor();
    virtual GraphicsMgmt::Color getTextColor(int index);
    virtual GraphicsMgmt::Color getBackgroundColor();

    void selectString(std::string text);
    void drawFocusRect(GraphicsMgmt::Graphics& graphics, const GraphicsMgmt::Rect& rect);
    int fillFromDirectory(IOMgmt::FileNamePtr& folder, std::string patterns);

    void requestFocus() override;
    void setReadOnly(bool readOnly) override;
    void setBackgroundColor(GraphicsMgmt::Color color) override;
    void setForegroundColor(GraphicsMgmt::Color color) override;
    void setFont(GraphicsMgmt::Font font) override;
    void clearModified() override;
    void setModified() override;
    bool isModified() override;
    bool hasFocus() override;

    ListBoxImp* getImp() const { return m_imp.get(); }

protected:
    // Without an implementation: a subclass hands one to setImp before the
    // list is used.
    ListBox();

private:
    ListBoxImpPtr m_imp;
};

// A list box whose items its front draws: the window asks for each item
// with paint event 931, which reaches the box itself. A double click raises
// item event 700 and a selection change 702, each with the selected index.
class OwnerDrawnListBox : public ListBox, public MvcMgmt::MvcPaintListener {
public:
    OwnerDrawnListBox(unsigned short id, Viewport* parent);

    // A whole item, a selection change (drawn whole) or a focus change.
    void paintComponent(MvcMgmt::MvcPaintEvent& event) override;

    // The item's background, then its text, in the colours of its state.
    virtual void drawItem(MvcMgmt::MvcPaintEvent& event);
    virtual void drawSelectionChange(MvcMgmt::MvcPaintEvent& event);
    // Inverts the focus rectangle only.
    virtual void drawFocusChange(MvcMgmt::MvcPaintEvent& event);
    // The item's text at the rectangle's top-left corner.
    virtual void drawItemText(GraphicsMgmt::Graphics& graphics, int index, const GraphicsMgmt::Rect& rect,
                              bool selected);

private:
    // Sets the colours of an item on the graphics; answers whether it is selected.
    bool useItemColors(MvcMgmt::MvcPaintEvent& event, bool withFill);
};

} // namespace ControlMgmt
