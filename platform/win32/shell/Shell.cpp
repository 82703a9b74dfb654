/*
 * Opens files and addresses for ShellExecuteA and answers folder paths for
 * SHGetSpecialFolderPathA. ShellExecuteA gathers its arguments into a Launch, which goes to the
 * installed launcher when there is one; otherwise openWithDesktop checks it and openTarget turns
 * its file into a web address or POSIX path for xdg-open. Failures travel back as small numbers in
 * the returned handle. The folder call takes its path from the settings, falling back to a
 * default.
 */
#include "platform/win32/shell/Shell.h"

#include "platform/win32/imagehlp/ImageHlp.h"
#include "platform/win32/kernel/CharConv.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/Files.h"
#include "platform/win32/kernel/PathSpace.h"
#include "platform/win32/kernel/Processes.h"
#include "platform/win32/kernel/Program.h"
#include "platform/win32/kernel/Settings.h"

#include <optional>
#include <string>

namespace {

using win32::processes::Launch;

constexpr INT_PTR Opened = 42;
constexpr const char* CommonProgramsDefault = "C:\\Documents and Settings\\All Users\\Start Menu\\Programs";

// Only A to Z change, so other bytes of ANSI text stay as they are.
std::string asciiLower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The scheme of an address ("http"), in lower case; nullopt for a path. A
// scheme has two characters or more, so "C:\x" is a path.
std::optional<std::string> schemeOf(const std::string& file) {
    const std::size_t colon = file.find(':');
    if (colon == std::string::npos || colon < 2 || !isLetter(file[0]))
        return std::nullopt;
    for (std::size_t i = 1; i < colon; ++i) {
        const char c = file[i];
        if (!isLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
            return std::nullopt;
    }
    return asciiLower(file.substr(0, colon));
}

bool isRelative(const std::string& path) {
    // A drive letter is enough to count as not relative, so "C:a.txt" is left alone, as is a path
    // that starts with a slash.
    const bool drive = path.size() >= 2 && isLetter(path[0]) && path[1] == ':';
    return !drive && (path.empty() || (path[0] != '\\' && path[0] != '/'));
}

// What xdg-open is given: the address, or the document's POSIX path; else
// the shell's error.
std::optional<std::string> openTarget(const Launch& launch, INT_PTR& error) {
    if (const auto scheme = schemeOf(launch.file)) {
        if (*scheme != "http" && *scheme != "https") {
            error = SE_ERR_NOASSOC;
            return std::nullopt;
        }
        return win32::ansiToUtf8(launch.file);
    }
    std::string path = launch.file;
    if (isRelative(path) && !launch.folder.empty())
        path = launch.folder + "\\" + path;
    std::optional<std::string> posix;
    // Asked before mapping because its last error tells a missing folder from a missing file,
    // which is read below.
    if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES)
        posix = win32::mapPath(path);
    if (!posix)
        error = GetLastError() == ERROR_PATH_NOT_FOUND ? SE_ERR_PNF : SE_ERR_FNF;
    return posix;
}

INT_PTR openWithDesktop(const Launch& launch) {
    if (!launch.verb.empty() && asciiLower(launch.verb) != "open")
        return SE_ERR_NOASSOC;
    if (launch.file.empty())
        return SE_ERR_FNF;
    INT_PTR error = SE_ERR_FNF;
    const auto target = openTarget(launch, error);
    if (!target)
        return error;
    // The target is one argument and never starts with "-": an address
    // starts with its scheme, a POSIX path with "/".
    if (win32::processes::startDetached("xdg-open", {"xdg-open", *target}) != ERROR_SUCCESS)
        return SE_ERR_NOASSOC;
    return Opened;
}

} // namespace

HINSTANCE ShellExecuteA(HWND, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT show) {
    Launch launch;
    launch.call = win32::processes::Call::ShellExecute;
    launch.verb = verb != nullptr ? verb : "";
    launch.file = file != nullptr ? file : "";
    launch.parameters = parameters != nullptr ? parameters : "";
    launch.folder = directory != nullptr ? directory : "";
    launch.show = show;
    launch.commandLine = launch.parameters.empty() ? launch.file : launch.file + " " + launch.parameters;
    launch.arguments = {launch.file};
    if (!launch.parameters.empty()) {
        // Split after a stand-in program name, which the Windows rules treat apart.
        std::vector<std::string> split = win32::splitCommandLine("x " + launch.parameters);
        launch.arguments.insert(launch.arguments.end(), split.begin() + 1, split.end());
    }
    INT_PTR answer = 0;
    if (auto* launcher = win32::processes::launcher())
        answer = static_cast<INT_PTR>(launcher->launch(launch));
    else
        answer = openWithDesktop(launch);
    // The handle is only a carrier for the number; it names no module.
    return reinterpret_cast<HINSTANCE>(answer);
}

BOOL SHGetSpecialFolderPathA(HWND, LPSTR path, int folder, BOOL create) {
    if (path == nullptr || (folder != CSIDL_COMMON_PROGRAMS && folder != CSIDL_PERSONAL)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string fallback = folder == CSIDL_PERSONAL
                                     ? "C:\\Users\\" + win32::settings::userName() + "\\Documents"
                                     : std::string(CommonProgramsDefault);
    const std::string setting =
        win32::settings::value("Folders", folder == CSIDL_PERSONAL ? "Personal" : "CommonPrograms")
            .value_or(fallback);
    // A setting that is present but empty counts as not set.
    const auto full = win32::fullWindowsPath(setting.empty() ? fallback : setting);
    // The longest path accepted has MAX_PATH - 1 characters, which leaves room for the closing
    // null.
    if (!full || full->size() >= MAX_PATH)
        return FALSE;
    // MakeSureDirectoryPathExists creates only up to the last backslash, so without the added one
    // the folder itself would not be made.
    if (create && !MakeSureDirectoryPathExists((*full + "\\").c_str()))
        return FALSE;
    // copy writes no closing null, so it is added after.
    full->copy(path, full->size());
    path[full->size()] = '\0';
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}
