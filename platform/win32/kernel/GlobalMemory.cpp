#include "platform/win32/kernel/GlobalMemory.h"

#include "platform/win32/kernel/Errors.h"

#include <cstdlib>
#include <cstring>
#include <map>

namespace {

constexpr DWORD ERROR_NOT_LOCKED = 158;

struct Block {
    BYTE* bytes;
    SIZE_T size;
    bool fixed;
    UINT locks;
};

struct BlockTable {
    // Movable handles count up from here in steps of 8 and are never given
    // out twice; they stay far below any heap address, so they never meet
    // the handle of a fixed block, which is its address.
    UINT_PTR next = 0x40000;
    std::map<UINT_PTR, Block> blocks;
};

BlockTable& blockTable() {
    static BlockTable blocks;
    return blocks;
}

Block* find(HGLOBAL handle) {
    BlockTable& blocks = blockTable();
    const auto found = blocks.blocks.find(reinterpret_cast<UINT_PTR>(handle));
    if (found == blocks.blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return &found->second;
}

} // namespace

HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes) {
    // At least one byte, so that every block has an address of its own.
    auto* bytes =
        static_cast<BYTE*>((uFlags & GMEM_ZEROINIT) != 0 ? std::calloc(dwBytes == 0 ? 1 : dwBytes, 1)
                                                         : std::malloc(dwBytes == 0 ? 1 : dwBytes));
    if (bytes == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    BlockTable& blocks = blockTable();
    const bool fixed = (uFlags & GMEM_MOVEABLE) == 0;
    UINT_PTR handle = reinterpret_cast<UINT_PTR>(bytes);
    if (!fixed) {
        handle = blocks.next;
        blocks.next += 8;
    }
    blocks.blocks.emplace(handle, Block{bytes, dwBytes, fixed, 0});
    return reinterpret_cast<HGLOBAL>(handle);
}

LPVOID GlobalLock(HGLOBAL hMem) {
    Block* block = find(hMem);
    if (block == nullptr)
        return nullptr;
    ++block->locks;
    return block->bytes;
}

BOOL GlobalUnlock(HGLOBAL hMem) {
    Block* block = find(hMem);
    if (block == nullptr)
        return FALSE;
    if (block->locks == 0) {
        SetLastError(ERROR_NOT_LOCKED);
        return FALSE;
    }
    if (--block->locks != 0)
        return TRUE;
    SetLastError(ERROR_SUCCESS);
    return FALSE;
}

SIZE_T GlobalSize(HGLOBAL hMem) {
    const Block* block = find(hMem);
    return block != nullptr ? block->size : 0;
}

HGLOBAL GlobalFree(HGLOBAL hMem) {
    BlockTable& blocks = blockTable();
    const auto found = blocks.blocks.find(reinterpret_cast<UINT_PTR>(hMem));
    if (found == blocks.blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return hMem;
    }
    std::free(found->second.bytes);
    blocks.blocks.erase(found);
    return nullptr;
}
