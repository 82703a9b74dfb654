/*
 * Stateless helpers over Win32 windows for repainting, drawing, choosing a cursor and testing a
 * window's focus eligibility or class. Only firstTabStopChild builds on another of them, asking
 * isTabStop about each child; the rest stand alone.
 */
#include "toolkit/controls/win/WinWindowOps.h"

#include <cctype>
#include <cstring>

#include "platform/mfc/CWinApp.h"
#include "platform/mfc/CWnd.h"
#include "platform/win32/user/WinUser.h"
#include "resources/ResourceIds.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/Rect.h"
#include "toolkit/graphics/win/WinGraphicsImp.h"

namespace ControlMgmtImp {

void repaintWindow(CWnd& window, const GraphicsMgmt::Rect* area) {
    if (!area) {
        window.InvalidateRect(nullptr, TRUE);
        return;
    }
    // RECT leaves out its right and bottom edges: an area of 0, 0, 10, 10 marks pixels 0 to 9 each
    // way.
    const RECT rect{area->left, area->top, area->right, area->bottom};
    window.InvalidateRect(&rect, TRUE);
}

GraphicsMgmt::Graphics windowGraphics(CWnd* window) {
    auto* imp = new GraphicsMgmtImp::WinGraphicsImp();
    // A null window still yields a context, with no window attached.
    if (window)
        imp->attachWindow(window);
    return GraphicsMgmt::Graphics(GraphicsMgmt::GraphicsImpPtr(imp));
}

void showCursorOfType(int cursorType, bool fourIsHand) {
    HCURSOR cursor = nullptr;
    if (cursorType == 2)
        cursor = LoadCursorA(nullptr, IDC_WAIT);
    else if (cursorType == 3 || (cursorType == 4 && fourIsHand))
        cursor = LoadCursorA(AfxGetResourceHandle(), resources::HandCursor);
    else
        cursor = LoadCursorA(nullptr, IDC_ARROW);
    SetCursor(cursor);
}

bool isTabStop(HWND hwnd) {
    // IsWindowVisible also looks at the parents, so children of a hidden window do not count.
    return (GetWindowLongA(hwnd, GWL_STYLE) & WS_TABSTOP) && IsWindowEnabled(hwnd) && IsWindowVisible(hwnd);
}

HWND firstTabStopChild(HWND parent) {
    // Walks direct children only; grandchildren are not searched.
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (isTabStop(child))
            return child;
    return nullptr;
}

bool isWindowOfClass(HWND hwnd, const char* className) {
    if (!hwnd)
        return false;
    // Starts empty so that a failed GetClassNameA leaves a valid string to compare.
    char name[64] = "";
    GetClassNameA(hwnd, name, sizeof name);
    const std::size_t length = std::strlen(className);
    if (std::strlen(name) != length)
        return false;
    // The cast is needed because tolower is undefined for negative char values.
    for (std::size_t i = 0; i < length; ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) !=
            std::tolower(static_cast<unsigned char>(className[i])))
            return false;
    return true;
}

} // namespace ControlMgmtImp
