#pragma once

// Helper threads started while the program starts (the font thread, the
// display's memory) are meant to run beside the thread that started them.
// Some schedulers, those of virtual machines that pack their virtual
// processors most of all, place a new thread on its starter's processor,
// where the two then take turns for milliseconds while the others idle. A
// helper therefore moves itself off its starter's processor as it begins,
// and may then go wherever it was allowed to go before.

namespace win32 {

// The processor the calling thread runs on now, or -1 when the system does
// not tell.
int currentProcessor();

// Moves the calling thread off `processor` when it may run on another, then
// gives it back every processor it was allowed. Answers the processor it ran
// on once it had left, or -1 when it did not move (a thread allowed a single
// processor, an unknown processor).
int leaveProcessor(int processor);

} // namespace win32
