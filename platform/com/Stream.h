#pragma once

// Byte streams: reading, writing and positioning. Nothing in the program
// sizes, copies, commits or locks a stream, so those members are left out.

#include "platform/com/Unknown.h"

class ISequentialStream : public IUnknown {
public:
    // Reads up to size bytes; S_FALSE when fewer were left.
    virtual HRESULT Read(void* buffer, ULONG size, ULONG* read) = 0;
    virtual HRESULT Write(const void* buffer, ULONG size, ULONG* written) = 0;

protected:
    ~ISequentialStream() = default;
};

union LARGE_INTEGER {
    LONGLONG QuadPart;
};
union ULARGE_INTEGER {
    ULONGLONG QuadPart;
};

constexpr DWORD STREAM_SEEK_SET = 0;
constexpr DWORD STREAM_SEEK_CUR = 1;
constexpr DWORD STREAM_SEEK_END = 2;

class IStream : public ISequentialStream {
public:
    // Moves the position relative to the start, the position or the end;
    // position may be null.
    virtual HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) = 0;

protected:
    ~IStream() = default;
};
using LPSTREAM = IStream*;

// A stream over the bytes of a global memory block (GlobalSize of them),
// from the first. The stream reads a copy taken now: what is written to it
// does not reach the block. With a null block the stream starts empty and
// grows as it is written. With deleteOnRelease the stream frees the block
// when it is released. E_INVALIDARG for an unknown block.
HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, LPSTREAM* stream);
