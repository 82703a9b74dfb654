#pragma once

// The basic types, handles and macros of the Win32 API subset this program
// runs on. Sizes follow 64-bit Windows where the program stores pointers
// (WPARAM, LPARAM, LRESULT, *_PTR); everything else is 32-bit as on Windows.
// Calling-convention keywords expand to nothing.

#include <cstdint>

#define WINAPI
#define CALLBACK
#define APIENTRY
#define STDMETHODCALLTYPE
#ifndef __stdcall
#define __stdcall
#endif
#ifndef __cdecl
#define __cdecl
#endif

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using UINT = std::uint32_t;
using INT = std::int32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using CHAR = char;
using UCHAR = unsigned char;
using WCHAR = char16_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using LPSTR = char*;
using LPCSTR = const char*;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
// The program is built for the ANSI character set only.
using TCHAR = char;
using LPTSTR = char*;
using LPCTSTR = const char*;
using LPVOID = void*;
using LPCVOID = const void*;
using PVOID = void*;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;
using LPLONG = LONG*;
using LPBOOL = BOOL*;

using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using ATOM = WORD;

#define TEXT(text) text
#define _T(text) text

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Handles are distinct opaque pointer types, as with STRICT on Windows.
#define MAVLET_DECLARE_HANDLE(name)                                                                    \
    struct name##__ {                                                                                  \
        int unused;                                                                                    \
    };                                                                                                 \
    using name = name##__*

using HANDLE = void*;
MAVLET_DECLARE_HANDLE(HWND);
MAVLET_DECLARE_HANDLE(HDC);
MAVLET_DECLARE_HANDLE(HPEN);
MAVLET_DECLARE_HANDLE(HBRUSH);
MAVLET_DECLARE_HANDLE(HFONT);
MAVLET_DECLARE_HANDLE(HBITMAP);
MAVLET_DECLARE_HANDLE(HPALETTE);
MAVLET_DECLARE_HANDLE(HRGN);
MAVLET_DECLARE_HANDLE(HICON);
MAVLET_DECLARE_HANDLE(HMENU);
MAVLET_DECLARE_HANDLE(HACCEL);
MAVLET_DECLARE_HANDLE(HINSTANCE);
MAVLET_DECLARE_HANDLE(HHOOK);
MAVLET_DECLARE_HANDLE(HKEY);
MAVLET_DECLARE_HANDLE(HRSRC);
MAVLET_DECLARE_HANDLE(HDDEDATA);
MAVLET_DECLARE_HANDLE(HSZ);
MAVLET_DECLARE_HANDLE(HCONV);
using HGDIOBJ = void*;
using HCURSOR = HICON;
using HMODULE = HINSTANCE;
using HGLOBAL = HANDLE;
using HLOCAL = HANDLE;

#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1)))
using PHANDLE = HANDLE*;
using LPHANDLE = HANDLE*;

// Longest path, with its terminating zero, that the program's buffers hold.
constexpr int MAX_PATH = 260;

struct POINT {
    LONG x;
    LONG y;
};
using LPPOINT = POINT*;

struct SIZE {
    LONG cx;
    LONG cy;
};
using LPSIZE = SIZE*;

// Half-open: right and bottom lie one past the last column and row.
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
using LPMSG = MSG*;

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

using COLORREF = DWORD;

constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr COLORREF PALETTERGB(int r, int g, int b) { return 0x02000000u | RGB(r, g, b); }
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

constexpr WORD LOWORD(DWORD_PTR v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(DWORD_PTR v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(DWORD_PTR v) { return static_cast<BYTE>(v & 0xFF); }
constexpr BYTE HIBYTE(DWORD_PTR v) { return static_cast<BYTE>((v >> 8) & 0xFF); }
constexpr LONG MAKELONG(DWORD_PTR low, DWORD_PTR high) {
    return static_cast<LONG>(static_cast<DWORD>((low & 0xFFFF) | ((high & 0xFFFF) << 16)));
}
constexpr WPARAM MAKEWPARAM(DWORD_PTR low, DWORD_PTR high) {
    return static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(low, high)));
}
constexpr LPARAM MAKELPARAM(DWORD_PTR low, DWORD_PTR high) {
    return static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(low, high)));
}

// Integer resource ids travel in a name pointer below 0x10000.
inline LPSTR MAKEINTRESOURCE(UINT_PTR id) { return reinterpret_cast<LPSTR>(id & 0xFFFF); }
#define MAKEINTRESOURCEA MAKEINTRESOURCE
inline bool IS_INTRESOURCE(LPCSTR name) { return (reinterpret_cast<UINT_PTR>(name) >> 16) == 0; }

// a * b / c with a 64-bit intermediate, rounded half away from zero; -1 when
// c is 0.
int MulDiv(int a, int b, int c);
