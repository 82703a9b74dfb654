#pragma once

// A fresh window system for each class-library test: modal loops run the
// test's own callback instead of waiting, and a wait for input fails the test
// at once.

#include "platform/win32/kernel/Clock.h"
#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/WinUser.h"

#include <gtest/gtest.h>

#include <functional>

namespace mfctest {

// Time stands still unless the test sleeps.
class VirtualTime final : public win32::TimeSource {
public:
    std::uint64_t milliseconds() override { return m_now; }
    std::int64_t secondsSinceEpoch() override { return 1172750400 + static_cast<std::int64_t>(m_now / 1000); }
    bool toLocalTime(std::int64_t, std::tm&) override { return false; }
    void sleep(DWORD milliseconds) override { m_now += milliseconds; }

private:
    std::uint64_t m_now = 10000000;
};

class MfcTest : public ::testing::Test, public win32::user::ModalHandler {
protected:
    void SetUp() override {
        m_previousTime = win32::setTimeSource(&m_time);
        win32::user::resetWindowSystem();
        win32::user::setModalHandler(this);
        win32::user::setWaitHandler([] {
            ADD_FAILURE() << "waited for input";
            PostQuitMessage(0);
        });
    }

    void TearDown() override {
        win32::user::resetWindowSystem();
        win32::user::setModalHandler(nullptr);
        win32::user::setWaitHandler(nullptr);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        win32::setTimeSource(m_previousTime);
    }

    // What the next modal dialog does; it must end the dialog.
    std::function<void(HWND)> onModal;

    void runDialog(const win32::user::ModalRequest& request) override {
        ASSERT_TRUE(onModal) << "an unexpected modal dialog";
        auto actions = std::move(onModal);
        onModal = nullptr;
        actions(request.window);
    }
    int answerMessageBox(const win32::user::ModalRequest&) override { return IDOK; }
    void dialogLeftOpen(const win32::user::ModalRequest&) override {
        ADD_FAILURE() << "a modal dialog was left open";
    }

    static void pump() { win32::user::pumpUntilIdle(); }

    VirtualTime m_time;
    win32::TimeSource* m_previousTime = nullptr;

    static void pressKey(int vk, bool shift = false) {
        if (shift)
            win32::user::queueKey(VK_SHIFT, true);
        win32::user::queueKey(vk, true);
        win32::user::queueKey(vk, false);
        if (shift)
            win32::user::queueKey(VK_SHIFT, false);
        pump();
    }

    static void click(HWND hwnd, POINT client) {
        ClientToScreen(hwnd, &client);
        win32::user::queueMouseMove(client);
        win32::user::queueMouseButton(win32::user::MouseButton::Left, true, client);
        win32::user::queueMouseButton(win32::user::MouseButton::Left, false, client);
        pump();
    }
};

} // namespace mfctest
