#pragma once

// What the standard controls share: their state per window, the font a
// control draws with, notifications to the parent, the brush and colours
// the parent chooses, and measuring text. Internal to the window system.

#include "platform/win32/user/UserTypes.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace win32::user::controls {

// A control's state, made at WM_NCCREATE and dropped at WM_NCDESTROY. A
// window procedure holds it by a shared pointer for the length of a call, so
// that a parent destroying the control inside a notification leaves the
// state valid until the call returns.
template <class State> class StateTable {
public:
    std::shared_ptr<State> find(HWND hwnd) const {
        auto it = m_states.find(hwnd);
        return it == m_states.end() ? nullptr : it->second;
    }
    std::shared_ptr<State> make(HWND hwnd) {
        auto& slot = m_states[hwnd];
        if (!slot)
            slot = std::make_shared<State>();
        return slot;
    }
    void erase(HWND hwnd) { m_states.erase(hwnd); }

private:
    std::map<HWND, std::shared_ptr<State>> m_states;
};

// The point a mouse message carries in its lParam.
inline POINT pointOf(LPARAM lParam) {
    return {static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

DWORD styleOf(HWND hwnd);
std::string windowText(HWND hwnd);
bool hasFocus(HWND hwnd);
// WM_COMMAND (id, code) with the control's handle to its parent.
void notifyParent(HWND control, WORD code);

// The font of WM_SETFONT, kept per control; the system font when none was given.
void rememberFont(HWND hwnd, HFONT font);
HFONT rememberedFont(HWND hwnd); // NULL when none was given
HFONT drawingFont(HWND hwnd);
void forgetFont(HWND hwnd);

// Asks the parent for the brush of a control (WM_CTLCOLOR*) and sets the
// text and background colours on the DC; the parent's default answer when it
// gives none.
HBRUSH parentBrush(HWND control, HDC hdc, UINT message);

// A drag with the mouse ends: the capture goes back.
void endTracking(HWND hwnd, bool& tracking);

// True while painting the window shows on the screen (visible, redrawing).
bool canDrawNow(HWND hwnd);

// Text measured in a font on a screen DC.
class TextMeasure {
public:
    explicit TextMeasure(HFONT font);
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    int width(std::string_view text) const;
    int lineHeight() const { return m_height; }
    // The dialog base unit across (the average of "A" to "Z" and "a" to "z").
    int baseUnitX() const;

private:
    HDC m_dc;
    void* m_old;
    int m_height;
};

// The window procedures of the classes.
LRESULT buttonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT staticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT editProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT listBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT comboBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT comboListProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

extern const char* const ComboListClassName; // the list of a combo box

// The combo box of an edit box that is a combo box's edit field, else NULL.
HWND comboOfEdit(HWND edit);
// Keys typed into a combo box's edit field that the combo box takes: the
// arrows and F4 always, Enter and Escape while its list is down. True when
// the combo box took the key.
bool comboTakesKey(HWND combo, UINT msg, WPARAM key, LPARAM lParam);
// Whether a combo box's list is down (its edit then wants every key).
bool comboIsDropped(HWND combo);

} // namespace win32::user::controls
