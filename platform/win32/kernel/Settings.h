#pragma once

// The platform settings: one INI file, "platform.ini", in the user's
// configuration folder ($XDG_CONFIG_HOME/mavlet, else ~/.config/mavlet). The
// registry store and the profile (win.ini) sit beside it. Each part of the
// platform reads its own sections; the kernel reads these:
//
//   [Drives]   C=/home/me/.local/share/mavlet/drive_c
//              C:\Program Files\Mavlet=/opt/mavlet/bin
//     A drive letter, or a Windows folder, mapped to a POSIX folder (absolute,
//     or relative to the settings folder). Each entry adds a drive or a
//     folder of one. Until an entry names C: itself, C: is
//     $XDG_DATA_HOME/mavlet/drive_c, and C:\Users\<user>\Documents the
//     person's own documents folder when there is one.
//   [Folders]  Windows=C:\WINDOWS   Temp=C:\TEMP
//   [Program]  ModulePath=C:\Program Files\Mavlet\Mavlet.exe
//     The Windows path the program reports as its own. Without it, the
//     executable's own path in the path space with ".exe" added; when no
//     entry of [Drives] holds the executable, its folder is mapped as
//     C:\Program Files\Mavlet.
//
// A test driver points the environment at temporary folders and reloads.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win32::settings {

// The folder holding the settings file, the registry store and the profile.
std::string folder();
// A file in that folder.
std::string path(std::string_view fileName);
// The user's data folder ($XDG_DATA_HOME/mavlet, else ~/.local/share/mavlet).
std::string dataFolder();
// The person's documents ($XDG_DOCUMENTS_DIR, else ~/Documents).
std::string documentsFolder();
// The person's account name as Windows paths hold it ($USER, else "User").
std::string userName();

std::optional<std::string> value(std::string_view section, std::string_view key);
std::vector<std::string> keys(std::string_view section);

// Re-reads the settings, finding the folders again from the environment.
void reload();
// Changes at every reload, so that whoever caches something derived from
// the settings can tell that it must derive it again.
unsigned generation();

} // namespace win32::settings
