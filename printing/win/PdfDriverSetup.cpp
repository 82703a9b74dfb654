/*
 * Lays out a driver folder beside the configuration file, registers it and adds the printer, in
 * that order. The registry's Path value decides whether anything happens: a different folder found
 * there ends the set-up before anything is written. Running it again with the same folder only
 * fills in what is missing, as existing files, settings and printer are kept. Failures are not
 * reported to the caller.
 */
#include "printing/win/PdfDriverSetup.h"

#include <strings.h>

#include <string>

#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/FileName.h"
#include "datatier/io/WinPath.h"
#include "platform/win32/advapi/Registry.h"
#include "platform/win32/imagehlp/ImageHlp.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/Files.h"
#include "platform/win32/kernel/Handles.h"
#include "platform/win32/kernel/Profile.h"
#include "platform/win32/spool/PrinterManagement.h"

namespace PrintMgmt {

namespace {

constexpr char DriverKey[] = "Software\\Pdf995";
constexpr char DriverPrinterName[] = "PDF995";

std::string withSeparator(std::string folder) {
    // The empty test guards back(), which is undefined on an empty string; an empty folder becomes
    // "\".
    if (folder.empty() || folder.back() != '\\')
        folder += '\\';
    return folder;
}

bool sameFolder(const std::string& a, const std::string& b) {
    // Case and a missing final backslash make no difference: "C:\Data" and "c:\data\" are the same
    // folder.
    return strcasecmp(withSeparator(a).c_str(), withSeparator(b).c_str()) == 0;
}

std::string registeredFolder() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, DriverKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return "";
    char folder[MAX_PATH] = "";
    // The last byte is held back as terminator. A value too long for the buffer makes the query
    // fail and so reads as "", which the caller takes for not registered.
    DWORD size = sizeof folder - 1;
    DWORD type = 0;
    const bool read = RegQueryValueExA(key, "Path", nullptr, &type, reinterpret_cast<LPBYTE>(folder),
                                       &size) == ERROR_SUCCESS;
    RegCloseKey(key);
    return read ? folder : "";
}

bool registerFolder(const std::string& folder) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, DriverKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    // The length of a REG_SZ value includes the terminating zero, hence the one added to the size.
    const bool set = RegSetValueExA(key, "Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                                    static_cast<DWORD>(folder.size() + 1)) == ERROR_SUCCESS;
    RegCloseKey(key);
    return set;
}

bool exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void createEmptyFile(const std::string& path) {
    // CREATE_ALWAYS would empty an existing file, so callers check with exists first.
    HANDLE file =
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
}

// The driver's files in its folder D: the file that marks it installed and
// its settings, with nothing chosen yet.
void layOutDriverFolder(const std::string& folder) {
    const std::string resources = folder + "pdf995\\res\\";
    // The call creates every folder up to the last backslash, so without the final one "drivedir"
    // would be taken for a file name and not created.
    MakeSureDirectoryPathExists((resources + "drivedir\\").c_str());
    if (!exists(resources + "drivedir\\pdfsave.exe"))
        createEmptyFile(resources + "drivedir\\pdfsave.exe");
    const std::string ini = resources + "pdf995.ini";
    // Defaults go only into a new file; one that exists keeps all its settings.
    if (!exists(ini)) {
        WritePrivateProfileStringA("Parameters", "Output File", "", ini.c_str());
        WritePrivateProfileStringA("Parameters", "Combine Documents", "0", ini.c_str());
        WritePrivateProfileStringA("Parameters", "ProcessPDF", "", ini.c_str());
        WritePrivateProfileStringA("Parameters", "Autolaunch", "0", ini.c_str());
    }
}

void installPrinter() {
    HANDLE printer = nullptr;
    // Opened without asking for particular rights, as the open only has to show that the printer
    // exists.
    if (OpenPrinterA(DriverPrinterName, &printer, nullptr)) {
        ClosePrinter(printer);
        return;
    }
    PRINTER_INFO_2A info{};
    info.pPrinterName = const_cast<LPSTR>(DriverPrinterName);
    info.pPortName = const_cast<LPSTR>("PDF995PORT");
    info.pDriverName = const_cast<LPSTR>("PDF995 Printer Driver");
    info.pPrintProcessor = const_cast<LPSTR>("WinPrint");
    if (HANDLE added = AddPrinterA(nullptr, 2, reinterpret_cast<LPBYTE>(&info)))
        ClosePrinter(added);
}

} // namespace

void setUpPdfDriverForUser() {
    const FileNameMgmt::FileNameDictionary& names =
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary();
    const std::string folder =
        withSeparator(IOMgmt::WinPath::folderPart(names.getConfigurationFile()->getDisplayName(-1), false));
    const std::string registered = registeredFolder();
    if (!registered.empty() && !sameFolder(registered, folder))
        return;
    // The files come before the registration, so that once Path names this folder, the pdfsave.exe
    // that PDFPrinterManager checks for has already been laid out. A folder that could not be
    // registered gets no printer.
    layOutDriverFolder(folder);
    if (registerFolder(folder))
        installPrinter();
}

} // namespace PrintMgmt
