/*
 * Finds the executable that stands for a Windows program name. Both the wanted name and each
 * candidate are brought to one comparable form, then the settings' entries are tried, then the
 * program's own module path, and last the desktop calculators on PATH. The first match decides, so
 * an entry in the settings overrides the built-in answers.
 */
#include "platform/win32/kernel/ProgramMap.h"

#include "platform/win32/kernel/PathResolution.h"
#include "platform/win32/kernel/PathSpace.h"
#include "platform/win32/kernel/Program.h"
#include "platform/win32/kernel/Settings.h"

#include <algorithm>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace win32 {
namespace {

// Must stay in lower case, because the setting's value is lowered before it is compared with this.
constexpr std::string_view RecordOnly = "record only";

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), lowerAscii);
    return lower;
}

bool isPath(std::string_view program) {
    return program.find_first_of("\\/:") != std::string_view::npos;
}

// The form in which program names compare: a path made absolute, without
// ".exe", in lower case. Names and paths never compare equal, because only
// a path keeps its "\".
std::optional<std::string> comparable(std::string_view program) {
    // "Calc.EXE" becomes "calc", and "C:\Tools\Calc.exe" becomes "c:\tools\calc". The length test
    // keeps a bare ".exe" from shrinking to nothing.
    std::string text(program);
    if (isPath(text)) {
        const auto full = fullWindowsPath(text);
        if (!full)
            return std::nullopt;
        text = *full;
    }
    text = lowerCase(text);
    if (text.size() > 4 && text.ends_with(".exe"))
        text.resize(text.size() - 4);
    if (text.empty())
        return std::nullopt;
    return text;
}

// The executable of that name in the first folder of PATH that has one;
// empty when none does. Only plain names are looked up: no shell is asked.
std::string onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (path == nullptr)
        return {};
    std::string_view folders(path);
    while (true) {
        const std::size_t end = folders.find(':');
        std::string folder(folders.substr(0, end));
        // An empty entry in PATH means the current directory, as in "/bin::/usr/bin".
        if (folder.empty())
            folder = ".";
        const std::string candidate = folder + "/" + name;
        struct stat info {};
        // Folders usually carry execute permission too, so the regular-file test is needed besides
        // access.
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (end == std::string_view::npos)
            return {};
        folders.remove_prefix(end + 1);
    }
}

} // namespace

const std::vector<std::string>& desktopCalculators() {
    static const std::vector<std::string> names = {"gnome-calculator", "kcalc", "galculator", "xcalc"};
    return names;
}

// An entry that cannot be made comparable is passed over, since the wanted form is known to be set
// here.
std::optional<ProgramTarget> mappedProgram(std::string_view windowsProgram) {
    const auto wanted = comparable(windowsProgram);
    if (!wanted)
        return std::nullopt;
    for (const std::string& entry : settings::keys("Programs")) {
        if (comparable(entry) != wanted)
            continue;
        const std::string value = settings::value("Programs", entry).value_or("");
        if (lowerCase(value) == RecordOnly)
            return ProgramTarget{"", true};
        // An empty value ends the search instead of falling through: "calc.exe=" also turns off
        // the desktop calculator.
        if (value.empty())
            return std::nullopt;
        // "bin/calc" is taken as the settings folder followed by "/bin/calc"; only a leading "/"
        // makes the value absolute.
        return ProgramTarget{value.front() == '/' ? value : settings::folder() + "/" + value, false};
    }
    if (comparable(modulePath()) == wanted) {
        if (std::string executable = detail::executablePath(); !executable.empty())
            return ProgramTarget{std::move(executable), false};
    }
    if (*wanted == "calc") {
        for (const std::string& name : desktopCalculators())
            if (std::string executable = onPath(name); !executable.empty())
                return ProgramTarget{std::move(executable), false};
    }
    return std::nullopt;
}

} // namespace win32
