#include "uibridge/WindowRegistry.h"

#include <string>

#include "datatier/base/MavletException.h"
#include "datatier/config/ConfigurationKeys.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/CWnd.h"
#include "platform/win32/user/WinUser.h"

namespace UIBridgeMgmt {

void WindowRegistry::addWindow(CWnd* window, int id) {
    if (!m_windows.emplace(id, window).second)
        throw Exceptions::MavletException("A key with id " + std::to_string(id) + " already exists.",
                                          "UIRetailSessionMgrBridgeImp", "addWindow");
}

CWnd* WindowRegistry::findWindow(int id) const {
    const auto found = m_windows.find(id);
    return found == m_windows.end() ? nullptr : found->second;
}

void WindowRegistry::removeWindow(int id) {
    m_windows.erase(id);
    activateMainWindowIfAlone();
}

CWnd* WindowRegistry::mainWindow() const {
    CWnd* main = AfxGetMainWnd();
    return main != nullptr ? main : m_mainWindow;
}

void WindowRegistry::activateMainWindowIfAlone() {
    CWnd* main = mainWindow();
    if (m_windows.empty() && main != nullptr && main->m_hWnd != nullptr)
        SetForegroundWindow(main->m_hWnd);
}

void WindowRegistry::activateMainWindow() {
    CWnd* main = mainWindow();
    if (main != nullptr && main->m_hWnd != nullptr && main->IsWindowEnabled())
        SetForegroundWindow(main->m_hWnd);
}

void WindowRegistry::enableMainWindow(bool enable) {
    CWnd* main = mainWindow();
    if (main != nullptr && main->m_hWnd != nullptr)
        main->EnableWindow(enable ? TRUE : FALSE);
}

void WindowRegistry::closeAllWindows() {
    for (int id : {TopicNavigatorWindowId, FormsCentralWindowId, HelpCentralWindowId, ErrorCheckWindowId,
                   ReportWindowId, TaxSummaryWindowId}) {
        CWnd* window = findWindow(id);
        if (window == nullptr)
            continue;
        window->SendMessage(WM_CLOSE);
        // A window whose close handler did not report it is forgotten here.
        if (findWindow(id) == window)
            removeWindow(id);
    }
}

void WindowRegistry::hideAllWindows() {
    for (const auto& [id, window] : m_windows)
        window->ShowWindow(SW_HIDE);
}

void WindowRegistry::showAllWindows() {
    for (const auto& [id, window] : m_windows) {
        if (window->IsWindowVisible())
            continue;
        window->ShowWindow(SW_RESTORE);
        SetForegroundWindow(window->m_hWnd);
    }
}

void WindowRegistry::bringBack(CWnd* window) {
    if (window->IsIconic())
        window->ShowWindow(SW_RESTORE);
    SetForegroundWindow(window->m_hWnd);
}

CWnd* WindowRegistry::openWindow(int id, const std::function<CWnd*()>& makeFrame,
                                 const std::function<BOOL(CWnd*)>& createWindow, bool* wasOpen) {
    if (CWnd* open = findWindow(id)) {
        if (wasOpen != nullptr)
            *wasOpen = true;
        bringBack(open);
        return open;
    }
    if (wasOpen != nullptr)
        *wasOpen = false;
    CWnd* frame = makeFrame();
    if (!createWindow(frame))
        return nullptr;
    addWindow(frame, id);
    return frame;
}

bool WindowRegistry::forgetWindow(int id, CWnd*& frame) {
    const bool registered = isRegistered(id);
    if (registered)
        m_windows.erase(id);
    frame = nullptr;
    return registered;
}

void WindowRegistry::closeFormsCentral() {
    CWnd* window = findWindow(FormsCentralWindowId);
    if (window != nullptr)
        window->DestroyWindow();
    formsCentralClosed();
}

void WindowRegistry::formsCentralClosed() {
    const bool registered = forgetWindow(FormsCentralWindowId, m_formsCentralFrame);
    enableMainWindow(true);
    if (registered)
        activateMainWindowIfAlone();
    if (m_formsCentralClosedCall)
        m_formsCentralClosedCall();
}

void WindowRegistry::postCloseFormsCentral() {
    enableMainWindow(true);
    activateMainWindowIfAlone();
    if (CWnd* window = findWindow(FormsCentralWindowId))
        window->PostMessage(WM_CLOSE);
}

void WindowRegistry::closeErrorCheck() {
    CWnd* window = findWindow(ErrorCheckWindowId);
    if (window != nullptr)
        window->DestroyWindow();
    const bool registered = forgetWindow(ErrorCheckWindowId, m_errorCheckFrame);
    enableMainWindow(true);
    if (registered)
        activateMainWindowIfAlone();
    if (m_errorCheckClosedCall)
        m_errorCheckClosedCall();
}

void WindowRegistry::errorCheckClosed() {
    const bool registered = forgetWindow(ErrorCheckWindowId, m_errorCheckFrame);
    if (m_formsCentralFrame == nullptr)
        enableMainWindow(true);
    if (registered)
        activateMainWindowIfAlone();
    if (m_errorCheckClosedCall)
        m_errorCheckClosedCall();
}

void WindowRegistry::postCloseErrorCheck() {
    enableMainWindow(true);
    activateMainWindowIfAlone();
    if (CWnd* window = findWindow(ErrorCheckWindowId))
        window->PostMessage(WM_CLOSE);
}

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
