#pragma once

// Printing a return from the command line, with no window:
//
//   mavlet -print [-file:<return>] [-printer:<name> [-output:<pdf>]]
//          [-cover] [-irs] [-extra] [-support] [-mini] [-itemized]
//
// Paths are Windows paths of the program's drives ("C:\Returns\Pat.m06");
// a POSIX path inside a folder the drives map is taken too. Whatever stops
// the printing is told on standard error, and the exit status is 0 only
// when the return printed whole. A print from the command line is a copy
// of the program of its own: it hands nothing to a copy already running.

#include <optional>
#include <string>
#include <vector>

class MavletRetail;

namespace BatchPrinting {

// The program's arguments as the program is to see them: the paths that
// "-file:" and "-output:" name in POSIX form become paths of the program's
// drives. Answers why the program cannot start when a path lies outside
// every drive, or when a batch print names a return file that is missing.
std::optional<std::string> prepareArguments(std::vector<std::string>& arguments);

// Whether the command line asks to print ("-print" or "/print").
bool requested();

// Prints the return the start-up opened, as the command line asks; answers
// the exit status: 0 when it printed whole, 1 when it did not, 2 when the
// command line does not say what to print or where.
int printFromCommandLine(MavletRetail& application);

} // namespace BatchPrinting
