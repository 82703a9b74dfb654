#pragma once

// The class library's application: its name and files, the main window, the
// message loop with idle processing, the wait cursor, icons and cursors, and
// the global functions that reach the application.

#include "platform/mfc/CCmdTarget.h"
#include "platform/win32/user/UserTypes.h"

#include <string>

class CPrintDialog;
class CWnd;
struct PRINTDLGA;

// The string resource that names the application when no name is given.
constexpr UINT AFX_IDS_APP_TITLE = 0xE000;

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
    // n = 0: command states (answers TRUE); n = 1: frees the temporary
    // window and drawing wrappers (answers FALSE).
    virtual BOOL OnIdle(LONG lCount);
    // The pre-translation walk from the message's window up.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // One message: FALSE on WM_QUIT, which is posted again for the outer loop.
    virtual BOOL PumpMessage();

    // Asked before the main window closes; FALSE keeps it open.
    virtual BOOL SaveAllModified();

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
    MSG m_msgCur{};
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
