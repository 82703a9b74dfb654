#pragma once

// INI files and the profile (win.ini of the settings folder). Section and key
// names compare without regard to case.

#include "platform/win32/base/WinTypes.h"

#include <functional>
#include <optional>
#include <string>

// A file named without a folder is looked for in the Windows folder. A
// missing file, section or key gives the default (NULL is ""); the answer is
// truncated to size - 1 characters and its length returned.
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                               LPCSTR file);

// Creates the file and the section when missing, replaces the key's value in
// place and keeps every other line. A NULL value removes the key, a NULL key
// the whole section.
BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);

DWORD GetProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size);

namespace win32 {

// Some profile sections are not stored but made from other platform state
// (the printer store answers "devices"). A provider answers a key's value or
// nothing; an empty function removes it.
using ProfileSectionProvider = std::function<std::optional<std::string>(const std::string& key)>;
void setProfileSectionProvider(const std::string& section, ProfileSectionProvider provider);

} // namespace win32
