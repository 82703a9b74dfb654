/*
 * Stands in for an installed PDF printer driver: reads its settings from the registry and an ini
 * file, joins a new job to the PDF already written under the same path, and records what became of
 * each job. For one job the settings are read first, combinePdfDriverOutput then settles which
 * file and page count result, and finishPdfDriverJob stores that count, which the next combination
 * relies on. All of them share one DriverState, which also holds the switches that change how jobs
 * end.
 */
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

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <optional>

// Handed to posix_spawnp so that the child gets this process's environment.
extern char** environ;

namespace win32::spool {

namespace {

struct DriverState {
    std::vector<PdfDriverOutput> outputs;
    // The pages of each file written in this run, for "Combine Documents".
    std::map<std::string, int> written;
    // Called in place of DeleteFileA when set.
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
    // One byte less than the zeroed buffer, so the text stays terminated even if the stored value
    // has no final null.
    DWORD size = sizeof path - 1;
    DWORD type = 0;
    const LONG read = RegQueryValueExA(key, "Path", nullptr, &type, reinterpret_cast<LPBYTE>(path), &size);
    RegCloseKey(key);
    if (read != ERROR_SUCCESS || type != REG_SZ || !*path)
        return std::nullopt;
    return std::string(path);
}

// A missing file or key gives an empty string, which the callers read as the setting being off or
// unset.
std::string iniValue(const std::string& ini, const char* key) {
    char value[MAX_PATH] = "";
    GetPrivateProfileStringA("Parameters", key, "", value, sizeof value, ini.c_str());
    return value;
}

void removeFlag(const std::string& flagFile) {
    if (driver().flagRemoval)
        driver().flagRemoval(flagFile);
    else
        DeleteFileA(flagFile.c_str());
}

// Puts two PDF files one after the other into a third; the driver leaves
// that to the PDF tools beside it.
bool unite(const std::string& first, const std::string& second, const std::string& result) {
    const char* arguments[] = {"pdfunite", first.c_str(), second.c_str(), result.c_str(), nullptr};
    pid_t child = 0;
    // Searches PATH for the program and passes the names as separate arguments without a shell, so
    // blanks and quotes in them need no escaping.
    if (posix_spawnp(&child, "pdfunite", nullptr, nullptr, const_cast<char* const*>(arguments), environ) != 0)
        return false;
    int status = 0;
    // A signal can interrupt the wait; it is then repeated, since giving up would leave the child
    // unreaped and its result unknown.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

bool isPdfDriverPrinter(const PrinterSettings& printer) {
    return equalsNoCase(printer.driver, PdfDriverName);
}

PdfDriverSettings readPdfDriverSettings() {
    PdfDriverSettings settings;
    const std::optional<std::string> folder = driverFolder();
    if (!folder)
        return settings;
    // Joined without a separator, because the folder already ends in "\".
    const std::string ini = *folder + "pdf995\\res\\pdf995.ini";
    settings.installed = true;
    settings.folder = *folder;
    settings.outputFile = iniValue(ini, "Output File");
    settings.combine = iniValue(ini, "Combine Documents") == "1";
    // Turned on by any text at all, unlike the two switches beside it, which need exactly "1".
    settings.postProcess = !iniValue(ini, "ProcessPDF").empty();
    settings.autolaunch = iniValue(ini, "Autolaunch") == "1";
    return settings;
}

// `written` names the job's new file on entry and the file to use on return. On failure it is
// unchanged, the last error is set, and the file at `pdfPath` has not been altered here.
bool combinePdfDriverOutput(const PdfDriverSettings& settings, const std::string& pdfPath,
                            std::string& written, int jobPages, int* filePages) {
    if (driver().failJobs) {
        SetLastError(ERROR_GEN_FAILURE);
        return false;
    }
    *filePages = jobPages;
    const auto earlier = driver().written.find(pdfPath);
    // Joins only onto a file that this run wrote and that still exists; a PDF left from before, or
    // one deleted since, counts as absent and the job stands alone.
    if (!settings.combine || earlier == driver().written.end() || access(pdfPath.c_str(), F_OK) != 0)
        return true;
    std::string combined = written + ".all";
    // The earlier file goes first, so the new pages follow the old: 3 pages on file and a job of 2
    // give 5. The result needs a name of its own, as both inputs are still being read.
    if (!unite(pdfPath, written, combined)) {
        unlink(combined.c_str());
        SetLastError(ERROR_GEN_FAILURE);
        return false;
    }
    // Removed only once the joined file is complete, since until then it is the sole copy of the
    // job.
    unlink(written.c_str());
    written = combined;
    *filePages = earlier->second + jobPages;
    return true;
}

void finishPdfDriverJob(const PdfDriverSettings& settings, int job, const std::string& pdfPath, int jobPages,
                        int filePages) {
    // Replaces the count for this path, so a third job adds to the total of the first two.
    driver().written[pdfPath] = filePages;
    PdfDriverOutput output;
    output.job = job;
    output.outputFile = settings.outputFile;
    output.pdfPath = pdfPath;
    output.jobPages = jobPages;
    output.filePages = filePages;
    if (settings.postProcess) {
        output.postProcessed = true;
        // Done before the file is opened below, so the flag is dealt with by the time a viewer
        // starts.
        removeFlag(settings.folder + "pdf995\\flag");
    }
    if (settings.autolaunch) {
        const HINSTANCE opened =
            ShellExecuteA(nullptr, "open", settings.outputFile.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        // ShellExecute reports success with a value above 32; lower ones are error codes in the
        // guise of a handle.
        output.launched = reinterpret_cast<INT_PTR>(opened) > 32;
    }
    driver().outputs.push_back(std::move(output));
}

// The reference stays valid, but a later job may move the elements, so don't hold on to a single
// one across jobs.
const std::vector<PdfDriverOutput>& pdfDriverOutputs() {
    return driver().outputs;
}

void setFlagRemoval(FlagRemoval removal) {
    driver().flagRemoval = std::move(removal);
}

void setPdfJobsFail(bool fail) {
    driver().failJobs = fail;
}

// Drops the outputs and page counts and also the flag removal and the failure switch, so a test
// has to set those again afterwards.
void resetPdfDriver() {
    driver() = DriverState{};
}

} // namespace win32::spool
