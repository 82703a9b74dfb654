#pragma once

// The window system under the test driver. Including any of the driver's
// window headers installs, for the whole test program:
//  - a fresh window system before and after each test;
//  - modal loops and message boxes that take the scripted answers of
//    ModalAnswers.h, and fail the test at once when there is none;
//  - a GetMessageA that fails the test instead of waiting for input that no
//    test will give;
//  - timers that fire when the session's virtual clock is advanced.

#include <cstdint>

namespace testdriver {

bool installWindowDriver();
inline const bool windowDriverInstalled = installWindowDriver();

// Retrieves and dispatches messages (through the current loop's filters),
// paints and runs the application's idle processing until nothing is left
// to do. Every driver action ends with it.
void runUntilIdle();

// Advances the session's virtual clock: due timers fire in time order, with
// messages pumped after each.
void advanceClock(std::uint64_t milliseconds);

} // namespace testdriver
