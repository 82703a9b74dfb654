#pragma once

// What a user does on a page: click, right-click, move the focus, press keys,
// type, select text or a control, choose an option, leave the page. The
// window that hosts the browser and the test driver both act through these;
// each raises the element events a person's action raises, in the same
// order, and carries out the default action that the listeners leave.
//
// An action a user could not perform (on a disabled or detached element)
// changes nothing and answers false.

#include "platform/com/ComTypes.h"

#include <string_view>

class IHTMLElement;
class IHTMLDocument2;
class IWebBrowser2;

namespace browser {

// Where a pointer action happened. There is no layout, so the caller gives
// the coordinates the event object reports.
struct MouseInfo {
    LONG clientX = 0;
    LONG clientY = 0;
    LONG screenX = 0;
    LONG screenY = 0;
    LONG x = 0;
    LONG y = 0;
    LONG offsetX = 0;
    LONG offsetY = 0;
};

struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// Windows virtual-key codes the keyboard's default actions know.
constexpr LONG VK_BACK = 0x08;
constexpr LONG VK_TAB = 0x09;
constexpr LONG VK_RETURN = 0x0D;
constexpr LONG VK_ESCAPE = 0x1B;
constexpr LONG VK_SPACE = 0x20;
constexpr LONG VK_PRIOR = 0x21;
constexpr LONG VK_NEXT = 0x22;
constexpr LONG VK_END = 0x23;
constexpr LONG VK_HOME = 0x24;
constexpr LONG VK_LEFT = 0x25;
constexpr LONG VK_UP = 0x26;
constexpr LONG VK_RIGHT = 0x27;
constexpr LONG VK_DOWN = 0x28;
constexpr LONG VK_DELETE = 0x2E;
constexpr LONG VK_F4 = 0x73;

// A focusable element takes the focus first (a click elsewhere moves it to
// the body); a check box toggles and a radio button checks; then onclick;
// unless the click is cancelled, the default action (a link is followed),
// else the toggle is undone.
bool click(IHTMLElement* element, const MouseInfo& where = {});
// oncontextmenu with the given coordinates; no menu is ever shown.
bool rightClick(IHTMLElement* element, const MouseInfo& where);
// Moves the focus as a click or Tab would (onbeforedeactivate, onfocusout).
bool focus(IHTMLElement* element);
// The focus leaves the page for another window: onfocusout without a
// receiving element.
void leavePage(IHTMLDocument2* document);

// onkeydown on the focused element, the key's default action by the key code
// the listeners leave (Tab moves the focus in tab order, a character goes
// into the focused text field, Backspace, Delete, Left, Right, Home and End
// edit, with Shift they select, Up and Down move between the lines of a text
// area, Enter breaks a line in a text area; on a select the arrows, Home,
// End, Page Up, Page Down and a letter choose an option; Space clicks a check
// box, radio button or button, the arrows check the next radio button of a
// group, Enter follows a link or presses a button), then onkeyup. character
// is what the key types (0 for none); it is typed only when the key code is
// left unchanged.
void pressKey(IHTMLDocument2* document, LONG keyCode, KeyModifiers modifiers = {}, char16_t character = 0);
// pressKey for each character, with the key code of a US keyboard.
void typeText(IHTMLDocument2* document, std::u16string_view text);
// Focuses the element and selects characters [start, end) of its text.
bool selectText(IHTMLElement* element, LONG start, LONG end);
// Makes the element the selected control (selection type "Control").
bool selectControl(IHTMLElement* element);
// Focuses a select element and picks the option at index, which raises
// onclick on the select.
bool chooseOption(IHTMLElement* select, LONG index);

// The keys a browser control gets from its window go to the document that
// has the focus (a frame's, or the top document).
void pressKey(IWebBrowser2* browser, LONG keyCode, KeyModifiers modifiers = {}, char16_t character = 0);
void typeText(IWebBrowser2* browser, std::u16string_view text);

} // namespace browser
