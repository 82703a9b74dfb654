/*
 * Passes clipboard requests from a test to the win32::user clipboard and hooks a reset before and
 * after each test into gtest.
 */
#include "platform/testdriver/Clipboard.h"

#include "platform/win32/user/Clipboard.h"

#include <gtest/gtest.h>

namespace testdriver {

namespace {

class FreshClipboard final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { win32::user::resetClipboard(); }
    void OnTestEnd(const ::testing::TestInfo&) override { win32::user::resetClipboard(); }
};

} // namespace

bool installClipboardDriver() {
    // The local static keeps repeated calls from appending a second listener, and gtest takes
    // ownership of the one appended.
    static const bool installed = [] {
        ::testing::UnitTest::GetInstance()->listeners().Append(new FreshClipboard);
        return true;
    }();
    return installed;
}

std::optional<std::string> clipboardText() {
    return win32::user::peekClipboardText();
}

void setClipboardText(const std::string& text) {
    // Written with no owner window. A refused open is a non-fatal failure, so the test body
    // carries on.
    if (!win32::user::writeClipboardText(nullptr, text))
        ADD_FAILURE() << "setClipboardText: the clipboard could not be opened";
}

void emptyClipboard() {
    win32::user::resetClipboard();
}

void makeOpenClipboardFail(bool fail) {
    win32::user::setOpenClipboardFails(fail);
}

bool clipboardLeftOpen() {
    return win32::user::isClipboardOpen();
}

} // namespace testdriver
