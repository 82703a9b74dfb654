#pragma once

// The common controls the program uses: the tab control ("SysTabControl32")
// and the animation control ("SysAnimate32"). InitCommonControls registers
// both classes (as platform classes, which outlive a reset of the window
// system); the class library's CTabCtrl and CAnimateCtrl call it, so a
// dialog template naming a common control finds its class.

#include "platform/win32/user/UserTypes.h"

#include <string>
#include <vector>

constexpr const char* WC_TABCONTROLA = "SysTabControl32";
constexpr const char* ANIMATE_CLASSA = "SysAnimate32";

void InitCommonControls();

// ---------------------------------------------------------------- tab control

constexpr UINT TCM_FIRST = 0x1300;
constexpr UINT TCM_GETITEMCOUNT = TCM_FIRST + 4;
constexpr UINT TCM_INSERTITEMA = TCM_FIRST + 7;
constexpr UINT TCM_DELETEALLITEMS = TCM_FIRST + 9;
constexpr UINT TCM_GETITEMRECT = TCM_FIRST + 10;
constexpr UINT TCM_GETCURSEL = TCM_FIRST + 11;
constexpr UINT TCM_SETCURSEL = TCM_FIRST + 12;
constexpr UINT TCM_ADJUSTRECT = TCM_FIRST + 40;

constexpr UINT TCIF_TEXT = 0x0001;

// Sent to the parent in WM_NOTIFY (NMHDR.code): TCN_SELCHANGING before a
// click changes the selection (an answer of TRUE keeps the old one), then
// TCN_SELCHANGE after it. TCM_SETCURSEL notifies nothing.
constexpr UINT TCN_FIRST = static_cast<UINT>(-550);
constexpr UINT TCN_SELCHANGE = TCN_FIRST - 1;
constexpr UINT TCN_SELCHANGING = TCN_FIRST - 2;

struct TCITEMA {
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};
using LPTCITEMA = TCITEMA*;

// ---------------------------------------------------------------- animation control

constexpr DWORD ACS_CENTER = 0x0001;

// ACM_OPENA: wParam the module of the resource (NULL: the control's own),
// lParam the name or id of an "AVI" resource (NULL closes the clip). Without
// ACS_CENTER the control takes the size of the clip's frames.
// ACM_PLAY: wParam the repetitions (-1 for ever), lParam MAKELONG(from, to)
// with to = -1 for the last frame; a window timer steps the frames at the
// clip's rate. ACM_STOP stops. The control shows the current frame (a plain
// frame of the clip's size for a clip whose frames cannot be decoded).
constexpr UINT ACM_OPENA = WM_USER + 100;
constexpr UINT ACM_PLAY = WM_USER + 101;
constexpr UINT ACM_STOP = WM_USER + 102;

namespace win32::user {

// What the test driver reads of the common controls beyond their messages.

struct TabControlState {
    std::vector<std::string> items;
    int selection = -1;
};
// Empty for a window that is not a tab control.
TabControlState tabControlState(HWND tab);

struct AnimationState {
    bool open = false;
    std::string clip; // the resource's name ("#221" for an id)
    int frames = 0;   // of the open clip
    bool playing = false;
    int from = 0;
    int to = 0;
    int repeat = 0; // -1 for ever
    int frame = 0;  // the frame shown
};
AnimationState animationState(HWND animation);

} // namespace win32::user
