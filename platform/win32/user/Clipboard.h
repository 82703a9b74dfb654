#pragma once

// The clipboard beyond the Win32 calls: the text helpers the edit controls
// use, and the hooks the test driver uses. The clipboard lives in the
// process (a real desktop clipboard may come with a real display driver).

#include "platform/win32/base/WinTypes.h"

#include <optional>
#include <string>

namespace win32::user {

// The CF_TEXT on the clipboard (up to its zero byte, never past the block),
// read through OpenClipboard and GetClipboardData; none when the clipboard
// cannot be opened or holds no text.
std::optional<std::string> readClipboardText(HWND owner);
// Puts text on the clipboard as CF_TEXT, replacing what was there; false
// when the clipboard cannot be opened.
bool writeClipboardText(HWND owner, const std::string& text);

// Test hooks: the CF_TEXT without opening the clipboard; empty and close
// it; make OpenClipboard fail while set; whether someone left it open.
std::optional<std::string> peekClipboardText();
void resetClipboard();
void setOpenClipboardFails(bool fail);
bool isClipboardOpen();

} // namespace win32::user
