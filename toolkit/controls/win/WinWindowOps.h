#pragma once

#include "platform/win32/base/WinTypes.h"

class CWnd;

namespace GraphicsMgmt {
class Graphics;
class Rect;
} // namespace GraphicsMgmt

namespace ControlMgmtImp {

// What the viewport and dialog implementations do alike on their windows.

// Invalidates the area of the window, or all of it when null, with the
// background to be erased.
void repaintWindow(CWnd& window, const GraphicsMgmt::Rect* area);

// A graphics context on a device context of the window, given back when the
// last copy goes.
GraphicsMgmt::Graphics windowGraphics(CWnd* window);

// Makes the cursor of a viewport's cursor type current: 2 the wait cursor,
// 3 the hand ("IDC_MVHAND"), 4 the hand too where `fourIsHand`, anything
// else the arrow.
void showCursorOfType(int cursorType, bool fourIsHand);

// A window the keyboard focus may move to: a visible, enabled tab stop.
bool isTabStop(HWND hwnd);
// The first such child of the window in z-order, or NULL.
HWND firstTabStopChild(HWND parent);

// Whether the window's class has this name, compared without regard to case.
bool isWindowOfClass(HWND hwnd, const char* className);

} // namespace ControlMgmtImp
