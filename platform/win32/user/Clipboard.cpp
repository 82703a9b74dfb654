// The clipboard: one owner at a time opens it; the blocks of global memory
// put on it belong to it until it is emptied.

#include "platform/win32/user/Clipboard.h"

#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/GlobalMemory.h"
#include "platform/win32/user/WinUser.h"

#include <cstring>
#include <map>

namespace {

constexpr DWORD ERROR_CLIPBOARD_NOT_OPEN = 1418;

struct ClipboardState {
    bool open = false;
    bool openFails = false;
    HWND opener = nullptr;
    std::map<UINT, HANDLE> blocks; // by format
};

ClipboardState& clipboard() {
    static ClipboardState state;
    return state;
}

bool isOpen() {
    if (clipboard().open)
        return true;
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return false;
}

void freeBlocks() {
    for (auto& [format, block] : clipboard().blocks)
        GlobalFree(block);
    clipboard().blocks.clear();
}

} // namespace

BOOL OpenClipboard(HWND owner) {
    ClipboardState& c = clipboard();
    if (c.open || c.openFails) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    c.open = true;
    c.opener = owner;
    return TRUE;
}

BOOL CloseClipboard() {
    if (!isOpen())
        return FALSE;
    clipboard().open = false;
    clipboard().opener = nullptr;
    return TRUE;
}

BOOL EmptyClipboard() {
    if (!isOpen())
        return FALSE;
    freeBlocks();
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
    if (!isOpen())
        return nullptr;
    if (!data) { // data rendered on request is not offered
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HANDLE& slot = clipboard().blocks[format];
    if (slot && slot != data)
        GlobalFree(slot);
    slot = data;
    return data;
}

HANDLE GetClipboardData(UINT format) {
    if (!isOpen())
        return nullptr;
    auto it = clipboard().blocks.find(format);
    return it == clipboard().blocks.end() ? nullptr : it->second;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    return clipboard().blocks.count(format) ? TRUE : FALSE;
}

namespace win32::user {

namespace {

// The text of a CF_TEXT block: up to its zero byte, or the whole block when
// it has none.
std::optional<std::string> textOf(HANDLE block) {
    const auto* bytes = block ? static_cast<const char*>(GlobalLock(block)) : nullptr;
    if (!bytes)
        return std::nullopt;
    const size_t size = GlobalSize(block);
    const void* zero = std::memchr(bytes, 0, size);
    std::string text(bytes, zero ? static_cast<size_t>(static_cast<const char*>(zero) - bytes) : size);
    GlobalUnlock(block);
    return text;
}

} // namespace

std::optional<std::string> readClipboardText(HWND owner) {
    if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(owner))
        return std::nullopt;
    std::optional<std::string> text = textOf(GetClipboardData(CF_TEXT));
    CloseClipboard();
    return text;
}

std::optional<std::string> peekClipboardText() {
    auto it = clipboard().blocks.find(CF_TEXT);
    return it == clipboard().blocks.end() ? std::nullopt : textOf(it->second);
}

bool writeClipboardText(HWND owner, const std::string& text) {
    if (!OpenClipboard(owner))
        return false;
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    bool written = false;
    if (auto* bytes = static_cast<char*>(GlobalLock(block))) {
        std::memcpy(bytes, text.data(), text.size());
        bytes[text.size()] = 0;
        GlobalUnlock(block);
        written = SetClipboardData(CF_TEXT, block) != nullptr;
    }
    if (!written && block)
        GlobalFree(block);
    CloseClipboard();
    return written;
}

void resetClipboard() {
    freeBlocks();
    clipboard().open = false;
    clipboard().opener = nullptr;
    clipboard().openFails = false;
}

void setOpenClipboardFails(bool fail) {
    clipboard().openFails = fail;
}

bool isClipboardOpen() {
    return clipboard().open;
}

} // namespace win32::user
