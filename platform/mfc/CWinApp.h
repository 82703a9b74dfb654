#pragma once

// The class library's application: its name and files, the main window, the
// message loop with idle processing, the command line, the shell-open DDE
// server, the wait cursor, icons and cursors, and the global functions that
// reach the application.

#include "platform/mfc/CCmdTarget.h"
#include "platform/win32/user/UserTypes.h"

#include <memory>
#include <string>

class CPrintDialog;
class CWnd;
struct PRINTDLGA;

namespace win32::dde {
class Server;
}

// The string resource that names the application when no name is given.
constexpr UINT AFX_IDS_APP_TITLE = 0xE000;

// What ParseCommandLine finds: each argument starting with "-" or "/" is a
// flag ("Embedding" and "Automation", in any case, say that COM started the
// program), the first other argument is a file name.
class CCommandLineInfo {
public:
    CCommandLineInfo() = default;
    virtual ~CCommandLineInfo() = default;

    // One argument, without its "-" or "/" when it is a flag.
    virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    std::string m_strFileName;
};

// Reads the program's arguments into `info` as ParseCommandLine does, without
// what ParseCommandLine then does for a program that COM started.
void AfxReadCommandLine(CCommandLineInfo& info);

class CWinApp : public CCmdTarget {
public:
    // Registers the one application of the process.
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;

    LPCSTR m_pszAppName = nullptr;
    LPCSTR m_pszExeName = nullptr;
    LPCSTR m_pszHelpFilePath = nullptr;
    LPSTR m_lpCmdLine = nullptr;
    HINSTANCE m_hInstance = nullptr;
    CWnd* m_pMainWnd = nullptr;

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // The message loop: idle processing while nothing is queued, then one
    // message; WM_QUIT ends it with ExitInstance's answer.
    virtual int Run();
    // n = 0: the main frame's command states (answers TRUE); n = 1: frees
    // the temporary window, menu and drawing wrappers (answers FALSE).
    virtual BOOL OnIdle(LONG lCount);
    // The pre-translation walk from the message's window up.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // One message: FALSE on WM_QUIT, which is posted again for the outer loop.
    virtual BOOL PumpMessage();

    // Asked before the main window closes; FALSE keeps it open.
    virtual BOOL SaveAllModified();
    // Closes the main window (the program's exit command).
    void OnAppExit();

    // Hands each argument of the program's command line to rCmdInfo. A
    // program started by COM is not under the user's control (AfxOle.h).
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);

    // Serves DDE executes for the service named m_pszExeName and the topic
    // "System"; each one reaches OnDDECommand from the message loop, in the
    // order they came, once the program is amid nothing else (no question
    // up, no command or earlier execute half done). Every
    // execute, handled or not, also brings the main window forward (restored
    // when minimised): windows of one process cannot be raised by another
    // here, so a copy that asks by DDE is how the running copy comes forward.
    void EnableShellOpen();
    // The shell's own command: [open("file")] hands the file to
    // OpenDocumentFile and is handled whatever that answers. Any other
    // command is not handled.
    virtual BOOL OnDDECommand(LPSTR lpszCommand);
    // The base opens nothing (the program has no document templates).
    virtual BOOL OpenDocumentFile(LPCSTR lpszFileName);

    // Remembers HKEY_CURRENT_USER\Software\<key> for profile settings.
    void SetRegistryKey(LPCSTR lpszRegistryKey);
    LPCSTR m_pszRegistryKey = nullptr;
    // Accepted for the program's sake; nothing to do here.
    BOOL Enable3dControls();

    // +1 begins, -1 ends, 0 shows the wait cursor again while it is begun.
    virtual void DoWaitCursor(int nCode);

    HICON LoadIcon(UINT nIDResource) const;
    HICON LoadIcon(LPCSTR lpszResourceName) const;
    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadCursor(LPCSTR lpszResourceName) const;
    HCURSOR LoadStandardCursor(LPCSTR lpszCursorName) const;
    HICON LoadStandardIcon(LPCSTR lpszIconName) const;

    // The application's printer: the one chosen last (by the print dialog
    // or SelectPrinter), else the default printer of the store, which it
    // follows while the choice was the default. FALSE when there is none;
    // the blocks handed out stay the application's.
    BOOL GetPrinterDeviceDefaults(PRINTDLGA* pPrintDlg);
    // Runs the dialog on the application's printer; whatever it answers
    // becomes the application's printer (Cancel leaves it as it was).
    int DoPrintDialog(CPrintDialog* pPD);
    // Takes over the blocks; the previous ones are freed when asked.
    void SelectPrinter(HGLOBAL hDevNames, HGLOBAL hDevMode, BOOL bFreeOld = TRUE);

protected:
    void UpdatePrinterSelection(BOOL bForceDefaults);

    HGLOBAL m_hDevMode = nullptr;
    HGLOBAL m_hDevNames = nullptr;

private:
    std::string m_appName;
    std::string m_exeName;
    std::string m_helpPath;
    std::string m_cmdLine;
    std::string m_registryKey;
    MSG m_msgCur{};
    std::unique_ptr<win32::dde::Server> m_shellOpen;
    bool m_servingShellOpen = false;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
LPCSTR AfxGetAppName();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();

// How often the wait cursor is begun more than ended.
int AfxWaitCursorCount();

// A message box owned by the main window's last active pop-up, captioned
// with the application's name.
int AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));

// Accepted for the program's sake: dialogs hold controls without it.
void AfxEnableControlContainer();
