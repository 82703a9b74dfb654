/*
 * Finds the PDF995 driver through its registry key and drives it through three things: its
 * printer, its INI file and a flag file. The constructor derives the paths that the other methods
 * use, and throws without the key, so a constructed object has a driver folder. Around an output,
 * prepareDriverSettings saves a foreign installation's setting and creates the flag file,
 * waitForFlagFile watches for that file to go, and restoreDriverSettings undoes what was recorded
 * as changed. The comparison in isOwnDriverCopy decides both whether a setting must be saved and
 * whether the destructor may remove the printer.
 */
#include "printing/win/PDFPrinterManager.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "datatier/base/MavletException.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/FileName.h"
#include "platform/win32/advapi/Registry.h"
#include "platform/win32/kernel/Clock.h"
#include "platform/win32/kernel/CrtFiles.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/Files.h"
#include "platform/win32/kernel/Handles.h"
#include "platform/win32/kernel/Processes.h"
#include "platform/win32/kernel/Profile.h"
#include "platform/win32/shell/Shell.h"
#include "platform/win32/spool/PrinterManagement.h"
#include "printing/win/SystemErrorText.h"

namespace PrintMgmt {

namespace {

constexpr char PrinterName[] = "PDF995";
constexpr char PortName[] = "PDF995PORT";
constexpr char DriverName[] = "PDF995 Printer Driver";
constexpr char Section[] = "Parameters";
constexpr char ClassName[] = "PDFPrinterManager";

// The flag file is looked at every 100 ms; the wait counts as a success
// only when it was gone after fewer than 80 looks.
constexpr DWORD FlagPollMs = 100;
// The loop limit lies one above the success limit: a file that never goes away costs 81 sleeps,
// about 8.1 seconds, and gives false. One that goes during the 80th sleep gives false as well.
constexpr int FlagPollLimit = 81;
constexpr int FlagPollSuccess = 80;

std::string lowerCase(std::string text) {
    // std::tolower is undefined for negative values, so each char goes through unsigned char
    // first; accented letters in a path would otherwise be negative where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool endsWith(const std::string& text, const std::string& tail) {
    // The size test must come first: the sizes are unsigned, so a tail longer than the text would
    // wrap the subtraction to a huge position and make compare throw.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool fileExists(const std::string& path) {
    // A folder has attributes too, so this is true for folders as well as files.
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The program-side folder: the program's folder in lower case, a build
// folder of the program standing for the third-party folder beside it.
std::string programSideFolder() {
    std::string folder = lowerCase(FileNameMgmt::FileNameDictionaryMgr::getInstance()
                                       .getFileNameDictionary()
                                       .getProgramFolder()
                                       ->getDisplayName(-1));
    // The trailing backslash is dropped so that the tails below match with or without it. For
    // example, "C:\Mavlet\Program\" becomes "c:\mavlet\program" and then "c:\mavlet\", while
    // "c:\mavlet\debug" becomes "c:\mavlet\3rdparty\".
    if (endsWith(folder, "\\"))
        folder.pop_back();
    if (endsWith(folder, "\\program"))
        folder.erase(folder.size() - std::string("program").size());
    else if (endsWith(folder, "\\debug"))
        folder.replace(folder.size() - std::string("debug").size(), std::string::npos, "3rdparty\\");
    else if (endsWith(folder, "\\nondebug"))
        folder.replace(folder.size() - std::string("nondebug").size(), std::string::npos, "3rdparty\\");
    // The three cases above already leave a backslash at the end; any other folder gets it here,
    // since callers append names directly and isOwnDriverCopy compares whole strings.
    if (!endsWith(folder, "\\"))
        folder += '\\';
    return folder;
}

} // namespace

PDFPrinterManager::PDFPrinterManager() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Pdf995", 0, KEY_READ, &key) == ERROR_SUCCESS) {
        m_driverKeyFound = true;
        std::vector<char> buffer(10000, '\0');
        // One byte less than the buffer is offered, so the last zero stays and the value ends
        // properly even if it was stored without a terminator.
        DWORD size = static_cast<DWORD>(buffer.size() - 1);
        DWORD type = 0;
        if (RegQueryValueExA(key, "Path", nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()), &size) ==
            ERROR_SUCCESS)
            m_driverFolder = buffer.data();
        else
            m_driverFolder = "c:\\";
        RegCloseKey(key);
    }
    // The parts are joined without adding a separator, so the registered Path has to end in a
    // backslash, as the "c:\" used for an unreadable value does.
    m_checkFile = m_driverFolder + "pdf995\\res\\drivedir\\pdfsave.exe";
    m_iniFile = m_driverFolder + "pdf995\\res\\pdf995.ini";
    m_flagFile = m_driverFolder + "pdf995\\flag";
    m_programFolder = programSideFolder();
    m_helperProgram = m_programFolder + "pdf995\\removeflag.exe";
    // Called for its exception only: without the registry key, construction ends here and the
    // destructor does not run.
    getPdf995Path();
}

PDFPrinterManager::~PDFPrinterManager() {
    try {
        removePrinter();
    } catch (const Exceptions::MavletException&) {
        // Nothing of ours to remove without an installed driver.
    }
}

std::string PDFPrinterManager::getPdf995Path() {
    if (!m_driverKeyFound)
        throw Exceptions::MavletException("PDF virtual printer is not installed.", ClassName,
                                          "getPdf995Path");
    return m_driverFolder;
}

bool PDFPrinterManager::isDriverInstalled() {
    getPdf995Path();
    // Mode 0 asks only whether the file exists. The registry key alone is not enough: a key left
    // behind without this file counts as not installed.
    return _access(m_checkFile.c_str(), 0) == 0;
}

// Only the copy installed in the program's own folder is the program's:
// another installation's printer and shortcuts are never removed.
bool PDFPrinterManager::isOwnDriverCopy() {
    std::string folder = lowerCase(getPdf995Path());
    // m_programFolder is in lower case and ends in a backslash, so the driver's folder is brought
    // to the same form before the comparison.
    if (!endsWith(folder, "\\"))
        folder += '\\';
    return folder == m_programFolder;
}

bool PDFPrinterManager::addPrinter() {
    if (!isDriverInstalled())
        return false;
    PRINTER_DEFAULTSA access{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE printer = nullptr;
    // Full access is requested, so the open can fail for a printer that exists but denies these
    // rights; the add below then settles whether it is there.
    if (OpenPrinterA(PrinterName, &printer, &access)) {
        ClosePrinter(printer);
        return true;
    }
    PRINTER_INFO_2A info{};
    info.pPrinterName = const_cast<LPSTR>(PrinterName);
    info.pPortName = const_cast<LPSTR>(PortName);
    info.pDriverName = const_cast<LPSTR>(DriverName);
    info.pPrintProcessor = const_cast<LPSTR>("WinPrint");
    printer = AddPrinterA(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
    if (printer != nullptr) {
        ClosePrinter(printer);
        return true;
    }
    char message[512] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, GetLastError(),
                   MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), message, sizeof message, nullptr);
    // An add refused because the printer exists still means that it can be used. If the system has
    // no text for the error, the message stays empty and the result is false.
    return std::string(message).find("already exist") != std::string::npos;
}

bool PDFPrinterManager::initializePrinter(bool wait) {
    if (addPrinter())
        return true;
    if (_access(m_helperProgram.c_str(), 0) != 0)
        throw Exceptions::MavletException(
            "Cannot find PDF component setup program. Please contact Mavlet customer "
            "support center.\n(" +
                m_helperProgram + ")",
            ClassName, "initializePrinter");
    // The helper is named as the program to run, so a blank in its folder
    // cannot make another program start.
    std::string commandLine = "\"" + m_helperProgram + "\" -ip";
    // The helper starts with this program's own start-up information. CreateProcessA takes the
    // command line as a writable buffer, which is why the string above is not const.
    STARTUPINFOA startup{};
    GetStartupInfoA(&startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(m_helperProgram.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_NEW_CONSOLE, nullptr, nullptr, &startup, &process))
        throw Exceptions::MavletException(
            "Cannot install PDF component. Please contact Mavlet customer support center", ClassName,
            "initializePrinter");
    // A helper that hangs may not freeze the program: after the time-out
    // the printer is looked for once more and, missing, reported.
    if (wait)
        WaitForSingleObject(process.hProcess, HelperTimeoutMs);
    // Closing the handles only releases them; a helper that is still running goes on.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Without the wait the helper may still be at work here, so false can also mean that the
    // printer is not there yet.
    return addPrinter();
}

// A setting the driver would not see must not go unnoticed: the PDF would
// be written elsewhere, or not whole.
void PDFPrinterManager::writeSetting(const char* key, const std::string& value) {
    if (!WritePrivateProfileStringA(Section, key, value.c_str(), m_iniFile.c_str()))
        throw Exceptions::MavletException("Mavlet cannot change the settings of the PDF printer in " +
                                              m_iniFile + ".\n" + systemErrorText(GetLastError()),
                                          ClassName, "writeSetting");
}

void PDFPrinterManager::prepareDriverSettings() {
    // Saved once per output: a later pass of the same output would find the
    // program's own value there and lose the installation's.
    if (!isOwnDriverCopy() && !m_processPDFSaved) {
        // A missing key reads as an empty string, and that is what restoreDriverSettings writes
        // back later. This must run before ProcessPDF is overwritten below.
        char value[1024] = "";
        GetPrivateProfileStringA(Section, "ProcessPDF", "", value, sizeof value, m_iniFile.c_str());
        m_savedProcessPDF = value;
        m_processPDFSaved = true;
    }
    if (IOMgmt::FileName(m_helperProgram).fileExist())
        writeSetting("ProcessPDF", m_helperProgram);
    writeSetting("Autolaunch", "0");
    // The handle shares nothing, so nobody else can open or delete the file until it is closed. It
    // has to be closed before printing, or the driver could not remove the file that
    // waitForFlagFile watches.
    HANDLE flag = CreateFileA(m_flagFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (flag == INVALID_HANDLE_VALUE)
        throw Exceptions::MavletException("Mavlet cannot create the PDF printer's flag file " + m_flagFile +
                                              ".\n" + systemErrorText(GetLastError()),
                                          ClassName, "prepareDriverSettings");
    CloseHandle(flag);
}

// The output file was this output's: a later print to the printer names
// its own, or the person is asked for one.
void PDFPrinterManager::restoreDriverSettings() {
    // The saved flag is cleared even if the write failed, so the next prepareDriverSettings reads
    // the INI file afresh.
    if (!isOwnDriverCopy() && m_processPDFSaved) {
        writeSettingIfPossible("ProcessPDF", m_savedProcessPDF);
        m_processPDFSaved = false;
    }
    // Unlike ProcessPDF, the output file is cleared for the program's own copy too.
    if (m_outputFileSet) {
        writeSettingIfPossible("Output File", "");
        m_outputFileSet = false;
    }
}

void PDFPrinterManager::writeSettingIfPossible(const char* key, const std::string& value) {
    WritePrivateProfileStringA(Section, key, value.c_str(), m_iniFile.c_str());
}

void PDFPrinterManager::setOutputFile(const std::string& path) {
    writeSetting("Output File", path);
    // Reached only when the write succeeded, since writeSetting throws otherwise;
    // restoreDriverSettings therefore clears only a name that was really set.
    m_outputFileSet = true;
}

void PDFPrinterManager::setCombineDocuments(bool combine) {
    writeSetting("Combine Documents", combine ? "1" : "0");
}

bool PDFPrinterManager::waitForFlagFile() {
    int sleeps = 0;
    while (fileExists(m_flagFile) && sleeps < FlagPollLimit) {
        Sleep(FlagPollMs);
        ++sleeps;
    }
    // One more pause follows in either case and is not counted: a file gone after 5 sleeps returns
    // true after about 600 ms.
    Sleep(FlagPollMs);
    return sleeps < FlagPollSuccess;
}

bool PDFPrinterManager::removePrinter() {
    // A foreign copy counts as success, because there is nothing to remove.
    if (!isOwnDriverCopy())
        return true;
    PRINTER_DEFAULTSA access{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE printer = nullptr;
    bool removed = false;
    if (OpenPrinterA(PrinterName, &printer, &access)) {
        // DeletePrinter does not close the handle, so ClosePrinter is needed whether or not it
        // succeeds.
        removed = DeletePrinter(printer) != FALSE;
        ClosePrinter(printer);
    }
    // The outcome for the shortcuts is not passed on: the result speaks of the printer alone, and
    // is false when it could not be opened.
    deleteStartMenuFolder("Software995", CSIDL_COMMON_PROGRAMS);
    return removed;
}

bool PDFPrinterManager::deleteStartMenuFolder(const std::string& folderName, int folderId) {
    if (!isOwnDriverCopy())
        return true;
    std::string folder;
    if (!getSpecialFolderPath(folderId, folder))
        return true;
    folder += folderName;
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return true;
    // Only files directly in the folder are deleted. DeleteFileA fails on a subfolder, which then
    // keeps RemoveDirectoryA from succeeding and makes the result false.
    do {
        const std::string name = entry.cFileName;
        if (name != "." && name != "..")
            DeleteFileA((folder + "\\" + name).c_str());
    } while (FindNextFileA(search, &entry));
    // The search must be closed first, as an open one keeps the folder in use and it could not be
    // removed.
    FindClose(search);
    return RemoveDirectoryA(folder.c_str()) != FALSE;
}

bool PDFPrinterManager::getSpecialFolderPath(int folderId, std::string& path) {
    char buffer[MAX_PATH] = "";
    // FALSE means that a missing folder is not created. On failure the caller's path is left
    // untouched.
    if (!SHGetSpecialFolderPathA(nullptr, buffer, folderId, FALSE))
        return false;
    path = std::string(buffer) + "\\";
    return true;
}

} // namespace PrintMgmt
