#pragma once

#include <string>

#include "glyphs/charts/GlyphChartFactory.h"
#include "platform/mfc/CWinApp.h"
#include "shell/MavletRetail.h"
#include "shell/ShellServices.h"
#include "toolkit/controls/win/WinControlFactory.h"
#include "toolkit/graphics/win/WinColorFactory.h"
#include "toolkit/graphics/win/WinDIBitmapFactory.h"
#include "toolkit/graphics/win/WinFontFactory.h"
#include "toolkit/graphics/win/WinIconFactory.h"
#include "uibridge/UIRetailSessionMgrBridgeImp.h"

class CMenu;

namespace Exceptions {
class MavletException;
}
namespace UIMgmt {
class DynamicMenuItemStateIter;
class MenuPresentationModel;
} // namespace UIMgmt

// The application object, one per process. It holds the platform factories
// of the toolkit, each of which registers itself as the process-wide factory
// of its kind as it is built, so they all exist before any window, control,
// font, colour or bitmap is made; they go last, in the reverse order. The
// chart factory after them makes the charts of screen pages.
//
// InitInstance makes sure only one copy runs, runs the start-up, creates
// and places the main window; Run is the message loop, which reports a
// MavletException that escapes a handler and goes on; the destructor takes
// the program down in a fixed order and, when asked, starts it again.
class MavletRetailWin : public CWinApp, public MavletRetail {
public:
    MavletRetailWin();
    MavletRetailWin(const MavletRetailWin&) = delete;
    MavletRetailWin& operator=(const MavletRetailWin&) = delete;
    ~MavletRetailWin() override;

    // The application object once it passed the single-instance check;
    // null before and after.
    static MavletRetailWin* getApplication();

    // CWinApp
    BOOL InitInstance() override;
    int Run() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // One queued notification of the event dispatcher per idle call; the
    // platform's own idle work only when none was waiting.
    BOOL OnIdle(LONG lCount) override;
    int ExitInstance() override;
    // The save question of the open return; no question once a restart was asked.
    BOOL SaveAllModified() override;
    // A command from another copy or from the command line: the shell's own
    // open request first, then the program's DDE commands.
    BOOL OnDDECommand(LPSTR lpszCommand) override;
    // A return file another copy handed over opens as File, Open would open it.
    BOOL OpenDocumentFile(LPCSTR lpszFileName) override;

    // MavletRetail
    void exitApplication() override;
    void restartApplication() override;
    void updateMainWindowTitle() override;
    int getArgumentCount() override;
    char** getArguments() override;
    char* getCommandLine() override;
    void checkScreenResolution() override;
    void createMainWindow(UIBridgeMgmt::RetailSessionManagerImp* sessionManager) override;
    BusinessMgmt::BusinessMgr* createBusinessManager() override;
    ReviewMgmt::ReviewInitiatorFactory* createReviewInitiatorFactory() override;
    IOMgmt::IOFactory* createIOFactory() override;
    ImportMgmt::ImporterFactory* createImporterFactory() override;
    // Registers the PDF driver's own copy in the program folder first when
    // no copy is registered, so that Save As PDF finds a driver.
    PrintMgmt::PrintMgrImp* createPrintManagerImp() override;
    char* getHelpFilePath() override;
    bool hasStartupFileOption() override;
    // Batch mode: prints as the command line asks; the exit status says
    // whether the return printed.
    void printFromCommandLine() override;

    // Carries out each menu state's action on the menu, in order: change an
    // entry's text (0), insert an entry before the anchor (1), delete an
    // entry (2), remove the entries of a top-level drop-down that show the
    // state's text, each with a separator after it (3), or move an entry
    // behind the anchor (4). Menu calls that find nothing change nothing.
    static void applyDynamicMenuStates(UIMgmt::DynamicMenuItemStateIter states, CMenu* menu,
                                       UIMgmt::MenuPresentationModel* model);
    // A form pane's context menu: the states its model gives the entries,
    // and every entry whose command the model disables greyed.
    void applyContextMenuStates(CMenu* popup, ControlMgmt::Viewport* viewport, bool formMenu) override;

    // Another copy runs: it is brought forward and this copy must end.
    BOOL isAlreadyRunning();
    // Hands a "-money:" command or a return file of this copy's command line
    // to the running copy, waiting a while for a copy that is still starting;
    // true when it was handed over. False with nothing to hand over, when the
    // running copy ended meanwhile (this copy then holds the single-instance
    // name and starts in its place), or after telling the person that the
    // running copy did not take it (this copy then ends).
    bool forwardToRunningInstance();
    // Starts the COM class server. False when the program is to end: COM
    // would not start, the class object could not be registered, or the
    // command line asked to register or unregister the server (/RegServer,
    // /UnregServer as its last word), which was then done.
    BOOL registerComServer();

    // The open secondary windows, hidden, shown and closed with the main one.
    UIBridgeMgmt::UIRetailSessionMgrBridgeImp& getWindowRegistry() { return getSessionManager(); }

    bool isPrimaryInstance() const { return m_primaryInstance; }
    bool hasStartupFailed() const { return m_startupFailed; }
    bool isRestartRequested() const { return m_restart; }
    bool isComServer() const { return m_comServer != 0; }

private:
    // The exception's text with "\n (see Class::method())".
    static std::string describe(const Exceptions::MavletException& exception);
    void deletePlanFile();
    bool startUpFailed();
    bool createMainFrameWindow();
    void placeMainWindow();
    void runUpdateOnStart();
    // A DDE command on the program's own command line runs as one from another copy.
    void runCommandLineCommand();
    void installShellServices();
    void withdrawShellServices();

    GraphicsMgmtImp::WinFontFactory m_fontFactory;
    GraphicsMgmtImp::WinColorFactory m_colorFactory;
    GraphicsMgmtImp::WinDIBitmapFactory m_bitmapFactory;
    ControlMgmtImp::WinControlFactory m_controlFactory;
    GraphicsMgmtImp::WinIconFactory m_iconFactory;
    GlyphMgmt::GlyphChartFactory m_chartFactory;
    bool m_primaryInstance = false;
    bool m_startupFailed = false;
    int m_comServer = 0;
    bool m_restart = false;
    int m_batchExitCode = 0;
    // Set when another copy runs and this one had nothing it could hand over,
    // or the running copy did not take it.
    bool m_notStarted = false;
    // Set when the running copy ended while this one waited to hand over to it.
    bool m_takesOver = false;
    // Set when the command line asked to register or unregister the COM
    // server and the registry could not be written: the program ends with
    // a failure status.
    bool m_registrationFailed = false;
    HANDLE m_instanceMutex = nullptr;
    ShellSecondaryFrames m_secondaryFrames{*this, getSessionManager()};
    ShellRetailServices m_retailServices{*this, getSessionManager()};
    ShellFormPaneServices m_formPaneServices{*this, getSessionManager()};
};
