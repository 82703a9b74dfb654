#pragma once

// The media control interface, with one device type: "avivideo", a
// simulated video player. Opening a clip (an AVI file, of which only the
// main header is read) gives its length in frames and its picture size;
// playing moves the position on with the platform's clock at the clip's
// frame rate and, when asked for with MCI_NOTIFY, posts MM_MCINOTIFY to the
// callback window (dwCallback holds the window handle) once the end is
// reached. The clip's window shows the frame where playing has got to
// (AviFrames.h reads the pictures; ClipPicture.h draws them elsewhere).
//
// Opened with MCI_ANIM_OPEN_PARENT, a clip gets a hidden child window of
// that parent, of the clip's size, with the style given (WS_CHILD); without
// it, a hidden pop-up window. Closing the device destroys the window.
//
// A command that asked for a notification and is cut short by a later
// command gets MCI_NOTIFY_ABORTED (or MCI_NOTIFY_SUPERSEDED when the later
// command is a play that asks for one itself); other commands with
// MCI_NOTIFY are notified as successful at once.

#include "platform/win32/base/WinTypes.h"

using MCIDEVICEID = UINT;
using MCIERROR = DWORD;

// With MCI_CLOSE: every open device.
constexpr MCIDEVICEID MCI_ALL_DEVICE_ID = 0xFFFF;

// Commands
constexpr UINT MCI_OPEN = 0x0803;
constexpr UINT MCI_CLOSE = 0x0804;
constexpr UINT MCI_PLAY = 0x0806;
constexpr UINT MCI_SEEK = 0x0807;
constexpr UINT MCI_PAUSE = 0x0809;
constexpr UINT MCI_SET = 0x080D;
constexpr UINT MCI_STATUS = 0x0814;
constexpr UINT MCI_CUE = 0x0830;
constexpr UINT MCI_REALIZE = 0x0840;
constexpr UINT MCI_WINDOW = 0x0841;
constexpr UINT MCI_WHERE = 0x0843;

// Flags
constexpr DWORD MCI_NOTIFY = 0x1;
constexpr DWORD MCI_WAIT = 0x2;
constexpr DWORD MCI_TO = 0x8;
constexpr DWORD MCI_STATUS_ITEM = 0x100;
constexpr DWORD MCI_OPEN_ELEMENT = 0x200;
constexpr DWORD MCI_SET_TIME_FORMAT = 0x400;
constexpr DWORD MCI_OPEN_TYPE = 0x2000;
constexpr DWORD MCI_ANIM_OPEN_WS = 0x10000;
constexpr DWORD MCI_ANIM_OPEN_PARENT = 0x20000;
constexpr DWORD MCI_ANIM_REALIZE_BKGD = 0x20000;
constexpr DWORD MCI_DGV_WHERE_SOURCE = 0x20000;
constexpr DWORD MCI_ANIM_WINDOW_STATE = 0x40000;

// Status items and time formats
constexpr DWORD MCI_STATUS_LENGTH = 1;
constexpr DWORD MCI_STATUS_POSITION = 2;
constexpr DWORD MCI_ANIM_STATUS_HWND = 0x4001;
constexpr DWORD MCI_FORMAT_FRAMES = 3;

// The notification: wParam one of the MCI_NOTIFY_ codes, lParam the device.
constexpr UINT MM_MCINOTIFY = 0x03B9;
constexpr WPARAM MCI_NOTIFY_SUCCESSFUL = 0x1;
constexpr WPARAM MCI_NOTIFY_SUPERSEDED = 0x2;
constexpr WPARAM MCI_NOTIFY_ABORTED = 0x4;

// Errors
constexpr MCIERROR MCIERR_INVALID_DEVICE_ID = 257;
constexpr MCIERROR MCIERR_UNRECOGNIZED_COMMAND = 261;
constexpr MCIERROR MCIERR_INVALID_DEVICE_NAME = 263;
constexpr MCIERROR MCIERR_MISSING_PARAMETER = 273;
constexpr MCIERROR MCIERR_UNSUPPORTED_FUNCTION = 274;
constexpr MCIERROR MCIERR_FILE_NOT_FOUND = 275;
constexpr MCIERROR MCIERR_OUTOFRANGE = 282;
constexpr MCIERROR MCIERR_BAD_TIME_FORMAT = 293;
constexpr MCIERROR MCIERR_INVALID_FILE = 296;

struct MCI_GENERIC_PARMS {
    DWORD_PTR dwCallback;
};

struct MCI_OPEN_PARMSA {
    DWORD_PTR dwCallback;
    MCIDEVICEID wDeviceID; // answered
    LPCSTR lpstrDeviceType;
    LPCSTR lpstrElementName;
    LPCSTR lpstrAlias;
};

struct MCI_ANIM_OPEN_PARMSA {
    DWORD_PTR dwCallback;
    MCIDEVICEID wDeviceID; // answered
    LPCSTR lpstrDeviceType;
    LPCSTR lpstrElementName;
    LPCSTR lpstrAlias;
    DWORD dwStyle;   // with MCI_ANIM_OPEN_WS
    HWND hWndParent; // with MCI_ANIM_OPEN_PARENT
};

struct MCI_SET_PARMS {
    DWORD_PTR dwCallback;
    DWORD dwTimeFormat;
    DWORD dwAudio;
};

struct MCI_STATUS_PARMS {
    DWORD_PTR dwCallback;
    DWORD_PTR dwReturn; // answered
    DWORD dwItem;
    DWORD dwTrack;
};

struct MCI_PLAY_PARMS {
    DWORD_PTR dwCallback;
    DWORD dwFrom;
    DWORD dwTo; // with MCI_TO; else the end
};

struct MCI_SEEK_PARMS {
    DWORD_PTR dwCallback;
    DWORD dwTo;
};

struct MCI_DGV_CUE_PARMS {
    DWORD_PTR dwCallback;
    DWORD dwFrom;
    DWORD dwTo;
};

struct MCI_ANIM_WINDOW_PARMSA {
    DWORD_PTR dwCallback;
    HWND hWnd;
    UINT nCmdShow; // with MCI_ANIM_WINDOW_STATE
    LPCSTR lpstrText;
};

// MCI_WHERE answers the clip's rectangle with its width and height in
// right and bottom.
struct MCI_ANIM_RECT_PARMS {
    DWORD_PTR dwCallback;
    RECT rc;
};
using MCI_DGV_RECT_PARMS = MCI_ANIM_RECT_PARMS;

// 0, or an MCIERR_ code. `params` points at the command's structure.
MCIERROR mciSendCommandA(MCIDEVICEID device, UINT message, DWORD_PTR flags, DWORD_PTR params);
