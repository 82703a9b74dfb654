#pragma once

// The program map: the POSIX executable that stands for a program the
// program starts by its Windows name or path. The platform settings list
// them:
//
//   [Programs]  calc.exe=/usr/bin/galculator
//               C:\Program Files\Mavlet\State\CA\mvwinCA.exe=record only
//
// An entry without a folder matches that name in a command line, an entry
// with one matches that path; both without regard to ASCII case and with or
// without ".exe". An executable given relative is taken in the settings
// folder. "record only" starts nothing and lets the call succeed. Without an
// entry of its own the program's module path stands for its own Linux
// executable, and "calc.exe" for the desktop's calculator: the first of
// desktopCalculators() found in a folder of PATH. No other program is known.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win32 {

struct ProgramTarget {
    std::string executable; // POSIX path; empty when recordOnly
    bool recordOnly = false;
};

// The target the map gives a program as a command line names it
// ("calc.exe", "C:\Program Files\Mavlet\Mavlet.exe"); nullopt when the map
// has no entry for it.
std::optional<ProgramTarget> mappedProgram(std::string_view windowsProgram);

// The calculators that stand for "calc.exe", in the order they are looked
// for on PATH.
const std::vector<std::string>& desktopCalculators();

} // namespace win32
