#pragma once

// The clipboard as a test sees it: the text on it, text put there as
// another program would, a clipboard that refuses to open, and whether the
// program left it open. Including this header empties the clipboard before
// and after each test of the program.

#include "platform/testdriver/WindowSession.h"

#include <optional>
#include <string>

namespace testdriver {

bool installClipboardDriver();
inline const bool clipboardDriverInstalled = installClipboardDriver();

// The CF_TEXT on the clipboard; none when it holds no text.
std::optional<std::string> clipboardText();
void setClipboardText(const std::string& text);
void emptyClipboard();
// OpenClipboard fails (another program holds the clipboard) while set.
void makeOpenClipboardFail(bool fail = true);
bool clipboardLeftOpen();

} // namespace testdriver
