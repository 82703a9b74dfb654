/*
 * Works out the program's module path, command line and argument vector and keeps them in one
 * shared state. The readers of these texts go through current(), which rebuilds all of them
 * together when the settings' generation or the arguments have changed. The vector is made by
 * quoting the arguments into the command line and splitting that again, so quoteArgument and
 * splitCommandLine must stay exact inverses. A static initialiser does the first build before main
 * runs.
 */
#include "platform/win32/kernel/Program.h"

#include "platform/win32/kernel/CharConv.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/PathResolution.h"
#include "platform/win32/kernel/PathSpace.h"
#include "platform/win32/kernel/Settings.h"

#include <fstream>
#include <iterator>
#include <optional>

// Both are set by current(); __argv points into the shared state, so its pointers last only until
// the next rebuild.
int __argc = 0;
char** __argv = nullptr;

namespace win32 {
namespace {

// The process's own arguments after its name, from the kernel's record of
// how it was started (Linux gives them as UTF-8).
std::vector<std::string> startArguments() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    std::size_t start = 0;
    // Each argument ends with a zero byte, so empty arguments are kept, and text without a closing
    // zero would be left out.
    for (std::size_t end; (end = all.find('\0', start)) != std::string::npos; start = end + 1)
        arguments.push_back(utf8ToAnsi(all.substr(start, end - start)));
    if (!arguments.empty())
        arguments.erase(arguments.begin());
    return arguments;
}

// The arguments stay unset until they are first needed or set, which tells "not read yet" from
// "none given". The pointers in argv refer to the strings in argvText, so the two must change
// together.
struct ProgramState {
    std::optional<std::vector<std::string>> arguments;
    // Derived from the module path and the arguments; made again when
    // either changes.
    unsigned generation = 0;
    // True at first, so that the first call builds the texts even if the settings' generation is 0
    // as well.
    bool argumentsChanged = true;
    std::string modulePath;
    std::string commandLine;
    std::vector<std::string> argvText;
    std::vector<char*> argv;
};

ProgramState& programState() {
    static ProgramState program;
    return program;
}

// A path from the settings is used as it stands, without ".exe" being added. Otherwise only a dot
// after the last backslash starts an extension: "C:\v1.2\Mavlet" has none and becomes
// "C:\v1.2\Mavlet.exe". Setting bit 0x20 makes the comparison ignore ASCII case, so ".EXE" is
// accepted too.
std::string computeModulePath() {
    if (const auto setting = settings::value("Program", "ModulePath"); setting && !setting->empty()) {
        const auto full = fullWindowsPath(*setting);
        return full ? *full : *setting;
    }
    std::string windows = unmapPath(detail::executablePath()).value_or("C:\\Program Files\\Mavlet\\Mavlet");
    const std::size_t dot = windows.rfind('.');
    const std::string extension =
        dot != std::string::npos && dot > windows.rfind('\\') ? windows.substr(dot) : "";
    if (extension.size() != 4 || (extension[1] | 0x20) != 'e' || (extension[2] | 0x20) != 'x' ||
        (extension[3] | 0x20) != 'e')
        windows += ".exe";
    return windows;
}

// Brings the derived texts up to date with the settings and the arguments.
ProgramState& current() {
    ProgramState& program = programState();
    if (!program.arguments)
        program.arguments = startArguments();
    if (program.generation == settings::generation() && !program.argumentsChanged)
        return program;
    program.generation = settings::generation();
    program.argumentsChanged = false;
    program.modulePath = computeModulePath();
    program.commandLine = "\"" + program.modulePath + "\"";
    for (const std::string& argument : *program.arguments)
        program.commandLine += " " + quoteArgument(argument);
    program.argvText = splitCommandLine(program.commandLine);
    program.argv.clear();
    // The pointers are taken only once argvText is complete, since a growing vector would move its
    // strings. The null behind the last one is not counted in __argc.
    for (std::string& argument : program.argvText)
        program.argv.push_back(argument.data());
    program.argv.push_back(nullptr);
    __argc = static_cast<int>(program.argvText.size());
    __argv = program.argv.data();
    return program;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

// Only the address matters: it is unique, never null, and the same for the whole run.
HINSTANCE programInstance() {
    static HINSTANCE__ program{};
    return &program;
}

std::string modulePath() {
    return current().modulePath;
}

const std::vector<std::string>& programArguments() {
    return *current().arguments;
}

// Rebuilds at once, so that __argc and __argv, which are read without a call, match the new
// arguments on return. Arguments set before the first build keep the process's own from being
// read.
void setProgramArguments(std::vector<std::string> arguments) {
    programState().arguments = std::move(arguments);
    programState().argumentsChanged = true;
    current();
}

// The first word is always pushed, so even an empty line gives one empty argument. For example, p
// a\\"b c" d gives "p", "a\b c" and "d": the two backslashes before the quote become one, and the
// quote opens a part in which the blank is kept.
std::vector<std::string> splitCommandLine(std::string_view line) {
    std::vector<std::string> arguments;
    std::size_t i = 0;
    // The program name: quotes switch quoting on and off, nothing escapes.
    std::string name;
    bool quoted = false;
    for (; i < line.size() && (quoted || !isBlank(line[i])); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else
            name += line[i];
    }
    arguments.push_back(name);
    for (;;) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        if (i >= line.size())
            break;
        std::string argument;
        quoted = false;
        while (i < line.size() && (quoted || !isBlank(line[i]))) {
            std::size_t backslashes = 0;
            while (i < line.size() && line[i] == '\\')
                ++backslashes, ++i;
            if (i < line.size() && line[i] == '"') {
                argument.append(backslashes / 2, '\\');
                if (backslashes % 2 == 1) {
                    // The quoted part stays open after a doubled quote: "x""y" is the single
                    // argument x"y.
                    argument += '"';
                } else if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                    argument += '"';
                    ++i;
                } else {
                    quoted = !quoted;
                }
                ++i;
            } else {
                argument.append(backslashes, '\\');
                if (i < line.size() && (quoted || !isBlank(line[i])))
                    argument += line[i++];
            }
        }
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

std::string quoteArgument(std::string_view argument) {
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string_view::npos)
        return std::string(argument);
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (char c : argument) {
        // Backslashes are held back until the next character shows whether they stand before a
        // quote. One before a quote becomes three and the quote; one at the end becomes two, so
        // that it does not escape the closing quote.
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote escaped.
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    // So are those before the closing quote.
    quoted.append(backslashes * 2, '\\');
    return quoted + "\"";
}

} // namespace win32

DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size) {
    if (module != nullptr && module != win32::programInstance()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    if (buffer == nullptr || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    const std::string path = win32::modulePath();
    // The size must leave room for the zero: a path of 20 characters needs 21. With 20 the buffer
    // gets 19 characters and the zero, and the answer is 20.
    if (path.size() < size) {
        path.copy(buffer, path.size());
        buffer[path.size()] = '\0';
        SetLastError(ERROR_SUCCESS);
        return static_cast<DWORD>(path.size());
    }
    path.copy(buffer, size - 1);
    buffer[size - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
}

// The pointer leads into the shared state, so it is the caller's only until the next rebuild, and
// what is written through it is seen by later callers.
LPSTR GetCommandLineA() {
    return win32::current().commandLine.data();
}

namespace {

// __argc and __argv hold their values before main runs, as on Windows.
const bool argumentsReady = (win32::modulePath(), true);

} // namespace
