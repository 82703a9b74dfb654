#pragma once

// Global memory blocks: the blocks that carry data between parts of the
// program that do not share an owner (the clipboard's text, a printer's
// DEVMODE and DEVNAMES, HTML text for a memory stream).
//
// A movable block is reached through its handle and GlobalLock gives a
// pointer to its bytes, stable until the block is freed; a fixed block's
// handle is that pointer. Movable handles are never reused, so a freed one
// fails with ERROR_INVALID_HANDLE.

#include "platform/win32/base/WinTypes.h"

#include <cstddef>

using SIZE_T = std::size_t;

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// NULL when the memory cannot be had (ERROR_NOT_ENOUGH_MEMORY). A block of
// zero bytes is allowed; without GMEM_ZEROINIT its bytes are unspecified.
HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes);
// The first byte of the block, counting one lock more; NULL for an unknown
// handle.
LPVOID GlobalLock(HGLOBAL hMem);
// Counts one lock less: TRUE while the block stays locked, FALSE once it is
// unlocked (last error 0) or for a block that was not locked or is unknown
// (last error set).
BOOL GlobalUnlock(HGLOBAL hMem);
// The block's size in bytes; 0 for an unknown handle.
SIZE_T GlobalSize(HGLOBAL hMem);
// NULL on success, else the handle (last error set).
HGLOBAL GlobalFree(HGLOBAL hMem);
