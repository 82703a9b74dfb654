/*
 * Finds the user's configuration and data folders from the environment and keeps them, with the
 * parsed settings file, in one State that the first call through state() fills and reload() fills
 * again. Lookups by section and key read that State, so a changed environment or file shows only
 * after a reload. documentsFolder() and userName() stand apart from it and ask the environment at
 * each call.
 */
#include "platform/win32/kernel/Settings.h"

#include "platform/win32/kernel/IniFile.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace win32::settings {
namespace {

struct State {
    bool loaded = false;
    // Starts at 0 and the first load makes it 1, so a cache can hold 0 to mean that nothing has
    // been derived yet.
    unsigned generation = 0;
    std::string folder;
    std::string dataFolder;
    IniFile file;
};

// HOME counts only as an absolute path; otherwise the password database answers, and /tmp when
// that has no folder either.
std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/')
        return home;
    if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr)
        return user->pw_dir;
    return "/tmp";
}

// An XDG base folder: the variable when it holds an absolute path, else its
// usual place below the home folder.
std::string xdgFolder(const char* variable, const char* belowHome) {
    if (const char* value = std::getenv(variable); value != nullptr && *value == '/')
        return value;
    return homeFolder() + belowHome;
}

void load(State& state) {
    state.folder = xdgFolder("XDG_CONFIG_HOME", "/.config") + "/mavlet";
    state.dataFolder = xdgFolder("XDG_DATA_HOME", "/.local/share") + "/mavlet";
    state.file.load(state.folder + "/platform.ini");
    state.loaded = true;
    ++state.generation;
}

State& state() {
    static State current;
    if (!current.loaded)
        load(current);
    return current;
}

} // namespace

std::string folder() {
    return state().folder;
}

std::string path(std::string_view fileName) {
    return state().folder + "/" + std::string(fileName);
}

std::string dataFolder() {
    return state().dataFolder;
}

std::string documentsFolder() {
    return xdgFolder("XDG_DOCUMENTS_DIR", "/Documents");
}

std::string userName() {
    for (const char* variable : {"USER", "LOGNAME"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0')
            continue;
        const std::string name = value;
        // The name becomes one part of a Windows path, so one that cannot stand there, such as
        // corp\me in USER, gives way to LOGNAME.
        if (name.find_first_of("\\/:*?\"<>|") == std::string::npos && name != "." && name != "..")
            return name;
    }
    return "User";
}

std::optional<std::string> value(std::string_view section, std::string_view key) {
    return state().file.value(section, key);
}

std::vector<std::string> keys(std::string_view section) {
    return state().file.keys(section);
}

void reload() {
    load(state());
}

unsigned generation() {
    return state().generation;
}

} // namespace win32::settings
