#include "uibridge/UIRetailSessionMgrBridgeImp.h"

#include <string>
#include <utility>

#include "datatier/base/MavletException.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/CWnd.h"
#include "platform/win32/gdi/SysColors.h"
#include "platform/win32/user/WinUser.h"
#include "uibridge/ApplicationServices.h"

namespace UIBridgeMgmt {

namespace {

constexpr UINT ProgramIcon = 100;
constexpr UINT TopicNavigatorIcon = 153;

bool registerWindowClass(const std::string& name, UINT icon) {
    WNDCLASS windowClass{};
    windowClass.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = AfxGetInstanceHandle();
    windowClass.hIcon = AfxGetApp() != nullptr ? AfxGetApp()->LoadIcon(icon) : nullptr;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    windowClass.lpszClassName = name.c_str();
    return AfxRegisterClass(&windowClass) != FALSE;
}

bool isLive(CWnd* window) {
    return window != nullptr && ::IsWindow(window->m_hWnd);
}

} // namespace

bool UIRetailSessionMgrBridgeImp::registerAllWindows() {
    const std::pair<const std::string&, UINT> classes[] = {
        {getMainWindowClassName(), ProgramIcon},
        {getFormsCentralClassName(), ProgramIcon},
        {getHelpCentralClassName(), ProgramIcon},
        {getReportClassName(), ProgramIcon},
        {getErrorCheckClassName(), ProgramIcon},
        {getTaxSummaryClassName(), ProgramIcon},
        {getTopicNavigatorClassName(), TopicNavigatorIcon},
        {getPopupExplanationClassName(), ProgramIcon},
    };
    for (const auto& [name, icon] : classes)
        if (!registerWindowClass(name, icon))
            return false;
    return true;
}

void UIRetailSessionMgrBridgeImp::exitApplication() {
    if (m_application != nullptr)
        m_application->exitApplication();
}

void UIRetailSessionMgrBridgeImp::restartApplication() {
    if (m_application != nullptr)
        m_application->restartApplication();
}

void UIRetailSessionMgrBridgeImp::openFormsCentral(const DataMgmt::TaxDataStoreHandle& store) {
    if (m_frames != nullptr)
        m_frames->openFormsCentral(store);
}

void UIRetailSessionMgrBridgeImp::openHelpCentral(const DataMgmt::TaxDataStoreHandle& store,
                                                  const DataMgmt::TaxReturnHandle& taxReturn,
                                                  const std::string& topic) {
    if (m_frames != nullptr)
        m_frames->openHelpCentral(store, taxReturn, topic);
}

void UIRetailSessionMgrBridgeImp::openPopupExplanation(const std::string& url) {
    if (m_frames != nullptr)
        m_frames->openPopupExplanation(url);
}

void UIRetailSessionMgrBridgeImp::openErrorCheck(const DataMgmt::TaxDataStoreHandle& store,
                                                 unsigned char inEfiling, int returnType) {
    if (m_frames != nullptr)
        m_frames->openErrorCheck(store, inEfiling != 0, returnType);
}

void UIRetailSessionMgrBridgeImp::openReport(const DataMgmt::TaxDataStoreHandle& store, int reportId) {
    if (m_frames != nullptr)
        m_frames->openReport(store, reportId);
}

void UIRetailSessionMgrBridgeImp::openTaxSummary(const DataMgmt::TaxDataStoreHandle& store) {
    if (m_frames != nullptr)
        m_frames->openTaxSummary(store);
}

void UIRetailSessionMgrBridgeImp::openTopicNavigator() {
    if (m_frames != nullptr)
        m_frames->openTopicNavigator();
}

UIMgmt::FormsCentralPresentModel* UIRetailSessionMgrBridgeImp::getFormsCentralPresentModel() {
    if (m_frames == nullptr || m_formsCentralFrame == nullptr)
        return nullptr;
    return m_frames->getFormsCentralPresentModel(m_formsCentralFrame);
}

void UIRetailSessionMgrBridgeImp::addWindow(CWnd* window, int id) {
    if (!m_windows.emplace(id, window).second)
        throw Exceptions::MavletException("A key with id " + std::to_string(id) + " already exists.",
                                          "UIRetailSessionMgrBridgeImp", "addWindow");
}

CWnd* UIRetailSessionMgrBridgeImp::findWindow(int id) const {
    const auto found = m_windows.find(id);
    return found == m_windows.end() ? nullptr : found->second;
}

void UIRetailSessionMgrBridgeImp::removeWindow(int id) {
    m_windows.erase(id);
    activateMainWindowIfAlone();
}

CWnd* UIRetailSessionMgrBridgeImp::mainWindow() const {
    CWnd* main = AfxGetMainWnd();
    return main != nullptr ? main : m_mainWindow;
}

void UIRetailSessionMgrBridgeImp::activateMainWindowIfAlone() {
    CWnd* main = mainWindow();
    if (m_windows.empty() && main != nullptr && main->m_hWnd != nullptr)
        SetForegroundWindow(main->m_hWnd);
}

void UIRetailSessionMgrBridgeImp::activateMainWindow() {
    CWnd* main = mainWindow();
    if (main != nullptr && main->m_hWnd != nullptr && main->IsWindowEnabled())
        SetForegroundWindow(main->m_hWnd);
}

void UIRetailSessionMgrBridgeImp::activateReport() {
    if (CWnd* report = findWindow(ReportWindowId))
        bringBack(report);
}

void UIRetailSessionMgrBridgeImp::enableMainWindow(bool enable) {
    CWnd* main = mainWindow();
    if (main != nullptr && main->m_hWnd != nullptr)
        main->EnableWindow(enable ? TRUE : FALSE);
}

void UIRetailSessionMgrBridgeImp::closeThroughFrame(int id) {
    CWnd* window = findWindow(id);
    if (window == nullptr)
        return;
    if (isLive(window))
        window->SendMessage(WM_CLOSE);
    // A window whose close handling did not report it is forgotten here.
    if (findWindow(id) == window)
        removeWindow(id);
}

void UIRetailSessionMgrBridgeImp::closeHelpCentral() {
    closeThroughFrame(HelpCentralWindowId);
}

void UIRetailSessionMgrBridgeImp::closeTopicNavigator() {
    closeThroughFrame(TopicNavigatorWindowId);
}

void UIRetailSessionMgrBridgeImp::closeTaxSummary() {
    closeThroughFrame(TaxSummaryWindowId);
}

void UIRetailSessionMgrBridgeImp::closeReport() {
    const bool registered = isRegistered(ReportWindowId);
    closeThroughFrame(ReportWindowId);
    enableMainWindow(true);
    if (registered)
        activateMainWindowIfAlone();
}

void UIRetailSessionMgrBridgeImp::closePopupExplanation() {
    CWnd* window = findWindow(PopupExplanationWindowId);
    if (window == nullptr)
        return;
    if (isLive(window))
        window->PostMessage(WM_CLOSE);
    activateMainWindowIfAlone();
}

void UIRetailSessionMgrBridgeImp::closeAllWindows() {
    closeTopicNavigator();
    for (int id :
         {FormsCentralWindowId, HelpCentralWindowId, ErrorCheckWindowId, ReportWindowId, TaxSummaryWindowId})
        closeThroughFrame(id);
}

void UIRetailSessionMgrBridgeImp::hideAllWindows() {
    for (const auto& [id, window] : m_windows)
        window->ShowWindow(SW_HIDE);
}

void UIRetailSessionMgrBridgeImp::showAllWindows() {
    for (const auto& [id, window] : m_windows) {
        if (window->IsWindowVisible())
            continue;
        window->ShowWindow(SW_RESTORE);
        SetForegroundWindow(window->m_hWnd);
    }
}

void UIRetailSessionMgrBridgeImp::bringBack(CWnd* window) {
    if (window->IsIconic())
        window->ShowWindow(SW_RESTORE);
    SetForegroundWindow(window->m_hWnd);
}

CWnd* UIRetailSessionMgrBridgeImp::openWindow(int id, const std::function<CWnd*()>& makeFrame,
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

bool UIRetailSessionMgrBridgeImp::forgetWindow(int id, CWnd*& frame) {
    const bool registered = isRegistered(id);
    if (registered)
        m_windows.erase(id);
    frame = nullptr;
    return registered;
}

void UIRetailSessionMgrBridgeImp::closeFormsCentral() {
    CWnd* window = findWindow(FormsCentralWindowId);
    if (window != nullptr)
        window->DestroyWindow();
    formsCentralClosed();
}

void UIRetailSessionMgrBridgeImp::formsCentralClosed() {
    const bool registered = forgetWindow(FormsCentralWindowId, m_formsCentralFrame);
    enableMainWindow(true);
    if (registered)
        activateMainWindowIfAlone();
    if (m_formsCentralClosedCall)
        m_formsCentralClosedCall();
}

void UIRetailSessionMgrBridgeImp::postCloseFormsCentral() {
    enableMainWindow(true);
    activateMainWindowIfAlone();
    if (CWnd* window = findWindow(FormsCentralWindowId))
        window->PostMessage(WM_CLOSE);
}

void UIRetailSessionMgrBridgeImp::closeErrorCheck() {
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

void UIRetailSessionMgrBridgeImp::errorCheckClosed() {
    const bool registered = forgetWindow(ErrorCheckWindowId, m_errorCheckFrame);
    if (m_formsCentralFrame == nullptr)
        enableMainWindow(true);
    if (registered)
        activateMainWindowIfAlone();
    if (m_errorCheckClosedCall)
        m_errorCheckClosedCall();
}

void UIRetailSessionMgrBridgeImp::postCloseErrorCheck() {
    enableMainWindow(true);
    activateMainWindowIfAlone();
    if (CWnd* window = findWindow(ErrorCheckWindowId))
        window->PostMessage(WM_CLOSE);
}

} // namespace UIBridgeMgmt
