// The clipboard: one owner at a time opens it; the blocks of global memory
// put on it belong to it until it is emptied.

#include "platform/win32/user/Clipboard.h"

#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/GlobalMemory.h"
#include "platform/win32/user/DisplayDriver.h"
#include "platform/win32/user/WinUser.h"

#include <cstring>
#include <map>

namespace {

// Keeps one process-wide clipboard as a map from format to global memory block. Opening it first
// pulls in the desktop's text through the display driver, and closing hands changed text back to
// the driver. Emptying, storing and fetching fail unless the clipboard is open. The text helpers
// at the end wrap open, transfer and close into a single call.
constexpr DWORD ERROR_CLIPBOARD_NOT_OPEN = 1418;

struct ClipboardState {
    bool open = false;
    bool openFails = false;
    HWND opener = nullptr;
    std::map<UINT, HANDLE> blocks; // by format
    // Set by emptying and storing, cleared on opening, so that a session which only reads tells
    // the display driver nothing.
    bool changed = false;          // while open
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

// The handles are dead after the loop, so the map is cleared at once; otherwise a later fetch
// would return freed memory.
void freeBlocks() {
    for (auto& [format, block] : clipboard().blocks)
        GlobalFree(block);
    clipboard().blocks.clear();
}

// Text another program put on the desktop's clipboard replaces what the
// program's own clipboard held.
void takeOutsideText() {
    const std::optional<std::string> text = win32::user::displayDriver().outsideClipboardText();
    if (!text)
        return;
    // One byte more than the text, for the closing zero: "abc" asks for 4 bytes.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text->size() + 1);
    auto* bytes = block ? static_cast<char*>(GlobalLock(block)) : nullptr;
    if (!bytes)
        return;
    std::memcpy(bytes, text->data(), text->size());
    bytes[text->size()] = 0;
    GlobalUnlock(block);
    // The old blocks go only once the new text is copied; a failed allocation or lock leaves them
    // in place.
    freeBlocks();
    clipboard().blocks[CF_TEXT] = block;
}

std::optional<std::string> textOfBlock(HANDLE block);

} // namespace

BOOL OpenClipboard(HWND owner) {
    ClipboardState& c = clipboard();
    if (c.open || c.openFails) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // Runs before the open flag is set and leaves the changed flag alone, so text fetched from the
    // desktop is not sent back to it on closing.
    takeOutsideText();
    c.open = true;
    c.opener = owner;
    c.changed = false;
    return TRUE;
}

BOOL CloseClipboard() {
    if (!isOpen())
        return FALSE;
    clipboard().open = false;
    clipboard().opener = nullptr;
    if (clipboard().changed) {
        // The desktop's clipboard follows the program's.
        clipboard().changed = false;
        auto it = clipboard().blocks.find(CF_TEXT);
        // Without a CF_TEXT block the driver gets no text, even if other formats are held.
        win32::user::displayDriver().clipboardChanged(
            it == clipboard().blocks.end() ? std::nullopt : textOfBlock(it->second));
    }
    return TRUE;
}

BOOL EmptyClipboard() {
    if (!isOpen())
        return FALSE;
    freeBlocks();
    clipboard().changed = true;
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
    // Storing the same handle again must not free it, as the slot would then keep a dead block. A
    // different block under this format is replaced and freed.
    if (slot && slot != data)
        GlobalFree(slot);
    slot = data;
    clipboard().changed = true;
    // From here the clipboard owns the block: the caller must not free it.
    return data;
}

HANDLE GetClipboardData(UINT format) {
    if (!isOpen())
        return nullptr;
    auto it = clipboard().blocks.find(format);
    return it == clipboard().blocks.end() ? nullptr : it->second;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    // Another program's clipboard offers text; it is fetched when opened.
    if (format == CF_TEXT && !clipboard().open && win32::user::displayDriver().outsideClipboardOwned())
        return TRUE;
    return clipboard().blocks.count(format) ? TRUE : FALSE;
}

namespace win32::user {

namespace {

std::optional<std::string> textOf(HANDLE block) {
    return textOfBlock(block);
}

} // namespace

std::optional<std::string> readClipboardText(HWND owner) {
    if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(owner))
        return std::nullopt;
    // The text is copied into a string before closing, so the result does not depend on the block
    // staying alive.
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
    // Only a block the clipboard did not take is still ours to free.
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

namespace {

std::optional<std::string> textOfBlock(HANDLE block) {
    const auto* bytes = block ? static_cast<const char*>(GlobalLock(block)) : nullptr;
    if (!bytes)
        return std::nullopt;
    // The search for the zero is bounded by the block's size. A block of 8 bytes holding "abc", a
    // zero and leftovers gives "abc"; one without a zero gives all 8 bytes.
    const size_t size = GlobalSize(block);
    const void* zero = std::memchr(bytes, 0, size);
    std::string text(bytes, zero ? static_cast<size_t>(static_cast<const char*>(zero) - bytes) : size);
    GlobalUnlock(block);
    return text;
}

} // namespace
