/*
 * Implements a reference-counted IStream in memory. CreateStreamOnHGlobal copies the bytes of a
 * global block into a vector, and Read, Write and Seek work on that vector through one shared
 * position, so data just written can be read only after seeking back. The last Release deletes the
 * object, which then frees the block if it was given one to own.
 */
#include "platform/com/Stream.h"

#include "platform/win32/kernel/GlobalMemory.h"

#include <cstring>
#include <vector>

namespace {

// A stream over bytes it owns, read and written from one position.
class MemoryStream final : public IStream {
public:
    // With a block, the stream frees it when it goes.
    MemoryStream(std::vector<BYTE> bytes, HGLOBAL ownedBlock)
        : m_bytes(std::move(bytes)), m_block(ownedBlock) {}
    virtual ~MemoryStream() {
        if (m_block != nullptr)
            GlobalFree(m_block);
    }

    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_ISequentialStream || iid == IID_IStream) {
            *object = static_cast<IStream*>(this);
            // The caller gets a reference of its own and must release it.
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override {
        // The count is kept in a local because m_refs is gone after the delete.
        const ULONG refs = --m_refs;
        if (refs == 0)
            delete this;
        return refs;
    }

    HRESULT Read(void* buffer, ULONG size, ULONG* read) override {
        if (buffer == nullptr && size != 0)
            return STG_E_INVALIDPOINTER;
        // Seek can put the position past the end, where the plain subtraction would wrap around to
        // a huge number. With 10 bytes and position 12, left is 0 and nothing is copied.
        const std::size_t left = m_position < m_bytes.size() ? m_bytes.size() - m_position : 0;
        const std::size_t count = size < left ? size : left;
        if (count != 0)
            std::memcpy(buffer, m_bytes.data() + m_position, count);
        m_position += count;
        if (read != nullptr)
            *read = static_cast<ULONG>(count);
        return count == size ? S_OK : S_FALSE;
    }

    HRESULT Write(const void* buffer, ULONG size, ULONG* written) override {
        if (buffer == nullptr && size != 0)
            return STG_E_INVALIDPOINTER;
        // A memory stream stays within what a 32-bit size can say.
        if (m_position + size > 0xFFFFFFFFu)
            return STG_E_MEDIUMFULL;
        // Overwriting inside the content keeps its size. A gap left by Seek is filled with zeros:
        // 4 bytes, position 6 and size 2 give 8 bytes, with bytes 4 and 5 zero.
        if (m_position + size > m_bytes.size())
            m_bytes.resize(m_position + size);
        if (size != 0)
            std::memcpy(m_bytes.data() + m_position, buffer, size);
        m_position += size;
        if (written != nullptr)
            *written = size;
        return S_OK;
    }

    HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override {
        long long base = 0;
        if (origin == STREAM_SEEK_CUR)
            base = static_cast<long long>(m_position);
        else if (origin == STREAM_SEEK_END)
            base = static_cast<long long>(m_bytes.size());
        else if (origin != STREAM_SEEK_SET)
            return STG_E_INVALIDFUNCTION;
        const long long target = base + move.QuadPart;
        // A target before the start is refused and the position stays where it was; one past the
        // end is accepted.
        if (target < 0)
            return STG_E_INVALIDFUNCTION;
        m_position = static_cast<std::size_t>(target);
        if (position != nullptr)
            position->QuadPart = static_cast<ULONGLONG>(m_position);
        return S_OK;
    }

private:
    static constexpr HRESULT STG_E_INVALIDPOINTER = static_cast<HRESULT>(0x80030009);
    static constexpr HRESULT STG_E_MEDIUMFULL = static_cast<HRESULT>(0x80030070);

    // Starts at 1, the reference that the caller of CreateStreamOnHGlobal receives.
    ULONG m_refs = 1;
    std::vector<BYTE> m_bytes;
    HGLOBAL m_block;
    std::size_t m_position = 0;
};

} // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, LPSTREAM* stream) {
    if (stream == nullptr)
        return E_INVALIDARG;
    *stream = nullptr;
    if (block == nullptr) {
        *stream = new MemoryStream({}, nullptr);
        return S_OK;
    }
    const SIZE_T size = GlobalSize(block);
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
    if (bytes == nullptr)
        return E_INVALIDARG;
    // The copy must be made while the block is locked, as the pointer is valid only until
    // GlobalUnlock.
    std::vector<BYTE> content(bytes, bytes + size);
    GlobalUnlock(block);
    *stream = new MemoryStream(std::move(content), deleteOnRelease ? block : nullptr);
    return S_OK;
}
