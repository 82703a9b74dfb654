/*
 * Supplies the shared building blocks for dialog templates that are written as C++ tables instead
 * of resource scripts. A dialog source lists its controls with these style sets, wraps the list
 * with dialog(), and passes the result to registerTemplate() before the dialog is created. The low
 * style bits are read per window class: 0x1 centres a Static but makes a Button the default one,
 * so a set fits only the class it is meant for.
 */
#pragma once

// The window styles the dialog templates are written with, and a template in
// the dialogs' font ("MS Sans Serif" 8).

#include <cstddef>

#include "platform/win32/kernel/Resources.h"
#include "platform/win32/user/UserTypes.h"
#include "platform/win32/user/WinUser.h"

namespace UIBridgeMgmt::templates {

constexpr DWORD SS_CENTER = 0x1;
constexpr DWORD SS_RIGHT = 0x2;
constexpr DWORD SS_SUNKEN = 0x1000;
constexpr DWORD DS_CONTROL = 0x400;
constexpr DWORD WS_EX_RIGHT = 0x1000;

constexpr DWORD Child = WS_CHILD | WS_VISIBLE;
constexpr DWORD Text = Child | SS_LEFT;
constexpr DWORD CentredText = Child | SS_CENTER;
constexpr DWORD RightText = Child | SS_RIGHT;
constexpr DWORD Icon = Child | SS_ICON;
constexpr DWORD Button = Child | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD DefaultButton = Child | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD CheckBox = Child | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD PlainCheckBox = Child | WS_TABSTOP | BS_CHECKBOX;
constexpr DWORD Radio = Child | BS_AUTORADIOBUTTON;
constexpr DWORD FirstRadio = Radio | WS_GROUP | WS_TABSTOP;
constexpr DWORD ManualRadio = Child | WS_TABSTOP | BS_RADIOBUTTON;
constexpr DWORD GroupBox = Child | BS_GROUPBOX;
constexpr DWORD Edit = Child | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD List = Child | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
constexpr DWORD DropDown = Child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN;
constexpr DWORD DropDownList = Child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD Modal = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD Page = WS_CHILD | WS_VISIBLE | DS_SETFONT | DS_CONTROL;
constexpr WORD NoId = 0xFFFF;

// N is deduced from the item array, so adding a row to a table also updates the count the template
// carries.
template <std::size_t N>
constexpr DLGTEMPLATE dialog(DWORD style, short cx, short cy, const char* caption,
                             const DLGITEMTEMPLATE (&items)[N], DWORD exStyle = 0, short x = 0, short y = 0) {
    return {style, exStyle, x, y, cx, cy, caption, "MS Sans Serif", 8, items, static_cast<WORD>(N)};
}

// Tests put the resource table back as it was between tests, so a template
// is registered again whenever it is missing.
inline void registerTemplate(unsigned id, const DLGTEMPLATE& dialog) {
    // The first registration of an id wins: a later call with the same id and another template
    // changes nothing.
    if (::FindResourceA(nullptr, MAKEINTRESOURCE(id), RT_DIALOG) == nullptr)
        win32::registerResource(nullptr, RT_DIALOG, MAKEINTRESOURCE(id), &dialog, sizeof dialog);
}

} // namespace UIBridgeMgmt::templates
