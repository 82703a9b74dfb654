#include "uibridge/UIRetailBridgeImp.h"

#include <cstring>
#include <optional>

#include "platform/win32/advapi/Registry.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/Handles.h"
#include "platform/win32/kernel/Processes.h"
#include "platform/win32/user/UserTypes.h"
#include "uibridge/MD5Hash.h"

namespace UIBridgeMgmt {

namespace {

// The default or named value of a key under HKEY_LOCAL_MACHINE (at most
// 1024 bytes), none when the key or value is missing.
std::optional<std::string> machineValue(const char* subKey, const char* valueName) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    char buffer[1024] = {};
    DWORD size = sizeof(buffer) - 1;
    const LONG result =
        RegQueryValueExA(key, valueName, nullptr, nullptr, reinterpret_cast<LPBYTE>(buffer), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS)
        return std::nullopt;
    return std::string(buffer, strnlen(buffer, size));
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

} // namespace

std::string UIRetailBridgeImp::getMD5HexDigest(const std::string& text) {
    std::string digest;
    md5HexDigest(text, digest);
    return digest;
}

// The registered path may hold "%ProgramFiles%" and may stand in quotes.
// The program is started by that path, and the file is handed over quoted
// as one argument, so neither a blank in a folder nor the file's name can
// start another program or add arguments.
void UIRetailBridgeImp::openTextFileInWordPad(const IOMgmt::FileNamePtr& file) {
    std::optional<std::string> program =
        machineValue("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\WORDPAD.EXE", nullptr);
    if (!program || file.isNull())
        return;
    const std::string variable = "%ProgramFiles%";
    if (const auto at = program->find(variable); at != std::string::npos)
        program->replace(
            at, variable.size(),
            machineValue("Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir").value_or(""));
    if (program->size() >= 2 && program->front() == '"' && program->back() == '"')
        *program = program->substr(1, program->size() - 2);
    const std::string document = file->getDisplayName(-1);
    if (program->empty() || program->find('"') != std::string::npos ||
        document.find('"') != std::string::npos)
        return;

    std::string commandLine = quoted(*program) + " " + quoted(document);
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (CreateProcessA(program->c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}

} // namespace UIBridgeMgmt
