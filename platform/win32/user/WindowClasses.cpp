// Window classes: registration per module, names compared without regard to
// case, and the platform's own classes (dialogs and the standard controls).

#include "platform/win32/kernel/Errors.h"
#include "platform/win32/user/UserInternal.h"
#include "platform/win32/user/WinUser.h"
#include "platform/win32/user/WindowManager.h"

#include <cstring>

using namespace win32::user;

namespace win32::user {

namespace {

std::string classNameOf(LPCSTR name) {
    // Null is tested first because it also passes IS_INTRESOURCE and would come out as "#0".
    if (!name)
        return {};
    // A name given as a number becomes its decimal text, so MAKEINTRESOURCE(32770) is looked up as
    // "#32770".
    if (IS_INTRESOURCE(name))
        return "#" + std::to_string(reinterpret_cast<UINT_PTR>(name));
    return name;
}

} // namespace

// A name that findClass already knows is left alone, so a repeated call adds no duplicate and the
// first registration keeps its procedure.
void registerSystemClass(const char* name, UINT style, WNDPROC proc, HCURSOR cursor, HBRUSH background) {
    if (wm().findClass(name, nullptr))
        return;
    auto cls = std::make_shared<WindowClass>();
    cls->name = name;
    cls->style = style;
    cls->proc = proc;
    cls->cursor = cursor;
    cls->background = background;
    cls->system = true;
    wm().classes.push_back(std::move(cls));
}

std::shared_ptr<WindowClass> findWindowClass(LPCSTR name, HINSTANCE instance) {
    ensureSystemClasses();
    return wm().findClass(classNameOf(name), instance);
}

} // namespace win32::user

ATOM RegisterClassA(const WNDCLASSA* wc) {
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    ensureSystemClasses();
    std::string name = wc->lpszClassName;
    // Only classes of the same module clash. A module may register a name the platform also uses,
    // and findClass then prefers the module's own class for that instance.
    for (const auto& cls : wm().classes) {
        if (!cls->system && cls->instance == wc->hInstance && win32::user::sameText(cls->name, name)) {
            SetLastError(ERROR_CLASS_ALREADY_EXISTS);
            return 0;
        }
    }
    auto cls = std::make_shared<WindowClass>();
    cls->name = name;
    cls->style = wc->style;
    cls->proc = wc->lpfnWndProc;
    cls->classExtra = wc->cbClsExtra;
    cls->windowExtra = wc->cbWndExtra;
    cls->instance = wc->hInstance;
    cls->icon = wc->hIcon;
    cls->cursor = wc->hCursor;
    cls->background = wc->hbrBackground;
    wm().classes.push_back(std::move(cls));
    // Rejected registrations return earlier and use up no atom: the first success gets 0xC000, the
    // next 0xC001.
    static ATOM nextAtom = 0xC000;
    return nextAtom++;
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance) {
    std::string name = className ? className : "";
    auto& classes = wm().classes;
    for (auto it = classes.begin(); it != classes.end(); ++it) {
        if (!(*it)->system && (*it)->instance == instance && win32::user::sameText((*it)->name, name)) {
            // The list gives up its reference here; a caller still holding the shared pointer
            // keeps the class object alive.
            classes.erase(it);
            return TRUE;
        }
    }
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
}

BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, WNDCLASSA* wc) {
    auto cls = findWindowClass(className, instance);
    if (!cls) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    if (wc) {
        wc->style = cls->style;
        wc->lpfnWndProc = cls->proc;
        wc->cbClsExtra = cls->classExtra;
        wc->cbWndExtra = cls->windowExtra;
        wc->hInstance = cls->instance;
        wc->hIcon = cls->icon;
        wc->hCursor = cls->cursor;
        wc->hbrBackground = cls->background;
        wc->lpszMenuName = nullptr;
        // The caller's own pointer is handed back, so the result does not depend on the lifetime
        // of the class's string.
        wc->lpszClassName = className;
    }
    return TRUE;
}

int GetClassNameA(HWND hwnd, LPSTR buffer, int size) {
    Window* w = window(hwnd);
    if (!w || !buffer || size <= 0)
        return 0;
    // WindowManager::find sets no class on the desktop window, so its name is supplied here
    // without following cls.
    const std::string& name = isDesktop(hwnd) ? std::string("#32769") : w->cls->name;
    // One byte is kept for the terminator: "Button" into a buffer of 4 gives "But" and returns 3.
    int n = std::min<int>(static_cast<int>(name.size()), size - 1);
    std::memcpy(buffer, name.data(), n);
    buffer[n] = 0;
    return n;
}
