#include "platform/mfc/CWinApp.h"

#include "platform/dde/DdeServer.h"
#include "platform/mfc/AfxOle.h"
#include "platform/mfc/AfxRes.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CFrameWnd.h"
#include "platform/mfc/CGdiObject.h"
#include "platform/mfc/CMenu.h"
#include "platform/mfc/CPrintDialog.h"
#include "platform/mfc/CWnd.h"
#include "platform/win32/kernel/GlobalMemory.h"
#include "platform/win32/kernel/Program.h"
#include "platform/win32/kernel/Resources.h"
#include "platform/win32/spool/PrintDialog.h"
#include "platform/win32/spool/Printers.h"
#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/WinUser.h"

#include <cctype>

namespace {

CWinApp* g_app = nullptr;
int g_waitCount = 0;
HCURSOR g_cursorBeforeWait = nullptr;

bool endsWithNoCase(const std::string& text, const char* suffix) {
    const std::string s = suffix;
    if (text.size() < s.size())
        return false;
    for (size_t i = 0; i < s.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - s.size() + i])) !=
            std::tolower(static_cast<unsigned char>(s[i])))
            return false;
    return true;
}

// How often the shell-open server looks for executes in the running program.
constexpr unsigned ShellOpenPollInterval = 100;

// Restored when minimised, then in front.
void bringMainWindowForward(CWnd* mainWindow) {
    if (mainWindow == nullptr || !::IsWindow(mainWindow->m_hWnd))
        return;
    if (::IsIconic(mainWindow->m_hWnd))
        ::ShowWindow(mainWindow->m_hWnd, SW_RESTORE);
    ::SetForegroundWindow(mainWindow->m_hWnd);
}

bool sameTextNoCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

// The command line after the program's path.
std::string argumentsPart(const char* commandLine) {
    std::string line = commandLine ? commandLine : "";
    size_t at = 0;
    if (!line.empty() && line[0] == '"') {
        at = line.find('"', 1);
        at = at == std::string::npos ? line.size() : at + 1;
    } else {
        while (at < line.size() && line[at] != ' ' && line[at] != '\t')
            ++at;
    }
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
        ++at;
    return line.substr(at);
}

} // namespace

void AfxOleResetLock();

void AfxDoWaitCursor(int nCode) {
    if (nCode > 0) {
        if (g_waitCount++ == 0)
            g_cursorBeforeWait = ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
        return;
    }
    if (nCode < 0) {
        if (g_waitCount == 0)
            return;
        if (--g_waitCount == 0)
            ::SetCursor(g_cursorBeforeWait ? g_cursorBeforeWait : ::LoadCursorA(nullptr, IDC_ARROW));
        return;
    }
    if (g_waitCount > 0)
        ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
}

int AfxWaitCursorCount() {
    return g_waitCount;
}

CWinApp::CWinApp(LPCSTR lpszAppName) {
    g_app = this;
    AfxOleResetLock();
    m_hInstance = win32::programInstance();
    AfxRegisterLibraryResources();

    const std::string module = win32::modulePath();
    const size_t slash = module.find_last_of("\\/");
    m_exeName = module.substr(slash == std::string::npos ? 0 : slash + 1);
    if (const size_t dot = m_exeName.rfind('.'); dot != std::string::npos)
        m_exeName.erase(dot);
    m_helpPath = module;
    if (endsWithNoCase(m_helpPath, ".exe"))
        m_helpPath.replace(m_helpPath.size() - 4, 4, ".HLP");
    m_cmdLine = argumentsPart(::GetCommandLineA());

    if (lpszAppName) {
        m_appName = lpszAppName;
    } else {
        char title[256] = "";
        if (::LoadStringA(m_hInstance, AFX_IDS_APP_TITLE, title, sizeof title) > 0)
            m_appName = title;
        else
            m_appName = m_exeName;
    }
    m_pszAppName = m_appName.c_str();
    m_pszExeName = m_exeName.c_str();
    m_pszHelpFilePath = m_helpPath.c_str();
    m_lpCmdLine = m_cmdLine.data();

    win32::user::setApplicationIdle([this](long count) { return OnIdle(count) != FALSE; });
}

CWinApp::~CWinApp() {
    m_shellOpen.reset();
    if (m_hDevMode)
        ::GlobalFree(m_hDevMode);
    if (m_hDevNames)
        ::GlobalFree(m_hDevNames);
    if (g_app == this) {
        g_app = nullptr;
        win32::user::setApplicationIdle(nullptr);
    }
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::ExitInstance() {
    return static_cast<int>(m_msgCur.wParam);
}

int CWinApp::Run() {
    for (;;) {
        LONG idleCount = 0;
        bool idle = true;
        MSG peek;
        while (idle && !::PeekMessageA(&peek, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++))
                idle = false;
            win32::user::setIdleWorkPending(idle);
        }
        do {
            // While a message is handled (a dialog's own loop may run in
            // it) this loop's idle work waits for it.
            win32::user::setIdleWorkPending(false);
            if (!PumpMessage())
                return ExitInstance();
            // Idle processing starts again after anything but painting,
            // timers and pointer moves.
            const UINT m = m_msgCur.message;
            if (m != WM_PAINT && m != WM_TIMER && m != WM_MOUSEMOVE && m != WM_NCMOUSEMOVE) {
                idle = true;
                idleCount = 0;
            }
            win32::user::setIdleWorkPending(idle);
        } while (::PeekMessageA(&peek, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinApp::OnIdle(LONG lCount) {
    if (lCount <= 0) {
        auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
        if (frame && ::IsWindow(frame->m_hWnd))
            frame->OnIdleUpdateCmdUI();
        return TRUE;
    }
    if (lCount == 1) {
        CWnd::DeleteTempMap();
        CMenu::DeleteTempMap();
        CDC::DeleteTempMap();
        CGdiObject::DeleteTempMap();
    }
    return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
    return AfxPreTranslateMessage(pMsg);
}

BOOL CWinApp::PumpMessage() {
    if (!::GetMessageA(&m_msgCur, nullptr, 0, 0)) {
        ::PostQuitMessage(static_cast<int>(m_msgCur.wParam));
        return FALSE;
    }
    win32::user::processMessage(m_msgCur);
    return TRUE;
}

BOOL CWinApp::SaveAllModified() {
    return TRUE;
}

void CWinApp::OnAppExit() {
    if (m_pMainWnd && ::IsWindow(m_pMainWnd->m_hWnd))
        m_pMainWnd->SendMessage(WM_CLOSE);
    else
        ::PostQuitMessage(0);
}

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL) {
    if (bFlag) {
        if (sameTextNoCase(pszParam, "Embedding"))
            m_bRunEmbedded = TRUE;
        else if (sameTextNoCase(pszParam, "Automation"))
            m_bRunAutomated = TRUE;
        return;
    }
    if (m_strFileName.empty())
        m_strFileName = pszParam;
}

void AfxReadCommandLine(CCommandLineInfo& info) {
    for (int i = 1; i < __argc; ++i) {
        const char* param = __argv[i];
        const bool flag = param[0] == '-' || param[0] == '/';
        info.ParseParam(flag ? param + 1 : param, flag, i + 1 == __argc);
    }
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
    AfxReadCommandLine(rCmdInfo);
    if (rCmdInfo.m_bRunEmbedded || rCmdInfo.m_bRunAutomated)
        AfxOleSetUserCtrl(FALSE);
}

void CWinApp::EnableShellOpen() {
    if (m_shellOpen)
        return;
    m_shellOpen =
        std::make_unique<win32::dde::Server>(m_exeName, "System", [this](const std::string& command) {
            struct Serving {
                explicit Serving(bool& flag) : flag(flag) { flag = true; }
                ~Serving() { flag = false; }
                bool& flag;
            } serving(m_servingShellOpen);
            std::string text = command; // the handler may change the text it is given
            OnDDECommand(text.data());
            bringMainWindowForward(m_pMainWnd);
        });
    // A request waits while the program is amid something (a question up, a
    // command half done, an earlier request still being carried out), so that
    // it never cuts into it: a second question over the first, say.
    m_shellOpen->holdWhile([this] { return m_servingShellOpen || win32::user::busyWithMessage(); });
    m_shellOpen->pollEvery(ShellOpenPollInterval);
}

BOOL CWinApp::OnDDECommand(LPSTR lpszCommand) {
    static constexpr char Open[] = "[open(\"";
    const std::string command = lpszCommand != nullptr ? lpszCommand : "";
    if (command.compare(0, sizeof Open - 1, Open) != 0)
        return FALSE;
    const std::size_t end = command.find('"', sizeof Open - 1);
    if (end == std::string::npos)
        return FALSE;
    OpenDocumentFile(command.substr(sizeof Open - 1, end - (sizeof Open - 1)).c_str());
    return TRUE;
}

BOOL CWinApp::OpenDocumentFile(LPCSTR) {
    return FALSE;
}

void CWinApp::SetRegistryKey(LPCSTR lpszRegistryKey) {
    m_registryKey = lpszRegistryKey ? lpszRegistryKey : "";
    m_pszRegistryKey = m_registryKey.c_str();
}

BOOL CWinApp::Enable3dControls() {
    return TRUE;
}

void AfxEnableControlContainer() {}

void CWinApp::DoWaitCursor(int nCode) {
    AfxDoWaitCursor(nCode);
}

HICON CWinApp::LoadIcon(UINT nIDResource) const {
    return ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
}
HICON CWinApp::LoadIcon(LPCSTR lpszResourceName) const {
    return ::LoadIconA(AfxGetResourceHandle(), lpszResourceName);
}
HCURSOR CWinApp::LoadCursor(UINT nIDResource) const {
    return ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
}
HCURSOR CWinApp::LoadCursor(LPCSTR lpszResourceName) const {
    return ::LoadCursorA(AfxGetResourceHandle(), lpszResourceName);
}
HCURSOR CWinApp::LoadStandardCursor(LPCSTR lpszCursorName) const {
    return ::LoadCursorA(nullptr, lpszCursorName);
}
HICON CWinApp::LoadStandardIcon(LPCSTR lpszIconName) const {
    return ::LoadIconA(nullptr, lpszIconName);
}

// ---------------------------------------------------------------- printer selection

namespace {

bool wasDefaultPrinter(HGLOBAL devNames) {
    const auto* names = static_cast<const DEVNAMES*>(::GlobalLock(devNames));
    if (!names)
        return false;
    const bool wasDefault = (names->wDefault & DN_DEFAULTPRN) != 0;
    ::GlobalUnlock(devNames);
    return wasDefault;
}

} // namespace

void CWinApp::UpdatePrinterSelection(BOOL bForceDefaults) {
    if (!bForceDefaults && m_hDevNames && !wasDefaultPrinter(m_hDevNames))
        return; // a printer the user chose stays chosen
    PRINTDLGA pd{};
    pd.lStructSize = sizeof pd;
    pd.Flags = PD_RETURNDEFAULT;
    if (!::PrintDlgA(&pd))
        return;
    if (m_hDevNames && win32::spool::deviceNameOf(m_hDevNames) == win32::spool::deviceNameOf(pd.hDevNames)) {
        // Still the default: keep the application's settings for it.
        ::GlobalFree(pd.hDevNames);
        ::GlobalFree(pd.hDevMode);
        return;
    }
    SelectPrinter(pd.hDevNames, pd.hDevMode);
}

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLGA* pPrintDlg) {
    UpdatePrinterSelection(m_hDevNames == nullptr);
    if (!m_hDevNames || !pPrintDlg)
        return FALSE;
    pPrintDlg->hDevNames = m_hDevNames;
    pPrintDlg->hDevMode = m_hDevMode;
    return TRUE;
}

int CWinApp::DoPrintDialog(CPrintDialog* pPD) {
    UpdatePrinterSelection(FALSE);
    pPD->m_pd.hDevMode = m_hDevMode;
    pPD->m_pd.hDevNames = m_hDevNames;
    const int response = static_cast<int>(pPD->DoModal());
    // The dialog replaced (and freed) the blocks it was given when it was
    // answered with OK.
    m_hDevMode = pPD->m_pd.hDevMode;
    m_hDevNames = pPD->m_pd.hDevNames;
    return response;
}

void CWinApp::SelectPrinter(HGLOBAL hDevNames, HGLOBAL hDevMode, BOOL bFreeOld) {
    if (bFreeOld) {
        if (m_hDevNames && m_hDevNames != hDevNames)
            ::GlobalFree(m_hDevNames);
        if (m_hDevMode && m_hDevMode != hDevMode)
            ::GlobalFree(m_hDevMode);
    }
    m_hDevNames = hDevNames;
    m_hDevMode = hDevMode;
}

CWinApp* AfxGetApp() {
    return g_app;
}
CWnd* AfxGetMainWnd() {
    return g_app ? g_app->m_pMainWnd : nullptr;
}
LPCSTR AfxGetAppName() {
    return g_app ? g_app->m_pszAppName : "";
}
HINSTANCE AfxGetInstanceHandle() {
    return win32::programInstance();
}
HINSTANCE AfxGetResourceHandle() {
    return win32::programInstance();
}

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT) {
    HWND owner = nullptr;
    if (CWnd* main = AfxGetMainWnd())
        owner = ::GetLastActivePopup(main->m_hWnd);
    return ::MessageBoxA(owner, lpszText, AfxGetAppName(), nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
    AfxRegisterLibraryResources();
    char text[1024] = "";
    ::LoadStringA(AfxGetResourceHandle(), nIDPrompt, text, sizeof text);
    return AfxMessageBox(text, nType, nIDHelp);
}
