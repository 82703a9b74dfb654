/*
 * Reads and writes values in INI files and answers them through caller-supplied buffers. Every
 * call resolves the path and loads the file anew, so nothing is cached between calls; a write
 * loads the whole file, changes it in memory and saves it. Profile look-ups first ask a provider
 * registered for the section and turn to win.ini only when there is none. The provider table is
 * the one piece of state the calls share.
 */
#include "platform/win32/kernel/Profile.h"

#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/IniFile.h"
#include "platform/win32/kernel/PathResolution.h"
#include "platform/win32/kernel/PathSpace.h"
#include "platform/win32/kernel/Settings.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <strings.h>

namespace {

// The map takes two names as equal when neither sorts before the other, so "Devices" and "devices"
// share one entry.
struct CaseBlindLess {
    bool operator()(const std::string& a, const std::string& b) const {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    }
};

// Built on the first call, so a provider can be registered even while other static objects are
// still being initialised.
std::map<std::string, win32::ProfileSectionProvider, CaseBlindLess>& providers() {
    static std::map<std::string, win32::ProfileSectionProvider, CaseBlindLess> sections;
    return sections;
}

// The POSIX path of an INI file; a bare name is in the Windows folder.
std::optional<std::string> iniPath(LPCSTR file) {
    if (file == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    // "app.ini" gets the Windows folder in front; ".\app.ini" and "C:app.ini" contain a separator
    // and are resolved as given.
    const bool bare = std::strpbrk(file, "\\/:") == nullptr;
    return win32::detail::resolvePath(bare ? win32::windowsDirectory() + "\\" + file : std::string(file));
}

DWORD answer(const std::string& text, LPSTR buffer, DWORD size) {
    // Tested before size - 1 is formed, which would wrap round for 0. The size counts the closing
    // zero: "abcdef" into 4 bytes gives "abc" and the answer 3.
    if (buffer == nullptr || size == 0)
        return 0;
    const std::size_t length = std::min<std::size_t>(text.size(), size - 1);
    text.copy(buffer, length);
    buffer[length] = '\0';
    return static_cast<DWORD>(length);
}

std::string defaultText(LPCSTR value) {
    std::string text = value != nullptr ? value : "";
    // Windows drops trailing blanks from the default.
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

} // namespace

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                               LPCSTR file) {
    std::optional<std::string> value;
    win32::IniFile ini;
    const auto path = iniPath(file);
    if (path && section != nullptr && key != nullptr && ini.load(*path))
        value = ini.value(section, key);
    return answer(value ? *value : defaultText(defaultValue), buffer, size);
}

BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    const auto path = iniPath(file);
    if (!path)
        return FALSE;
    if (section == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    win32::IniFile ini;
    ini.load(*path);
    // The key is tested before the value, so a NULL key removes the section whatever the value is.
    if (key == nullptr)
        ini.removeSection(section);
    else if (value == nullptr)
        ini.removeKey(section, key);
    else
        ini.setValue(section, key, value);
    if (win32::detail::isReadOnlyFile(*path) || !ini.save(*path)) {
        SetLastError(win32::detail::isReadOnlyFile(*path) ? ERROR_ACCESS_DENIED
                                                          : win32::detail::notFoundError(*path));
        return FALSE;
    }
    return TRUE;
}

DWORD GetProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size) {
    std::optional<std::string> value;
    if (section != nullptr && key != nullptr) {
        // A provider owns its section: when it answers nothing the default is used, and win.ini is
        // not asked.
        const auto provider = providers().find(section);
        if (provider != providers().end()) {
            value = provider->second(key);
        } else {
            win32::IniFile ini;
            if (ini.load(win32::settings::path("win.ini")))
                value = ini.value(section, key);
        }
    }
    return answer(value ? *value : defaultText(defaultValue), buffer, size);
}

namespace win32 {

void setProfileSectionProvider(const std::string& section, ProfileSectionProvider provider) {
    if (provider)
        providers()[section] = std::move(provider);
    else
        providers().erase(section);
}

} // namespace win32
