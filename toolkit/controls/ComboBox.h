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

namespace ControlMgmt {

class Viewport;

// The platform side of a combo box. Indices reach the window as 16-bit
// values: signed where -1 means "append" or "no selection" (insertString,
// deleteString, setCurSel), unsigned for the item data, objects and texts.
// An index the list does not have answers -1 and an empty text.
class ComboBoxImp {
public:
    ComboBoxImp() = default;
    ComboBoxImp(const ComboBoxImp&) = delete;
    ComboBoxImp& operator=(const ComboBoxImp&) = delete;
    virtual ~ComboBoxImp() = default;

    // Answers the new item's index; remembers the longest text added.
    virtual short addString(std::string text) = 0;
    virtual short insertString(short index, std::string text) = 0;
    virtual void deleteString(short index) = 0;
    // Shows and enables, or hides and disables.
    virtual void setVisible(bool visible) = 0;
    virtual void setEnabled(bool enabled) = 0;
    // The height includes the list that drops down.
    virtual void setBounds(int x, int y, int width, int height) = 0;
    // Null repaints all of it.
    virtual void repaint(const GraphicsMgmt::Rect* area) = 0;
    virtual void setItemData(unsigned short index, int value) = 0;
    virtual int getItemData(unsigned short index) = 0;
    virtual std::string getString(unsigned short index) = 0;
    virtual void setItemObject(unsigned short index, void* object) = 0;
    virtual void* getItemObject(unsigned short index) = 0;
    // -1 when nothing is selected.
    virtual int getCurSel() = 0;
    virtual void setCurSel(short index) = 0;
    virtual void resetContent() = 0;
    virtual int getCount() = 0;
    virtual int findStringExact(int start, std::string text) = 0;
    // Selects the item with this text (without regard to case) and answers
    // 0. A text no item has is added and selected in a box the user may type
    // into; otherwise the selection is cleared and the answer is -1.
    virtual int selectString(std::string text) = 0;
    // What the box shows: its edit field's text, or the selected item's.
    virtual std::string getText() = 0;
    virtual void requestFocus() = 0;
    virtual void setReadOnly(bool readOnly) = 0;
    virtual void setBackgroundColor(GraphicsMgmt::Color color) = 0;
    virtual void setForegroundColor(GraphicsMgmt::Color color) = 0;
    virtual void setFont(GraphicsMgmt::Font font) = 0;
    virtual void clearModified() = 0;
    virtual void setModified() = 0;
    virtual bool isModified() = 0;
    virtual bool hasFocus() = 0;
    virtual bool canCut() = 0;
    virtual bool canCopy() = 0;
    virtual bool canPaste() = 0;
    virtual void cut() = 0;
    virtual void copy() = 0;
    virtual void paste() = 0;
    // The height of a list of that many items, with room for its frame.
    virtual int getDropDownHeight(int itemCount) = 0;
    virtual int getDroppedWidth() = 0;
    virtual void setDroppedWidth(int width) = 0;
    virtual void showDropDown(bool show) = 0;
    virtual bool isDroppedDown() = 0;
    // The longest text addString saw since the list was last emptied.
    virtual std::string getLongestString() = 0;
    // The width of the text in the box's own font.
    virtual int getTextWidth(std::string text) = 0;
    virtual void setItemHeight(int index, unsigned short height) = 0;
    virtual GraphicsMgmt::Color getSelectedTextColor() = 0;
    virtual GraphicsMgmt::Color getSelectedBackgroundColor() = 0;
    virtual GraphicsMgmt::Color getTextColor() = 0;
    virtual GraphicsMgmt::Color getBackgroundColor() = 0;
    virtual void drawFocusRect(GraphicsMgmt::GraphicsImp* graphics, const GraphicsMgmt::Rect& rect) = 0;
};

SMARTPOINTERS_DECLARE_PTR(ComboBoxImpPtr, ComboBoxImp);

// A combo box: a drop-down list, or a drop-down box the user may type into.
// Its window stays hidden until the first setVisible(true). Choosing an
// item raises item event 700 for the box, which is its own item listener:
// it hands the event on to its parent viewport when that is an enabled
// interview pane.
class ComboBox : public MvcMgmt::MvcComponent, public Control, public MvcMgmt::MvcItemListener {
public:
    // A drop-down list.
    ComboBox(unsigned short id, Viewport* parent);
    // A drop-down list, or an editable drop-down box when dropDownList is false.
    ComboBox(unsigned short id, Viewport* parent, bool dropDownList);
    ~ComboBox() override;

    using MvcMgmt::MvcComponent::setBounds;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void setVisible(bool visible) override;
    // Bounds, layout of the container (which must exist), then the window.
    void setBounds(int x, int y, int width, int height) override;
    void setEnabled(bool enabled) override;

    // Takes ownership, dropping the earlier implementation.
    virtual void setImp(ComboBoxImp* imp);
    virtual void repaint(const GraphicsMgmt::Rect* area);
    virtual short addString(std::string text);
    virtual short insertString(short index, std::string text);
    virtual void deleteString(short index);
    virtual void setItemData(unsigned short index, int value);
    virtual int getItemData(unsigned short index);
    virtual std::string getString(unsigned short index);
    virtual void setItemObject(unsigned short index, void* object);
    virtual void* getItemObject(unsigned short index);
    virtual int getCurSel();
    virtual void setCurSel(short index);
    virtual void resetContent();
    virtual int getCount();
    virtual int findStringExact(int start, std::string text);
    virtual int selectString(std::string text);
    virtual std::string getText();
    virtual GraphicsMgmt::Color getSelectedTextColor();
    virtual GraphicsMgmt::Color getSelectedBackgroundColor();
    virtual GraphicsMgmt::Color getTextColor();
    virtual GraphicsMgmt::Color getBackgroundColor();

    void drawFocusRect(GraphicsMgmt::Graphics& graphics, const GraphicsMgmt::Rect& rect);

    void requestFocus() override;
    void setReadOnly(bool readOnly) override;
    void setBackgroundColor(GraphicsMgmt::Color color) override;
    void setForegroundColor(GraphicsMgmt::Color color) override;
    void setFont(GraphicsMgmt::Font font) override;
    void clearModified() override;
    void setModified() override;
    bool isModified() override;
    bool hasFocus() override;

    // Event 700 goes on to the parent while it is an enabled interview pane.
    void itemSelected(MvcMgmt::MvcItemEvent& event) override;

    // The interview pane is a screen's class, above the toolkit: it hands
    // the combo boxes the test that tells it apart and yields its item
    // listener (null for any other viewport).
    using InterviewListenerTest = MvcMgmt::MvcItemListener* (*)(Viewport* viewport);
    static void setInterviewListenerTest(InterviewListenerTest test);

    ComboBoxImp* getImp() const { return m_imp.get(); }
    Viewport* getParentViewport() const { return m_parentViewport; }

protected:
    // Without an implementation, a parent or an item listener: a subclass
    // hands an implementation to setImp before the box is used.
    ComboBox();

private:
    ComboBoxImpPtr m_imp;
    Viewport* m_parentViewport = nullptr;
};

// A drop-down list whose items its front draws: the window asks for each
// item with paint event 931, which reaches the box itself. It registers no
// item listener; its subclasses do.
class OwnerDrawnComboBox : public ComboBox, public MvcMgmt::MvcPaintListener {
public:
    OwnerDrawnComboBox(unsigned short id, Viewport* parent);

    void paintComponent(MvcMgmt::MvcPaintEvent& event) override;

    virtual void drawItem(MvcMgmt::MvcPaintEvent& event);
    virtual void drawSelectionChange(MvcMgmt::MvcPaintEvent& event);
    virtual void drawFocusChange(MvcMgmt::MvcPaintEvent& event);
    virtual void drawItemText(GraphicsMgmt::Graphics& graphics, int index, const GraphicsMgmt::Rect& rect,
                              bool selected);

private:
    bool useItemColors(MvcMgmt::MvcPaintEvent& event, bool withFill);
};

} // namespace ControlMgmt
