#include "uibridge/UIRetailSessionMgrBridgeImp.h"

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
    m_application->exitApplication();
}

void UIRetailSessionMgrBridgeImp::restartApplication() {
    m_application->restartApplication();
}

} // namespace UIBridgeMgmt
