#include "uibridge/WindowRegistry.h"

#include "datatier/config/ConfigurationKeys.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "platform/mfc/CWnd.h"

namespace UIBridgeMgmt {

namespace {

int setting(const char* key, int defaultValue) {
    return DataMgmt::MavletConfiguration::getInstance().getIntegerProperty(key, defaultValue);
}

RECT toScreen(CWnd* mainWindow, RECT r) {
    if (mainWindow != nullptr && mainWindow->m_hWnd != nullptr)
        mainWindow->ClientToScreen(&r);
    return r;
}

bool hasMoreThanOneReturn(const DataMgmt::TaxDataStoreHandle& store) {
    if (store.isEmpty())
        return false;
    DataMgmt::TaxReturnHandleIter returns = store.getTaxReturns();
    if (returns.atEOL())
        return false;
    returns.next();
    return !returns.atEOL();
}

} // namespace

RECT reportRectangle(CWnd* mainWindow, int reportId) {
    const int x = setting(ui_prop_main_cnt_x, 0);
    const int y = setting(ui_prop_main_cnt_y, 0);
    RECT r{x, y, x + setting(ui_prop_main_cnt_width, 628), y + setting(ui_prop_main_cnt_height, 528)};
    if (reportId == 13)
        r.left += 140;
    return toScreen(mainWindow, r);
}

RECT taxSummaryRectangle(CWnd* mainWindow, const DataMgmt::TaxDataStoreHandle& store) {
    const int x = setting(ui_prop_main_cnt_x, 0);
    const int y = setting(ui_prop_main_cnt_y, 0);
    return toScreen(mainWindow, RECT{x, y, x + 520, y + (hasMoreThanOneReturn(store) ? 475 : 320)});
}

RECT navigatorRectangle(CWnd* mainWindow) {
    const int width = setting(ui_prop_navigator_wnd_width, 0);
    const int height = setting(ui_prop_navigator_wnd_height, 0);
    if (width != 0 && height != 0) {
        const int x = setting(ui_prop_navigator_wnd_x, 200);
        const int y = setting(ui_prop_navigator_wnd_y, 200);
        return RECT{x, y, x + width, y + height};
    }
    const int left = setting(ui_prop_main_cnt_x, 0);
    const int bottom = setting(ui_prop_main_cnt_y, 0) + setting(ui_prop_main_cnt_height, 450);
    return toScreen(mainWindow, RECT{left, bottom - 450, left + 505, bottom});
}

} // namespace UIBridgeMgmt
