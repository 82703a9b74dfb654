#include "platform/win32/spool/PdfDriver.h"

#include "platform/win32/advapi/Registry.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/Files.h"
#include "platform/win32/kernel/PathSpace.h"
#include "platform/win32/kernel/Profile.h"
#include "platform/win32/shell/Shell.h"
#include "platform/win32/spool/Printers.h"
#include "platform/win32/spool/SpoolInternal.h"
#include "platform/win32/user/UserTypes.h"

#include <cairo-pdf.h>

#include <map>
#include <optional>

namespace win32::spool {

namespace {

struct DriverState {
    std::vector<PdfDriverOutput> outputs;
    // The pages written to each file in this run, for "Combine Documents".
    std::map<std::string, std::vector<PrintedPage>> written;
    FlagRemoval flagRemoval;
    bool failJobs = false;
};

DriverState& driver() {
    static DriverState state;
    return state;
}

// The folder D of the installed driver, ending in "\"; nothing when the
// registry does not name one.
std::optional<std::string> driverFolder() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Pdf995", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    char path[MAX_PATH] = "";
    DWORD size = sizeof path - 1;
    DWORD type = 0;
    const LONG read = RegQueryValueExA(key, "Path", nullptr, &type, reinterpret_cast<LPBYTE>(path), &size);
    RegCloseKey(key);
    if (read != ERROR_SUCCESS || type != REG_SZ || !*path)
        return std::nullopt;
    return std::string(path);
}

std::string iniValue(const std::string& ini, const char* key) {
    char value[MAX_PATH] = "";
    GetPrivateProfileStringA("Parameters", key, "", value, sizeof value, ini.c_str());
    return value;
}

std::string renderPdf(const std::vector<PrintedPage>& pages) {
    std::string bytes;
    const auto append = [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(append, &bytes, 612, 792);
    for (const PrintedPage& page : pages)
        addPdfPage(pdf, page);
    cairo_surface_destroy(pdf);
    return bytes;
}

void removeFlag(const std::string& flagFile) {
    if (driver().flagRemoval)
        driver().flagRemoval(flagFile);
    else
        DeleteFileA(flagFile.c_str());
}

} // namespace

bool isPdfDriverPrinter(const PrinterSettings& printer) {
    return equalsNoCase(printer.driver, PdfDriverName);
}

PdfDriverJob runPdfDriver(int job, const std::vector<PrintedPage>& pages) {
    PdfDriverJob result;
    const std::optional<std::string> folder = driverFolder();
    if (!folder)
        return result;
    const std::string ini = *folder + "pdf995\\res\\pdf995.ini";
    PdfDriverOutput output;
    output.job = job;
    output.outputFile = iniValue(ini, "Output File");
    if (output.outputFile.empty())
        return result;
    result.handled = true;
    const std::optional<std::string> path = win32::mapPath(output.outputFile);
    if (!path || driver().failJobs)
        return result;

    std::vector<PrintedPage>& file = driver().written[*path];
    std::vector<PrintedPage> combined;
    if (iniValue(ini, "Combine Documents") == "1")
        combined = file;
    combined.insert(combined.end(), pages.begin(), pages.end());
    if (!writeFileAtomically(*path, renderPdf(combined)))
        return result; // the file keeps what it held
    file = std::move(combined);
    result.written = true;
    result.pdfPath = *path;
    output.pdfPath = *path;
    output.jobPages = static_cast<int>(pages.size());
    output.filePages = static_cast<int>(file.size());
    if (!iniValue(ini, "ProcessPDF").empty()) {
        output.postProcessed = true;
        removeFlag(*folder + "pdf995\\flag");
    }
    if (iniValue(ini, "Autolaunch") == "1") {
        const HINSTANCE opened =
            ShellExecuteA(nullptr, "open", output.outputFile.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        output.launched = reinterpret_cast<INT_PTR>(opened) > 32;
    }
    driver().outputs.push_back(std::move(output));
    return result;
}

const std::vector<PdfDriverOutput>& pdfDriverOutputs() {
    return driver().outputs;
}

void setFlagRemoval(FlagRemoval removal) {
    driver().flagRemoval = std::move(removal);
}

void setPdfJobsFail(bool fail) {
    driver().failJobs = fail;
}

void resetPdfDriver() {
    driver() = DriverState{};
}

} // namespace win32::spool
