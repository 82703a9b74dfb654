#pragma once

#include <string>

#include "platform/mfc/CEdit.h"
#include "platform/mfc/CGdiObject.h"
#include "toolkit/controls/EditBox.h"
#include "toolkit/controls/win/WinWindowControlImp.h"

namespace MvcMgmt {
class MvcComponent;
class MvcDispatcher;
} // namespace MvcMgmt

namespace ControlMgmtImp {

// An edit window in colours of its own. Tab and Enter typed into it also
// reach its parent window as key presses, and so does Down, as Tab; the
// edit window then handles every key as usual.
class WinEditBoxControl : public CEdit {
public:
    WinEditBoxControl();

    // Palette-relative Windows colours; they show at the next repaint.
    void setBackgroundColor(COLORREF color);
    void setTextColor(COLORREF color);
    COLORREF getBackgroundColor() const { return m_background; }
    COLORREF getTextColor() const { return m_text; }

    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor) override;

protected:
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;

private:
    COLORREF m_background;
    COLORREF m_text;
    CBrush m_brush;
};

// An edit window that reports to a listening component: every key pressed
// (event 400, before the window handles it) and every change of its text
// (event 702, item -1). A right click goes to the parent window as a press
// at the same place; commands routed to it go to its grandparent first.
class WinEditBoxPeer : public WinEditBoxControl {
public:
    explicit WinEditBoxPeer(MvcMgmt::MvcComponent* listener);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnRButtonUp(UINT nFlags, CPoint point) override;

private:
    MvcMgmt::MvcDispatcher* m_dispatcher;
    MvcMgmt::MvcComponent* m_listener;
};

// An edit box on Win32, over an edit window object it owns.
class WinEditBoxImp : public WinWindowControlImp<ControlMgmt::EditBoxImp> {
public:
    explicit WinEditBoxImp(WinEditBoxControl* control) : m_control(control) {}
    ~WinEditBoxImp() override;

    void setReadOnly(bool readOnly) override;
    void setBackgroundColor(GraphicsMgmt::Color color) override;
    void setForegroundColor(GraphicsMgmt::Color color) override;
    void clearModified() override;
    void setModified() override;
    bool isModified() override;
    bool canCut() override;
    bool canCopy() override;
    bool canPaste() override;
    void cut() override;
    void copy() override;
    void paste() override;
    std::string getText() override;
    void setText(std::string text) override;
    int getLimitText() override;
    void setLimitText(int limit) override;
    void selectAll() override;
    void setSelection(int start, int end) override;
    void getSelection(int& start, int& end) override;
    void beep() override;
    std::string getSelectedText() override;
    void replaceSelection(std::string text) override;

    WinEditBoxControl* getControl() const { return m_control; }

protected:
    CWnd& window() const override { return *m_control; }

private:
    WinEditBoxControl* m_control;
};

} // namespace ControlMgmtImp
