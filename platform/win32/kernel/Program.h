#pragma once

// The program's own path and command line, in Windows form. The module path
// ends in ".exe" although the Linux executable has no extension, because
// callers derive other names from it ("Mavlet.HLP") and look for ".exe" in
// the command line.

#include "platform/win32/base/WinTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace win32 {

// The program's module handle (resource look-ups, GetModuleHandleA(NULL)).
HINSTANCE programInstance();

// The module path: [Program] ModulePath of the settings, else the executable
// in the path space with ".exe" added.
std::string modulePath();

// The arguments after the program's name (Windows-1252). By default those the
// process was started with; the entry point or a test sets them.
const std::vector<std::string>& programArguments();
void setProgramArguments(std::vector<std::string> arguments);

// Splits a command line by the Windows rules: the program name ends at the
// first blank or tab outside double quotes and its quotes are dropped; in
// the other arguments 2n backslashes before a quote give n backslashes and
// open or close a quoted part, 2n+1 give n and a literal quote, "" inside a
// quoted part gives a quote, and other backslashes are literal.
std::vector<std::string> splitCommandLine(std::string_view commandLine);

// One argument as it must stand in a command line for splitCommandLine to
// give it back: unchanged unless it is empty or holds a blank, tab or quote.
std::string quoteArgument(std::string_view argument);

} // namespace win32

// The module path; a library handle other than the program fails with
// ERROR_MOD_NOT_FOUND. A short buffer gets the truncated path with its zero,
// the answer is the buffer size and the last error ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);

// "<module path>" in double quotes, then each argument after a blank.
LPSTR GetCommandLineA();

// The arguments split from GetCommandLineA; __argv[0] is the module path.
// They are set at start-up and again whenever the arguments or the module
// path change through this kernel.
extern int __argc;
extern char** __argv;
