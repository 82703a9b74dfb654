/*
 * Wraps a Windows edit control in three layers: one that colours it and forwards some keys to its
 * parent, one that reports to a listening component, and the implementation object through which
 * an edit box drives either. A key press passes down the layers in order: the listener's event
 * first, then the parent window, then the edit control itself. Text changes come back from the
 * parent as reflected notifications and leave as events. The colours and their brush live in the
 * control and are used when Windows asks for them before drawing.
 */
#include "toolkit/controls/win/WinEditBoxImp.h"

#include <algorithm>

#include "platform/mfc/CDC.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/controls/win/WinInputEvents.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/win/WinColorImp.h"
#include "toolkit/mvc/MvcDispatcher.h"
#include "toolkit/mvc/MvcEvents.h"
#include "toolkit/mvc/MvcKeyCodes.h"

namespace ControlMgmtImp {

// ---------------------------------------------------------------- WinEditBoxControl

WinEditBoxControl::WinEditBoxControl()
    : m_background(GetSysColor(COLOR_WINDOW)), m_text(GetSysColor(COLOR_WINDOWTEXT)) {
    m_brush.CreateSolidBrush(m_background);
}

void WinEditBoxControl::setBackgroundColor(COLORREF color) {
    // The old brush has to go first: the CBrush holds one handle, and creating a second over it
    // would lose the first.
    m_brush.DeleteObject();
    m_background = color;
    m_brush.CreateSolidBrush(color);
}

void WinEditBoxControl::setTextColor(COLORREF color) {
    m_text = color;
}

HBRUSH WinEditBoxControl::CtlColor(CDC* pDC, UINT) {
    // The background colour fills the cells behind the characters and the brush fills the rest, so
    // both have to match. The control type is ignored because Windows asks about a read-only edit
    // box as if it were a static control, and the colours should hold there too. The brush stays
    // owned by the control.
    pDC->SetBkColor(m_background);
    pDC->SetTextColor(m_text);
    return static_cast<HBRUSH>(m_brush.GetSafeHandle());
}

namespace {

// A key that would change the text of a box that takes typing: a character,
// the space bar, Backspace or Delete, without Ctrl or Alt (Ctrl+C copies).
bool typesIntoText(UINT key) {
    if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0)
        return false;
    return key == VK_SPACE || key == VK_BACK || key == VK_DELETE || (key >= '0' && key <= '9') ||
           (key >= 'A' && key <= 'Z') || (key >= VK_NUMPAD0 && key <= VK_DIVIDE) ||
           (key >= VK_OEM_1 && key <= VK_OEM_7);
}

} // namespace

void WinEditBoxControl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    CWnd* parent = GetParent();
    if (parent && (nChar == VK_TAB || nChar == VK_RETURN || nChar == VK_DOWN)) {
        // The parent hears Down as Tab, while the base call below still gets VK_DOWN. MAKELPARAM
        // puts the repeat count in the low word and the flags in the high word, as in the original
        // message.
        const UINT forwarded = nChar == VK_DOWN ? VK_TAB : nChar;
        parent->SendMessage(WM_KEYDOWN, forwarded, MAKELPARAM(nRepCnt, nFlags));
    } else if (parent && (GetStyle() & ES_READONLY) != 0 && typesIntoText(nChar)) {
        // Typing into a box that takes none: the host decides what to say.
        parent->SendMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
    }
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

// ---------------------------------------------------------------- WinEditBoxPeer

WinEditBoxPeer::WinEditBoxPeer(MvcMgmt::MvcComponent* listener)
    : m_dispatcher(MvcMgmt::MvcDispatcher::getInstance()), m_listener(listener) {}

void WinEditBoxPeer::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (m_listener) {
        const int modifiers = keyModifiers();
        const int code = MvcMgmt::keyCodeFromVirtualKey(static_cast<int>(nChar),
                                                        (modifiers & MvcMgmt::ShiftModifier) != 0);
        // A key outside the table carries its virtual key as character.
        const auto character = static_cast<short>(code == MvcMgmt::KeyOther ? nChar : 0xFFFF);
        // A key found in the table carries 0xFFFF, which is -1 as a short; one outside it with
        // virtual key 0xE2 carries 226.
        MvcMgmt::MvcKeyEvent event(m_listener, 400, 0, modifiers, code, character);
        m_dispatcher->dispatchEvent(event);
    }
    WinEditBoxControl::OnKeyDown(nChar, nRepCnt, nFlags);
}

BOOL WinEditBoxPeer::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // The parent reflects its WM_COMMAND here, with the notification code in the high word.
    // Setting the text of a single-line box from the program sends EN_CHANGE too, so a listener
    // that answers event 702 by calling setText can be called again from within.
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) {
        if (m_listener) {
            MvcMgmt::MvcItemEvent event(m_listener, 702, -1);
            m_dispatcher->dispatchEvent(event);
        }
        return TRUE;
    }
    return WinEditBoxControl::OnChildNotify(message, wParam, lParam, pResult);
}

// The edit window's own menu never shows: the parent hears a right press.
void WinEditBoxPeer::OnRButtonUp(UINT nFlags, CPoint point) {
    CWnd* parent = GetParent();
    if (!parent)
        return;
    // The point goes through screen coordinates to the parent's: (5, 3) in an edit area whose
    // client origin is at (100, 40) in the parent becomes (105, 43). The base class is not called,
    // since default handling of the button release is what asks for the context menu.
    ClientToScreen(&point);
    parent->ScreenToClient(&point);
    parent->SendMessage(WM_RBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
}

BOOL WinEditBoxPeer::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // Only a command being carried out, not a question whether one is handled.
    if (nCode == CN_COMMAND && !pHandlerInfo) {
        CWnd* parent = GetParent();
        // The grandparent gets the command with no control handle, as from a menu, and finishes
        // with it before the normal routing below starts.
        if (CWnd* grandparent = parent ? parent->GetParent() : nullptr)
            grandparent->SendMessage(WM_COMMAND, nID, 0);
    }
    return WinEditBoxControl::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---------------------------------------------------------------- WinEditBoxImp

WinEditBoxImp::~WinEditBoxImp() {
    delete m_control;
}

void WinEditBoxImp::setReadOnly(bool readOnly) {
    m_control->SetReadOnly(readOnly);
}

void WinEditBoxImp::setBackgroundColor(GraphicsMgmt::Color color) {
    m_control->setBackgroundColor(GraphicsMgmtImp::toColorRef(color));
}

void WinEditBoxImp::setForegroundColor(GraphicsMgmt::Color color) {
    m_control->setTextColor(GraphicsMgmtImp::toColorRef(color));
}

void WinEditBoxImp::clearModified() {
    m_control->SetModify(FALSE);
}

void WinEditBoxImp::setModified() {
    m_control->SetModify(TRUE);
}

bool WinEditBoxImp::isModified() {
    return m_control->GetModify() != FALSE;
}

bool WinEditBoxImp::canCut() {
    int start = 0, end = 0;
    m_control->GetSel(start, end);
    return start != end;
}

bool WinEditBoxImp::canCopy() {
    return canCut();
}

bool WinEditBoxImp::canPaste() {
    // Windows offers CF_TEXT for Unicode text on the clipboard as well, so this one test covers
    // both.
    return IsClipboardFormatAvailable(CF_TEXT) != FALSE;
}

void WinEditBoxImp::cut() {
    m_control->Cut();
}

void WinEditBoxImp::copy() {
    m_control->Copy();
}

void WinEditBoxImp::paste() {
    m_control->Paste();
}

std::string WinEditBoxImp::getText() {
    return windowText(m_control->m_hWnd);
}

void WinEditBoxImp::setText(std::string text) {
    m_control->SetWindowText(text.c_str());
}

int WinEditBoxImp::getLimitText() {
    return static_cast<int>(m_control->GetLimitText());
}

void WinEditBoxImp::setLimitText(int limit) {
    // The limit holds for typing and pasting; setText can still put in a longer text.
    m_control->LimitText(limit);
}

void WinEditBoxImp::selectAll() {
    // The range 0 to -1 means the whole text, and TRUE keeps the view from scrolling to the caret.
    m_control->SetSel(0, -1, TRUE);
}

void WinEditBoxImp::setSelection(int start, int end) {
    m_control->SetSel(start, end, TRUE);
}

void WinEditBoxImp::getSelection(int& start, int& end) {
    m_control->GetSel(start, end);
}

void WinEditBoxImp::beep() {
    MessageBeep(MB_OK);
}

std::string WinEditBoxImp::getSelectedText() {
    int start = 0, end = 0;
    getSelection(start, end);
    const std::string text = getText();
    // Positions are clamped because substr throws when its start lies past the end. With the text
    // "hello" and a selection from 1 to 4 the result is "ell"; an empty selection gives an empty
    // string.
    const auto from = static_cast<size_t>(std::clamp(start, 0, static_cast<int>(text.size())));
    const auto to = static_cast<size_t>(std::clamp(end, 0, static_cast<int>(text.size())));
    return to > from ? text.substr(from, to - from) : std::string();
}

void WinEditBoxImp::replaceSelection(std::string text) {
    // With nothing selected the text is inserted at the caret. FALSE means that the edit control
    // cannot undo the replacement.
    m_control->ReplaceSel(text.c_str(), FALSE);
}

} // namespace ControlMgmtImp
