/*
 * Gives the running test session a simulated PDF printer driver: a registry value, a few files,
 * optionally a printer, and scripted behaviour for the helper program and the spooler. The
 * driver's folder is kept in a session part, and the INI and flag paths are built from it at each
 * call, so installPdfDriver comes before anything that uses those paths. The functions that tune
 * the spooler touch the same part first, which ties their changes to the session: its destructor
 * resets the spooler.
 */
#include "platform/testdriver/PdfDriver.h"

#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/Processes.h"
#include "platform/win32/advapi/Registry.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/Files.h"
#include "platform/win32/kernel/Profile.h"
#include "platform/win32/shell/Shell.h"
#include "platform/win32/spool/PrinterManagement.h"
#include "platform/win32/spool/Printers.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace testdriver {

namespace {

constexpr const char* InstalledProgramFolder = "C:\\Program Files\\Mavlet\\";

// The driver of the session; the spooler forgets it and its jobs when the
// session ends.
struct PdfDriverPart : SessionPart {
    ~PdfDriverPart() override { win32::spool::resetSpool(); }
    std::string folder = OwnPdfDriverFolder;
};

PdfDriverPart* driverPart() {
    Session* session = Session::active();
    if (!session) {
        ADD_FAILURE() << "the PDF driver needs a running testdriver::Session";
        return nullptr;
    }
    return &session->part<PdfDriverPart>();
}

std::string driverFolder() {
    PdfDriverPart* part = driverPart();
    // Without a session the failure is already reported; the fallback only lets the path functions
    // still return a string.
    return part ? part->folder : OwnPdfDriverFolder;
}

void setRegistryPath(const std::string& folder) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Pdf995", 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        ADD_FAILURE() << "cannot write the PDF driver's registry key";
        return;
    }
    // The byte count of a REG_SZ value includes the terminating null: "C:\Program Files\" has 17
    // characters and is stored as 18 bytes.
    RegSetValueExA(key, "Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                   static_cast<DWORD>(folder.size() + 1));
    RegCloseKey(key);
}

bool installPrinter() {
    PRINTER_INFO_2A info{};
    info.pPrinterName = const_cast<LPSTR>(PdfPrinterName);
    info.pPortName = const_cast<LPSTR>(PdfPortName);
    info.pDriverName = const_cast<LPSTR>(win32::spool::PdfDriverName);
    info.pPrintProcessor = const_cast<LPSTR>("WinPrint");
    HANDLE printer = AddPrinterA(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
    if (printer)
        ClosePrinter(printer);
    // A printer that exists already counts as installed, so the helper's "-ip" run also succeeds
    // after a setup with printerInstalled. The last error is read only when AddPrinterA gave no
    // handle.
    return printer || GetLastError() == ERROR_PRINTER_ALREADY_EXISTS;
}

} // namespace

void installPdfDriver(const PdfDriverSetup& setup) {
    PdfDriverPart* part = driverPart();
    if (!part)
        return;
    // Stored before the files are written, because pdfDriverIni() below builds its path from it.
    part->folder = setup.folder;
    setRegistryPath(setup.folder);
    // Paths are joined without a separator, so the folder must end in a backslash: "C:\X" would
    // give "C:\Xpdf995\res...".
    writeFile(setup.folder + "pdf995\\res\\drivedir\\pdfsave.exe", "");
    writeFile(pdfDriverIni(), "[Parameters]\r\n");
    for (const auto& [key, value] : setup.settings)
        WritePrivateProfileStringA("Parameters", key.c_str(), value.c_str(), pdfDriverIni().c_str());
    if (setup.helperInstalled)
        writeFile(pdfHelperProgram(), "");
    if (setup.printerInstalled && !installPrinter())
        ADD_FAILURE() << "cannot install the printer " << PdfPrinterName;
}

std::string pdfDriverIni() {
    return driverFolder() + "pdf995\\res\\pdf995.ini";
}

std::string pdfFlagFile() {
    return driverFolder() + "pdf995\\flag";
}

// Built from the program folder, not from the driver's, so it stays the same for a foreign driver.
std::string pdfHelperProgram() {
    return std::string(InstalledProgramFolder) + "pdf995\\removeflag.exe";
}

std::string pdfDriverSetting(const std::string& key) {
    char value[MAX_PATH] = "";
    // A value longer than 259 characters is cut to fit the buffer.
    GetPrivateProfileStringA("Parameters", key.c_str(), "", value, sizeof value, pdfDriverIni().c_str());
    return value;
}

void expectPdfHelperRun() {
    // The path is fixed here, not when the helper starts, so a later installPdfDriver with another
    // folder does not change which file is deleted.
    const std::string flag = pdfFlagFile();
    // Serves one CreateProcess launch; expect each further run separately. With no result given,
    // the launch succeeds.
    processes().answer(
        {LaunchCall::CreateProcess, "removeflag", std::nullopt, [flag](const LaunchRecord& run) {
             if (std::find(run.arguments.begin(), run.arguments.end(), "-ip") != run.arguments.end())
                 installPrinter();
             else
                 DeleteFileA(flag.c_str());
         }});
}

void removeFlagAfter(std::uint64_t milliseconds) {
    if (!driverPart())
        return;
    // Replaces the spooler's removal step by a timer on the session's virtual clock: with 500 the
    // file goes once that clock has moved 500 ms past the callback. The inner lambda copies the
    // path, since the reference ends with the callback.
    win32::spool::setFlagRemoval([milliseconds](const std::string& flag) {
        if (Session* session = Session::active())
            session->clock().scheduleAfter(milliseconds, [flag] { DeleteFileA(flag.c_str()); });
    });
}

void neverRemoveFlag() {
    // An empty callback takes the place of the removal, so the flag file stays.
    if (driverPart())
        win32::spool::setFlagRemoval([](const std::string&) {});
}

void failPdfJobs() {
    if (driverPart())
        win32::spool::setPdfJobsFail(true);
}

const std::vector<win32::spool::PdfDriverOutput>& pdfOutputs() {
    return win32::spool::pdfDriverOutputs();
}

std::string makeStartMenuFolder() {
    char programs[MAX_PATH] = "";
    // TRUE asks the shell to create the folder if it is missing.
    if (!SHGetSpecialFolderPathA(nullptr, programs, CSIDL_COMMON_PROGRAMS, TRUE)) {
        ADD_FAILURE() << "the session has no Start-menu folder";
        return {};
    }
    const std::string folder = std::string(programs) + "\\Software995";
    writeFile(folder + "\\pdf995.lnk", "shortcut");
    return folder;
}

} // namespace testdriver
