#include "shell/main/HeapArrangement.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#define MAVLET_ARRANGES_HEAP 1
#endif

// A start allocates a few megabytes in many small pieces, spread over the
// heap as it grows. Where each page of memory first touched costs a fault
// that a virtual machine makes dear, those faults are a good part of the
// start. The heap is therefore made to grow in one large step, and the part
// of it from the first 2 MiB boundary on is offered to the kernel for huge
// pages, a fault for every 2 MiB instead of every 4 KiB. The font thread,
// which reads the font configuration while the program starts, allocates
// as busily as the program itself: it gets a heap of its own (two in all),
// or each would wait for the other's lock at almost every allocation, and
// a wait costs the waiter a wake-up, dear on a virtual machine. Where the
// system gives no huge pages, the heap behaves as it always did.
//
// Nothing here changes what the allocator answers; it only decides where the
// first allocations lie. The allocator hands out the top of its heap in
// order, each block 16 bytes past its header: the gap up to the boundary is
// taken by blocks kept for the life of the process (untouched, so they cost
// no memory), after which every block lies inside the huge pages. Each block
// is checked to be where that order puts it, and at the first that is not
// (another allocator, a block reused from a free list) nothing is advised.

namespace mavlet {

#ifdef MAVLET_ARRANGES_HEAP

namespace {

constexpr std::uintptr_t HugePage = std::uintptr_t{2} << 20;
// The heap grows by this much beyond each request: the start's whole heap.
constexpr int GrowthStep = 8 << 20;
// Below the allocator's threshold for mapping a block of its own.
constexpr std::size_t LargestGapBlock = 64 * 1024;
// A block's header before the address it hands out, and its alignment.
constexpr std::uintptr_t HeaderSize = 16;
constexpr std::size_t SmallestBlock = 32;

// Allocates a block of exactly `size` bytes with its header, and answers
// whether it came from the top of the heap at `at`.
bool takeBlock(std::uintptr_t at, std::size_t size) {
    const void* block = std::malloc(size - sizeof(std::size_t));
    return reinterpret_cast<std::uintptr_t>(block) == at + HeaderSize;
}

} // namespace

void arrangeHeap() {
    mallopt(M_ARENA_MAX, 2);
    mallopt(M_TOP_PAD, GrowthStep);
    // The first block shows where the top of the heap is.
    constexpr std::size_t firstSize = 1008;
    const auto first = reinterpret_cast<std::uintptr_t>(std::malloc(firstSize - sizeof(std::size_t)));
    if (first == 0)
        return;
    std::uintptr_t top = first - HeaderSize + firstSize;
    const std::uintptr_t boundary = (top + SmallestBlock + HeaderSize + HugePage - 1) & ~(HugePage - 1);
    // The next block's header goes just below the boundary, its contents on it.
    const std::uintptr_t end = boundary - HeaderSize;
    while (top < end) {
        const std::size_t left = end - top;
        std::size_t size = left > LargestGapBlock ? LargestGapBlock : left;
        if (left - size != 0 && left - size < SmallestBlock)
            size -= 2 * SmallestBlock;
        if (!takeBlock(top, size))
            return;
        top += size;
    }
    const std::uintptr_t heapEnd = reinterpret_cast<std::uintptr_t>(sbrk(0)) & ~(HugePage - 1);
    if (heapEnd > boundary)
        madvise(reinterpret_cast<void*>(boundary), heapEnd - boundary, MADV_HUGEPAGE);
}

#else

void arrangeHeap() {}

#endif

} // namespace mavlet
