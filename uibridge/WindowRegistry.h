#pragma once

#include "platform/win32/base/WinTypes.h"

class CWnd;

namespace DataMgmt {
class TaxDataStoreHandle;
}

namespace UIBridgeMgmt {

// The ids under which the program's secondary windows are registered.
enum WindowId {
    FormsCentralWindowId = 1,
    HelpCentralWindowId = 2,
    ReportWindowId = 3,
    TopicNavigatorWindowId = 4,
    ErrorCheckWindowId = 5,
    TaxSummaryWindowId = 6,
    PopupExplanationWindowId = 7,
};

// Where the secondary windows open, from the main window's remembered
// content area and the navigator's remembered placement in the program
// configuration; content-area rectangles are converted from the main
// window's client coordinates to the screen.

// The report window; report 13 (the e-file rejection report) leaves 140
// pixels on the left for its own list.
RECT reportRectangle(CWnd* mainWindow, int reportId);
// 520 wide; 475 high for a store with more than one return, else 320.
RECT taxSummaryRectangle(CWnd* mainWindow, const DataMgmt::TaxDataStoreHandle& store);
// The remembered placement when it has a size, else 505 x 450 at the
// bottom-left corner of the content area.
RECT navigatorRectangle(CWnd* mainWindow);

} // namespace UIBridgeMgmt
