#include "shell/MavletRetailWin.h"

#include <algorithm>

#include "datatier/base/MavletException.h"
#include "datatier/business/BusinessMgr.h"
#include "datatier/callbacks/UserInterface.h"
#include "datatier/config/ConfigurationKeys.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/IOMgr.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/utils/UtilitiesMgr.h"
#include "html/win/WinIEBrowserViews.h"
#include "import/importers/WinImporterFactory.h"
#include "mainwindow/MavletPresentationModel.h"
#include "online/internet/WebHelpers.h"
#include "online/review/BaseReviewInitiator.h"
#include "platform/com/ComRuntime.h"
#include "platform/win32/advapi/Registry.h"
#include "platform/win32/kernel/Clock.h"
#include "platform/win32/kernel/CrtFiles.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/Handles.h"
#include "platform/win32/kernel/NamedMutex.h"
#include "platform/win32/kernel/Processes.h"
#include "platform/win32/kernel/Program.h"
#include "platform/win32/user/WinUser.h"
#include "printing/win/PdfDriverSetup.h"
#include "printing/win/WinPrintMgrImp.h"
#include "shell/BatchPrinting.h"
#include "shell/MavletCOM.h"
#include "shell/NavigationFrame.h"
#include "shell/SplashScreen.h"
#include "toolkit/mvc/MvcDispatcher.h"
#include "uibridge/DataUIRetailBridgeImp.h"
#include "uibridge/RetailSessionManager.h"
#include "uibridge/RetailUserInterface.h"
#include "uibridge/UIRetailSessionMgrBridgeImp.h"
#include "uibridge/dialogs/DialogSupport.h"

#include <cctype>
#include <cstring>

namespace {

constexpr UINT MainFrameResource = 100;

MavletRetailWin* theApplication = nullptr;

DataMgmt::MavletConfiguration& configuration() {
    return DataMgmt::MavletConfiguration::getInstance();
}

// Whether the command line starts the program for COM (embedding or
// automation).
bool startedForCom() {
    CCommandLineInfo commandLine;
    AfxReadCommandLine(commandLine);
    return commandLine.m_bRunEmbedded || commandLine.m_bRunAutomated;
}

} // namespace

// The browser controls stand on the page layer's views, which the toolkit
// cannot reach by itself; they are made available with the control factory.
MavletRetailWin::MavletRetailWin() : CWinApp(nullptr) {
    InternetExplorerIntegration::installBrowserViews();
}

MavletRetailWin::~MavletRetailWin() {
    if (m_primaryInstance) {
        // A loop ended by a quit request (the screen check) leaves the main
        // window, which refers to the presentation model: it goes first.
        if (m_pMainWnd != nullptr && ::IsWindow(m_pMainWnd->m_hWnd))
            m_pMainWnd->DestroyWindow();
        setPresentationModel(nullptr);
        if (!m_startupFailed) {
            try {
                configuration().save(1);
            } catch (const Exceptions::MavletException& exception) {
                AfxMessageBox(describe(exception).c_str(), MB_OK);
            }
        }
        shutDown();
        DataMgmt::TaxReturn::unloadDlls();
        withdrawShellServices();
        if (m_instanceMutex != nullptr)
            CloseHandle(m_instanceMutex);
        m_instanceMutex = nullptr;
        theApplication = nullptr;
    }
    if (m_restart) {
        // The mutex is closed: the new copy does not find this one.
        std::string commandLine = GetCommandLineA();
        STARTUPINFOA startup{};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_SHOWNORMAL;
        PROCESS_INFORMATION process{};
        if (CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                           &startup, &process)) {
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
    }
    InternetExplorerIntegration::uninstallBrowserViews();
}

// The main model's commands, the form panes and the dialogs' Help buttons
// reach the shell through these from the first command on.
void MavletRetailWin::installShellServices() {
    getSessionManager().setSecondaryFrames(&m_secondaryFrames);
    UIRetailCmdMgmt::RetailServices::setInstance(&m_retailServices);
    UIMgmt::FormPaneServices::setInstance(&m_formPaneServices);
    UIBridgeMgmt::DialogHelp help;
    help.openForKey = [this](const std::string& key) {
        if (UIMgmt::MavletPresentationModel* model = getPresentationModel())
            model->openHelpForKey(key);
    };
    help.openForId = [this](int id) {
        if (UIMgmt::MavletPresentationModel* model = getPresentationModel())
            model->openHelpForId(id);
    };
    UIBridgeMgmt::setDialogHelp(std::move(help));
}

void MavletRetailWin::withdrawShellServices() {
    getSessionManager().setSecondaryFrames(nullptr);
    UIBridgeMgmt::setDialogHelp({});
    UIMgmt::FormPaneServices::setInstance(nullptr);
    UIRetailCmdMgmt::RetailServices::setInstance(nullptr);
}

MavletRetailWin* MavletRetailWin::getApplication() {
    return theApplication;
}

std::string MavletRetailWin::describe(const Exceptions::MavletException& exception) {
    return exception.getErrorText() + "\n (see " + exception.getClassName() +
           "::" + exception.getMethodName() + "())";
}

bool MavletRetailWin::startUpFailed() {
    m_startupFailed = true;
    return false;
}

BOOL MavletRetailWin::InitInstance() {
    m_instanceMutex = nullptr;
    // A print from the command line runs as a copy of its own: it hands its
    // return to no copy already running, and stands in the way of none.
    if (!BatchPrinting::requested() && isAlreadyRunning()) {
        m_primaryInstance = false;
        return startUpFailed();
    }
    m_primaryInstance = true;
    theApplication = this;
    if (!registerComServer())
        return startUpFailed();
    installShellServices();

    try {
        if (!startUp())
            return TRUE; // batch mode: printed already; the loop finds no main window
    } catch (const Exceptions::MavletException& exception) {
        AfxMessageBox(describe(exception).c_str(), MB_OK);
        return startUpFailed();
    }
    // The check for news at the end asks the name server where the product's
    // site is; the answer is sought now, while the main window is made. A copy
    // started for COM makes no such check.
    if (!startedForCom())
        InternetMgmt::prepareInternetCheck();

    AfxEnableControlContainer();
    Enable3dControls();
    SetRegistryKey("Mavlet2006");
    SplashScreen::enableSplashScreen(TRUE);
    if (!createMainFrameWindow())
        return startUpFailed();

    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    if (commandLine.m_bRunEmbedded || commandLine.m_bRunAutomated)
        return TRUE;
    EnableShellOpen();
    placeMainWindow();
    getPresentationModel()->offerRecoveredReturn();
    runUpdateOnStart();
    // The maker's news for this version, when the computer is online.
    DataMgmt::TaxDataMgrHandle::getInstance().checkNotifications();
    runCommandLineCommand();
    return TRUE;
}

namespace {

enum class ServerSwitch { None, Register, Unregister };

bool sameTextNoCase(const char* text, const char* word) {
    for (; *text != '\0' && *word != '\0'; ++text, ++word)
        if (std::tolower(static_cast<unsigned char>(*text)) !=
            std::tolower(static_cast<unsigned char>(*word)))
            return false;
    return *text == '\0' && *word == '\0';
}

// The text after a "-" or "/" must be the switch and nothing else, so the
// switch counts only as the command line's last word.
ServerSwitch findServerSwitch(const char* commandLine) {
    for (const char* at = std::strpbrk(commandLine, "-/"); at != nullptr; at = std::strpbrk(at + 1, "-/")) {
        if (sameTextNoCase(at + 1, "UnregServer"))
            return ServerSwitch::Unregister;
        if (sameTextNoCase(at + 1, "RegServer"))
            return ServerSwitch::Register;
    }
    return ServerSwitch::None;
}

} // namespace

BOOL MavletRetailWin::registerComServer() {
    m_comServer = 1;
    if (FAILED(CoInitialize(nullptr))) {
        m_comServer = 0;
        return FALSE;
    }
    MavletComModule& module = mavletComModule();
    module.Init(mavletObjectMap(), m_hInstance, &LIBID_MavletLib);
    module.dwThreadID = GetCurrentThreadId();

    const ServerSwitch serverSwitch = findServerSwitch(GetCommandLineA());
    if (serverSwitch != ServerSwitch::None) {
        HRESULT result = S_OK;
        if (serverSwitch == ServerSwitch::Unregister) {
            result = module.UpdateRegistryFromResource(IDR_MAVLET, FALSE);
            if (SUCCEEDED(result))
                result = module.UnregisterServer(TRUE);
        } else {
            result = module.UpdateRegistryFromResource(IDR_MAVLET, TRUE);
            if (SUCCEEDED(result))
                result = module.RegisterServer(TRUE);
        }
        m_registrationFailed = FAILED(result);
        m_comServer = 0;
        module.Term();
        CoUninitialize();
        return FALSE;
    }

    if (FAILED(module.RegisterClassObjects(CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE))) {
        m_comServer = 0;
        module.Term();
        CoUninitialize();
        return FALSE;
    }
    return TRUE;
}

// A frame whose window cannot be made deletes itself; the application then
// forgets it instead of keeping a dangling main window.
bool MavletRetailWin::createMainFrameWindow() {
    auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    try {
        if (frame != nullptr && frame->LoadFrame(MainFrameResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
            return true;
    } catch (const Exceptions::MavletException& exception) {
        AfxMessageBox(describe(exception).c_str(), MB_OK);
    }
    if (m_pMainWnd != nullptr && !::IsWindow(m_pMainWnd->m_hWnd))
        m_pMainWnd = nullptr;
    return false;
}

void MavletRetailWin::placeMainWindow() {
    const int width = configuration().getIntegerProperty(ui_prop_main_wnd_width, 0);
    const int height = configuration().getIntegerProperty(ui_prop_main_wnd_height, 0);
    if (width != 0 || height != 0) {
        // A place kept from a larger screen, or partly off this one, is
        // moved and cut down as little as needed to lie inside the screen.
        const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN),
                  screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
        const int shownWidth = std::min(width, screenWidth), shownHeight = std::min(height, screenHeight);
        const int x = std::clamp(configuration().getIntegerProperty(ui_prop_main_wnd_x, 0), 0,
                                 screenWidth - shownWidth);
        const int y = std::clamp(configuration().getIntegerProperty(ui_prop_main_wnd_y, 0), 0,
                                 screenHeight - shownHeight);
        m_pMainWnd->MoveWindow(x, y, shownWidth, shownHeight, TRUE);
        m_pMainWnd->ShowWindow(SW_SHOWNORMAL);
    } else {
        m_pMainWnd->ShowWindow(SW_SHOWMAXIMIZED);
    }
    m_pMainWnd->UpdateWindow();
}

// The first start offers the online update once, later ones run the
// automatic update (the update reminder); both belong to the main model.
void MavletRetailWin::runUpdateOnStart() {
    if (configuration().getBooleanProperty(ui_prop_update_on_start, true)) {
        configuration().setBooleanProperty(ui_prop_update_on_start, false);
        configuration().save(1);
        getPresentationModel()->offerUpdate();
    } else {
        getPresentationModel()->autoUpdate();
    }
}

// A MavletException that escapes a handler is shown and the loop goes on,
// so that the open return is not dropped without its save question.
// Without a main window (batch mode, a COM-less start) the loop ends at once.
int MavletRetailWin::Run() {
    if (m_pMainWnd == nullptr)
        PostQuitMessage(m_batchExitCode);
    for (;;) {
        try {
            return CWinApp::Run();
        } catch (const Exceptions::MavletException& exception) {
            const std::string text = "Mavlet Exception\n" + describe(exception);
            AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
        }
    }
}

// A key or button press while the splash shows only takes the splash away.
BOOL MavletRetailWin::PreTranslateMessage(MSG* pMsg) {
    if (SplashScreen::preTranslateAppMessage(pMsg))
        return TRUE;
    return CWinApp::PreTranslateMessage(pMsg);
}

BOOL MavletRetailWin::OnIdle(LONG lCount) {
    if (MvcMgmt::MvcDispatcher::getInstance()->onIdle())
        return TRUE;
    return CWinApp::OnIdle(lCount);
}

int MavletRetailWin::ExitInstance() {
    if (m_comServer != 0) {
        MavletComModule& module = mavletComModule();
        module.RevokeClassObjects();
        module.Term();
        CoUninitialize();
        m_comServer = 0;
    }
    UIBridgeMgmt::RetailSessionManager::freeInstance();
    const int code = CWinApp::ExitInstance();
    return m_notStarted || m_registrationFailed ? 1 : code;
}

BOOL MavletRetailWin::SaveAllModified() {
    if (m_restart)
        return TRUE;
    UIBridgeMgmt::UserInterface* userInterface = DataMgmt::TaxDataMgrHandle::getInstance().getUserInterface();
    if (userInterface == nullptr || getPresentationModel() == nullptr)
        return TRUE;
    DataMgmt::TaxDataStoreHandle store = getPresentationModel()->getTaxDataStore();
    return userInterface->askSaveExistingReturn(store, 0) ? TRUE : FALSE;
}

// The reply file of the free financial-plan request does not outlive the run.
void MavletRetailWin::deletePlanFile() {
    const IOMgmt::FileNamePtr plan =
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getWorkFile("ffp", "htm");
    if (!plan.isNull() && plan->fileExist())
        _unlink(plan->getDisplayName(-1).c_str());
}

void MavletRetailWin::exitApplication() {
    deletePlanFile();
    OnAppExit();
}

// The restart goes on whatever the answer, so the save question offers Yes
// and No only.
void MavletRetailWin::restartApplication() {
    deletePlanFile();
    m_restart = true;
    if (UIBridgeMgmt::UserInterface* userInterface =
            DataMgmt::TaxDataMgrHandle::getInstance().getUserInterface();
        userInterface != nullptr && getPresentationModel() != nullptr) {
        DataMgmt::TaxDataStoreHandle store = getPresentationModel()->getTaxDataStore();
        userInterface->askSaveExistingReturn(store, UIBridgeMgmt::DataUIRetailBridgeImp::YesNoOnly);
    }
    OnAppExit();
}

void MavletRetailWin::updateMainWindowTitle() {
    if (auto* frame = dynamic_cast<NavigationFrame*>(m_pMainWnd))
        frame->updateTitle();
}

int MavletRetailWin::getArgumentCount() {
    return __argc;
}

char** MavletRetailWin::getArguments() {
    return __argv;
}

char* MavletRetailWin::getCommandLine() {
    return m_lpCmdLine;
}

void MavletRetailWin::checkScreenResolution() {
    if (GetSystemMetrics(SM_CXSCREEN) >= configuration().getMinScreenResX() &&
        GetSystemMetrics(SM_CYSCREEN) >= configuration().getMinScreenResY())
        return;
    const std::string text =
        std::string(
            "In order for Mavlet to operate correctly, your screen resolution must be set to at least "
            "800 x 600 pixels.  ") +
        "Instructions on changing your screen resolution can be found in section 10 of the README "
        "document.\n\n" +
        "Would you like to view the README now? ";
    if (MessageBoxA(GetFocus(), text.c_str(), "Shutting Down Mavlet", MB_YESNO) == IDYES)
        UIBridgeMgmt::RetailSessionManager::getInstance()->getRetailUserInterface()->openTextFileInWordPad(
            FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getReadMeFile());
    PostQuitMessage(0);
}

void MavletRetailWin::createMainWindow(UIBridgeMgmt::RetailSessionManagerImp* sessionManager) {
    auto* frame = new NavigationFrame(this, getPresentationModel());
    frame->setWindowRegistry(&getSessionManager());
    getSessionManager().setMainWindow(frame);
    m_pMainWnd = frame;
}

BusinessMgmt::BusinessMgr* MavletRetailWin::createBusinessManager() {
    return new BusinessMgmt::WinBusinessMgr();
}

ReviewMgmt::ReviewInitiatorFactory* MavletRetailWin::createReviewInitiatorFactory() {
    return new ReviewMgmt::WinReviewInitiatorFactory();
}

ImportMgmt::ImporterFactory* MavletRetailWin::createImporterFactory() {
    return new ImportMgmt::WinImporterFactory();
}

PrintMgmt::PrintMgrImp* MavletRetailWin::createPrintManagerImp() {
    PrintMgmt::setUpPdfDriverForUser();
    return new PrintMgmt::WinPrintMgrImp();
}

IOMgmt::IOFactory* MavletRetailWin::createIOFactory() {
    return new IOMgmt::WinIOFactory();
}

char* MavletRetailWin::getHelpFilePath() {
    return const_cast<char*>(m_pszHelpFilePath);
}

void MavletRetailWin::printFromCommandLine() {
    m_batchExitCode = BatchPrinting::printFromCommandLine(*this);
}

bool MavletRetailWin::hasStartupFileOption() {
    Utils::Commandline& commandLine = Utils::UtilitiesMgr::getInstance().getCommandline();
    if (!commandLine.getOptionValue("file").isNull())
        return true;
    return commandLine.isOptionPresent("mru");
}
