#pragma once

#include <string>

#include "platform/mfc/CComboBox.h"
#include "toolkit/controls/ComboBox.h"
#include "toolkit/graphics/Font.h"

namespace MvcMgmt {
class MvcComponent;
class MvcDispatcher;
} // namespace MvcMgmt

namespace ControlMgmtImp {

// A combo box window that raises no events. The user's choosing, double
// clicking and typing mark it modified; only clearModified unmarks it.
class WinComboBoxControl : public CComboBox {
public:
    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    bool m_modified = false;
};

// A combo box window whose choices (a selection change or a double click)
// raise item event 700 for the source component, with the selected index.
class WinComboBoxPeer : public WinComboBoxControl {
public:
    explicit WinComboBoxPeer(MvcMgmt::MvcComponent* source);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    MvcMgmt::MvcDispatcher* m_dispatcher;
    MvcMgmt::MvcComponent* m_source;
};

// The window of an owner-drawn drop-down list: choices raise item event
// 700, and its items (11 pixels high) are drawn by the source component
// through paint event 931 while the list has any. It keeps no modified flag.
class WinOwnerDrawnComboBoxPeer : public CComboBox {
public:
    explicit WinOwnerDrawnComboBoxPeer(MvcMgmt::MvcComponent* source);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

private:
    MvcMgmt::MvcDispatcher* m_dispatcher;
    MvcMgmt::MvcComponent* m_source;
};

// A combo box on Win32, over a window object it owns.
class WinComboBoxImp : public ControlMgmt::ComboBoxImp {
public:
    WinComboBoxImp(CComboBox* peer, bool ownerDrawn) : m_peer(peer), m_ownerDrawn(ownerDrawn) {}
    ~WinComboBoxImp() override;

    // An owner-drawn peer when asked, else one that raises events for the
    // source component, else a plain one; made in the parent window with the
    // style. Whether the window was made is not checked.
    static WinComboBoxImp* create(DWORD style, const RECT& rect, CWnd* parentWindow, unsigned id,
                                  MvcMgmt::MvcComponent* source, bool ownerDrawn);

    short addString(std::string text) override;
    short insertString(short index, std::string text) override;
    void deleteString(short index) override;
    void setVisible(bool visible) override;
    void setEnabled(bool enabled) override;
    void setBounds(int x, int y, int width, int height) override;
    void repaint(const GraphicsMgmt::Rect* area) override;
    void setItemData(unsigned short index, int value) override;
    int getItemData(unsigned short index) override;
    std::string getString(unsigned short index) override;
    void setItemObject(unsigned short index, void* object) override;
    void* getItemObject(unsigned short index) override;
    int getCurSel() override;
    void setCurSel(short index) override;
    void resetContent() override;
    int getCount() override;
    int findStringExact(int start, std::string text) override;
    int selectString(std::string text) override;
    std::string getText() override;
    void requestFocus() override;
    void setReadOnly(bool) override {}
    void setBackgroundColor(GraphicsMgmt::Color) override {}
    void setForegroundColor(GraphicsMgmt::Color) override {}
    void setFont(GraphicsMgmt::Font) override {}
    // The modified flag of a box that is not owner-drawn.
    void clearModified() override;
    void setModified() override;
    bool isModified() override;
    bool hasFocus() override;
    bool canCut() override;
    bool canCopy() override;
    bool canPaste() override;
    void cut() override;
    void copy() override;
    void paste() override;
    int getDropDownHeight(int itemCount) override;
    int getDroppedWidth() override;
    void setDroppedWidth(int width) override;
    void showDropDown(bool show) override;
    bool isDroppedDown() override;
    std::string getLongestString() override { return m_longest; }
    int getTextWidth(std::string text) override;
    void setItemHeight(int index, unsigned short height) override;
    GraphicsMgmt::Color getSelectedTextColor() override;
    GraphicsMgmt::Color getSelectedBackgroundColor() override;
    GraphicsMgmt::Color getTextColor() override;
    GraphicsMgmt::Color getBackgroundColor() override;
    void drawFocusRect(GraphicsMgmt::GraphicsImp* graphics, const GraphicsMgmt::Rect& rect) override;

    CComboBox* getPeer() const { return m_peer; }
    bool isOwnerDrawn() const { return m_ownerDrawn; }

private:
    WinComboBoxControl* modifiable() const;

    CComboBox* m_peer;
    std::string m_longest;
    bool m_ownerDrawn;
};

} // namespace ControlMgmtImp
