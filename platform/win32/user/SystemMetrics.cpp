// System metrics (classic Windows sizes), system colours and their brushes,
// and beeps.

#include "platform/win32/gdi/GdiObjects.h"
#include "platform/win32/gdi/SysColors.h"
#include "platform/win32/user/DisplayDriver.h"
#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/WinUser.h"

#include <map>
#include <memory>

// Answers size queries from fixed pixel values, except the screen size, which comes from the
// display driver on each call; an index without a case gives 0. Colour queries go straight to the
// GDI colour table, while brushes are built on first request and then kept. Beeps ring through the
// driver and are also recorded in a list that can be read back and cleared.
int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
        return win32::user::displayDriver().screenSize().cx;
    case SM_CYSCREEN:
        return win32::user::displayDriver().screenSize().cy;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return 16;
    case SM_CYCAPTION:
    case SM_CYMENU:
        return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    default:
        return 0;
    }
}

DWORD GetSysColor(int index) {
    return win32::gdi::systemColor(index);
}

// One brush per system colour, never deleted, painting whatever colour the
// index has at the time (tests may change the scheme).
HBRUSH GetSysColorBrush(int index) {
    if (index < 0 || index >= win32::gdi::SystemColorCount)
        return nullptr;
    // The map's shared pointers keep each brush alive until the program ends, so repeated calls
    // for one index return the same handle.
    static std::map<int, std::shared_ptr<win32::gdi::BrushObject>> brushes;
    auto& brush = brushes[index];
    if (!brush) {
        brush = std::make_shared<win32::gdi::BrushObject>();
        // This colour is a snapshot from the first request; later calls skip this block, so only
        // the index stored below can follow a scheme change.
        brush->log = LOGBRUSH{BS_SOLID, win32::gdi::systemColor(index), 0};
        brush->systemColor = index;
        brush->stock = true;
        win32::gdi::registerObject(brush);
    }
    return static_cast<HBRUSH>(brush->handle);
}

namespace {

std::vector<UINT>& beepList() {
    static std::vector<UINT> list;
    return list;
}

} // namespace

BOOL MessageBeep(UINT type) {
    beepList().push_back(type);
    win32::user::displayDriver().bell();
    return TRUE;
}

namespace win32::user {

// Refers to the live list: later beeps show up in it and resetBeeps empties it, so copy it to keep
// a snapshot.
const std::vector<UINT>& beeps() {
    return beepList();
}

void resetBeeps() {
    beepList().clear();
}

} // namespace win32::user
