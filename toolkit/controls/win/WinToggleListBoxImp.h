#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/mfc/CGdiObject.h"
#include "platform/mfc/CListBox.h"
#include "toolkit/controls/ToggleListBox.h"
#include "toolkit/controls/win/WinListBoxImp.h"

class CDC;

namespace GraphicsMgmtImp {
class BitmapCDC;
}

namespace ControlMgmtImp {

// The window of a toggle list: each row starts with a square holding the
// item's mark ("IDB_TOGGLE_ON" or "IDB_TOGGLE_OFF"), then its text. A click
// in the square or the space bar on the selected row flips the mark and
// raises item event 703 for the source component (none without one).
class WinToggleListBoxControl : public CListBox {
public:
    // What a toggle item carries as its data; the window owns it.
    struct ToggleItem {
        std::string text;
        bool toggled = false;
        int value = 0;
    };

    explicit WinToggleListBoxControl(MvcMgmt::MvcComponent* source);
    ~WinToggleListBoxControl() override;

    // A record for an item to be added; it lives until its item goes.
    ToggleItem* makeRecord(std::string text, int value, bool toggled);
    // The record of the item; null for an item without one.
    ToggleItem* recordOf(int index) const;
    // Flips or sets an item's mark and shows it; nothing without a record.
    // Neither raises an event.
    void toggle(int index);
    void setToggled(int index, bool toggled);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // The window keeps its own row height.
    void MeasureItem(LPMEASUREITEMSTRUCT) override {}
    void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct) override;

    virtual void invalidateItem(int index);
    virtual int getItemIndent(int index, int) { return 0; }
    virtual void drawFocus(const DRAWITEMSTRUCT& item);
    virtual void drawSelection(const DRAWITEMSTRUCT& item);
    virtual void drawEntireItem(const DRAWITEMSTRUCT& item);
    // The row right of the square that holds the mark.
    virtual CRect getTextRect(const DRAWITEMSTRUCT& item);
    virtual void eraseTextArea(int index, CDC& dc, const CRect& rect);
    virtual void drawToggle(const DRAWITEMSTRUCT& item, const CRect& textRect);
    virtual void drawItemText(const DRAWITEMSTRUCT& item, const CRect& textRect);
    virtual CRect getFocusRect(const DRAWITEMSTRUCT& item);
    virtual void onToggleClicked(int index);
    // Only the space character flips the mark; answers whether it did.
    virtual bool onToggleKey(int index, UINT key);
    virtual void onToggleChanged(int index, ToggleItem* record, bool toggled);

protected:
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;

private:
    // The colours of the row being drawn.
    void rowColors(const DRAWITEMSTRUCT& item, COLORREF& background, COLORREF& text) const;
    void loadMarks();
    // The row height: that of the rows drawn, else the window's.
    int rowHeight();
    void raiseToggled(int index);

    MvcMgmt::MvcDispatcher* m_dispatcher;
    MvcMgmt::MvcComponent* m_source;
    std::vector<std::unique_ptr<ToggleItem>> m_records;
    CBitmap m_onBitmap;
    CBitmap m_offBitmap;
    std::unique_ptr<GraphicsMgmtImp::BitmapCDC> m_onMark;
    std::unique_ptr<GraphicsMgmtImp::BitmapCDC> m_offMark;
    int m_markWidth = 0;
    int m_markHeight = 0;
    int m_itemHeight = 0;
};

// A toggle list on Win32: the list operations of WinListBoxImp over a
// WinToggleListBoxControl, which it owns.
class WinToggleListBoxImp : public WinListBoxImp, public ControlMgmt::ToggleListBoxImp {
public:
    explicit WinToggleListBoxImp(WinToggleListBoxControl* control);

    // Makes the window in the parent window with the style.
    static WinToggleListBoxImp* create(DWORD style, const RECT& rect, CWnd* parentWindow,
                                       MvcMgmt::MvcComponent* source, unsigned id);

    // The item becomes the top row.
    void scrollToItem(int index) override;
    // Adds every file of the folder with that extension ("*." and the
    // extension as given); a null folder means the current directory and
    // stays null.
    int fillFromDirectory(IOMgmt::FileNamePtr& folder, std::string extension) override;

    void addToggleItem(std::string text, int value, bool toggled) override;
    void insertToggleItem(short index, std::string text, int value, bool toggled) override;
    int getItemValue(short index) override;
    bool isItemToggled(int index) override;
    void setItemToggled(int index, bool toggled) override;
    void toggleItem(int index) override;

private:
    WinToggleListBoxControl* m_control;
};

} // namespace ControlMgmtImp
