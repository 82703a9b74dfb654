// Only one copy of the program runs. A second copy hands what its command
// line asks for (a "-money:" command, or a return file to open) to the
// running copy by DDE and ends; the running copy carries the command out
// and comes forward.

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "datatier/base/MavletException.h"
#include "datatier/base/StringUtils.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "mainwindow/MavletPresentationModel.h"
#include "platform/dde/Ddeml.h"
#include "platform/win32/kernel/Clock.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/NamedMutex.h"
#include "platform/win32/kernel/PathSpace.h"
#include "platform/win32/kernel/Program.h"
#include "platform/win32/user/WinUser.h"
#include "shell/DDECommandParser.h"
#include "shell/MavletRetailWin.h"

namespace {

// The single-instance mutex and the class of the main window.
constexpr char InstanceName[] = "Mavlet 2006";
constexpr char DdeTopic[] = "System";

// The client of a client-only DDE instance is never called back.
HDDEDATA noCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
    return nullptr;
}

bool startsWithNoCase(const std::string& text, const char* prefix) {
    const std::size_t length = std::strlen(prefix);
    return text.size() >= length && strncasecmp(text.c_str(), prefix, length) == 0;
}

// A file named on this copy's command line, as a full Windows path: a
// relative name is taken from the folder the copy was started in (the
// file system's working folder, whatever folder the program's drives make
// current), a file-system path as the drives map it. Nothing when the file
// lies outside every folder the drives reach.
std::optional<std::string> fromStartFolder(const std::string& given) {
    if (given.empty())
        return std::nullopt;
    if (given.front() == '/')
        return win32::unmapPath(given);
    if (given.front() == '\\' || (given.size() >= 2 && given[1] == ':'))
        return win32::fullWindowsPath(given);
    char folder[PATH_MAX];
    if (getcwd(folder, sizeof folder) == nullptr)
        return std::nullopt;
    std::string relative = given;
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return win32::unmapPath((std::filesystem::path(folder) / relative).lexically_normal().string());
}

// The text of one of the program's own commands with each file it names as
// a full Windows path (see fromStartFolder): the same text when nothing
// changes, and for any other text. Nothing, with the name as given in
// `outside`, when a file lies outside the drives.
std::optional<std::string> withFullPaths(const std::string& command, std::string& outside) {
    const DDECommandParser parsed(command.c_str());
    const bool namesFiles = Utils::MVStringUtils::stricmp(parsed.getName(), "money") == 0 ||
                            Utils::MVStringUtils::stricmp(parsed.getName(), "MSMoneyImport") == 0;
    if (!parsed.isValid() || !namesFiles || parsed.getArguments().empty())
        return command;
    std::string arguments;
    bool changed = false;
    for (const std::string& given : parsed.getArguments()) {
        const std::optional<std::string> full = fromStartFolder(given);
        if (!full || full->find('"') != std::string::npos) {
            outside = given;
            return std::nullopt;
        }
        changed = changed || *full != given;
        const bool quoted = full->find_first_of(",)( \t") != std::string::npos;
        arguments += (arguments.empty() ? "" : ",") + (quoted ? "\"" + *full + "\"" : *full);
    }
    return changed ? "-" + parsed.getName() + ":" + arguments : command;
}

// What the person is told of a file the command line names that the
// program cannot reach.
std::string outsideText(const std::string& file) {
    std::string text = "The file\n" + file +
                       "\nlies outside the folders this program works in, so the program cannot open it. "
                       "Move it into one of these folders and name it there:";
    for (const win32::DriveMapping& drive : win32::driveMap())
        text += "\n  " + drive.windowsFolder + " is the folder " + drive.posixFolder;
    return text;
}

// The return file the command line names: the value of "-file:" (or
// "/file:"), else the first argument that is no option, as a full Windows
// path; "" when there is none, with the name as given in `outside` when it
// lies outside the program's drives.
std::string returnFileOnCommandLine(std::string& outside) {
    std::string file;
    for (int i = 1; i < __argc && file.empty(); ++i) {
        const std::string argument = __argv[i];
        if (startsWithNoCase(argument, "-file:") || startsWithNoCase(argument, "/file:"))
            file = argument.substr(6);
        else if (!argument.empty() && argument[0] != '-' && argument[0] != '/')
            file = argument;
    }
    if (file.empty())
        return "";
    const auto full = fromStartFolder(file);
    if (!full || full->find('"') != std::string::npos) {
        outside = file;
        return "";
    }
    return *full;
}

// One execute on the running copy's DDE service; true when a copy served it
// and took the command.
bool sendToRunningCopy(const char* service, const std::string& command) {
    DWORD instance = 0;
    if (DdeInitializeA(&instance, noCallback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR)
        return false;
    HSZ serviceName = DdeCreateStringHandleA(instance, service, CP_WINANSI);
    HSZ topicName = DdeCreateStringHandleA(instance, DdeTopic, CP_WINANSI);
    bool sent = false;
    if (HCONV conversation = DdeConnect(instance, serviceName, topicName, nullptr)) {
        std::string data = command;
        DWORD transaction = 0;
        sent = DdeClientTransaction(reinterpret_cast<LPBYTE>(data.data()),
                                    static_cast<DWORD>(data.size() + 1), conversation, nullptr, 0,
                                    XTYP_EXECUTE, TIMEOUT_ASYNC, &transaction) != nullptr;
        DdeDisconnect(conversation);
    }
    DdeFreeStringHandle(instance, serviceName);
    DdeFreeStringHandle(instance, topicName);
    DdeUninitialize(instance);
    return sent;
}

// The running copy takes requests once its main window is up: a copy
// started beside it (two returns opened at once) waits for that, as long as
// a start on a busy machine may take, trying again every tenth of a second.
constexpr DWORD HandOverWaitMs = 60000;
constexpr DWORD HandOverRetryMs = 100;

// What this copy's command line hands to the running copy: its "-money:"
// command, or the shell's request to open its return file, with the files
// they name as full paths; "" for nothing, with the name as given in
// `outside` when a file lies outside the program's drives.
std::string commandToHandOver(const char* commandLine, std::string& outside) {
    if (const char* money = std::strstr(commandLine != nullptr ? commandLine : "", "-money:"))
        return withFullPaths(money, outside).value_or("");
    if (const std::string file = returnFileOnCommandLine(outside); !file.empty())
        return "[open(\"" + file + "\")]";
    return "";
}

// What the person is told when the running copy did not take the hand-over
// in time: what it was, and how to do it there.
std::string notTakenText(const std::string& command) {
    static constexpr char Open[] = "[open(\"";
    if (command.starts_with(Open)) {
        const std::string file = command.substr(sizeof Open - 1, command.size() - (sizeof Open - 1) - 3);
        return "This application is already running, but it has not taken the return\n" + file +
               "\nin the minute it was given. Once its window shows, open the return there with File > Open "
               "Saved Return.";
    }
    return "This application is already running, but it has not taken the command\n" + command +
           "\nin the minute it was given. Once its window shows, import the file there with File > Import "
           "Financial Information.";
}

} // namespace

// The running copy may not serve DDE yet (it is still starting): the
// hand-over is tried again until it is taken or the wait is over. Should the
// running copy end meanwhile, this copy takes its place, and nothing is
// handed over.
bool MavletRetailWin::forwardToRunningInstance() {
    std::string outside;
    const std::string command = commandToHandOver(m_lpCmdLine, outside);
    if (!outside.empty()) {
        AfxMessageBox(outsideText(outside).c_str(), MB_OK | MB_ICONEXCLAMATION);
        m_notStarted = true;
        return false;
    }
    if (command.empty())
        return false;
    const DWORD started = GetTickCount();
    for (;;) {
        if (sendToRunningCopy(m_pszExeName, command))
            return true;
        CloseHandle(m_instanceMutex);
        m_instanceMutex = CreateMutexA(nullptr, FALSE, InstanceName);
        if (m_instanceMutex != nullptr && GetLastError() != ERROR_ALREADY_EXISTS) {
            m_takesOver = true;
            return false;
        }
        if (GetTickCount() - started >= HandOverWaitMs)
            break;
        Sleep(HandOverRetryMs);
    }
    AfxMessageBox(notTakenText(command).c_str(), MB_OK | MB_ICONEXCLAMATION);
    m_notStarted = true;
    return false;
}

// The running copy's main window is found in this process by its class; a
// copy in another process is found through its DDE service, whose every
// request brings its main window forward.
BOOL MavletRetailWin::isAlreadyRunning() {
    m_instanceMutex = CreateMutexA(nullptr, FALSE, InstanceName);
    if (m_instanceMutex == nullptr || GetLastError() != ERROR_ALREADY_EXISTS)
        return FALSE;
    const bool handedOver = forwardToRunningInstance();
    if (m_takesOver)
        return FALSE;
    // A hand-over the running copy did not take was told of already.
    const bool notTaken = !handedOver && m_notStarted;
    if (!handedOver && !notTaken) {
        Sleep(1000);
        // With no display the text goes to standard error.
        AfxMessageBox("This application is already running.", MB_OK);
        m_notStarted = true;
    }
    if (HWND running = FindWindowA(InstanceName, nullptr)) {
        HWND popup = GetLastActivePopup(running);
        if (IsIconic(running))
            ShowWindow(running, SW_RESTORE);
        SetForegroundWindow(running);
        if (popup != nullptr && popup != running)
            SetForegroundWindow(popup);
        return TRUE;
    }
    if (handedOver || notTaken || sendToRunningCopy(m_pszExeName, ""))
        return TRUE;
    m_notStarted = false;
    return FALSE;
}

BOOL MavletRetailWin::OnDDECommand(LPSTR lpszCommand) {
    if (CWinApp::OnDDECommand(lpszCommand))
        return TRUE;
    if (getPresentationModel() == nullptr)
        return FALSE;
    MavletDDE command(lpszCommand, getPresentationModel());
    return command.isValid() && command.execute() ? TRUE : FALSE;
}

BOOL MavletRetailWin::OpenDocumentFile(LPCSTR lpszFileName) {
    UIMgmt::MavletPresentationModel* model = getPresentationModel();
    if (model == nullptr || lpszFileName == nullptr || *lpszFileName == '\0')
        return FALSE;
    DataMgmt::TaxDataMgrHandle::getInstance().openTaxDataStore(model->getTaxDataStore(), lpszFileName);
    // The page shown is the return's now, as after File > Open.
    model->refreshInterview();
    return TRUE;
}

// A failure is shown as the message loop shows one, and the start goes on.
// The files the command names are taken from the folder the program was
// started in, whatever folder is current by now.
void MavletRetailWin::runCommandLineCommand() {
    if (m_lpCmdLine == nullptr || !MavletDDE(m_lpCmdLine, getPresentationModel()).isValid())
        return;
    std::string outside;
    const std::optional<std::string> command = withFullPaths(m_lpCmdLine, outside);
    if (!command) {
        AfxMessageBox(outsideText(outside).c_str(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    std::string text = *command;
    try {
        OnDDECommand(text.data());
    } catch (const Exceptions::MavletException& exception) {
        const std::string text = "Mavlet Exception\n" + describe(exception);
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
    }
}
