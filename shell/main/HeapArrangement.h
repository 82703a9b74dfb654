#pragma once

namespace mavlet {

// Lays out the process's heap for a quick start; called once, before the
// program allocates anything of note. Does nothing where the allocator is
// not the C library's own (the sanitizers bring theirs).
void arrangeHeap();

} // namespace mavlet
