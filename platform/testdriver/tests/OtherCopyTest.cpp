// A second copy of the program meeting the copy that runs already: the
// single-instance mutex is taken, the running copy's main window is found,
// brought back and forward, and the command handed over by DDE reaches it.

#include "platform/testdriver/OtherCopy.h"

#include "platform/dde/Ddeml.h"
#include "platform/testdriver/SessionTest.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/Handles.h"
#include "platform/win32/kernel/NamedMutex.h"
#include "platform/win32/user/WinUser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testdriver::OtherCopy;
using testdriver::OtherCopyOptions;
using testdriver::SessionTest;

class OtherCopyTest : public SessionTest {
protected:
    // The second copy's own start: true when another copy holds the mutex.
    static bool anotherCopyRuns() {
        HANDLE mutex = CreateMutexA(nullptr, FALSE, "Mavlet 2006");
        const bool exists = mutex && GetLastError() == ERROR_ALREADY_EXISTS;
        if (mutex)
            CloseHandle(mutex);
        return exists;
    }

    // The command handed over as the second copy does it; false when no
    // conversation could be made.
    static bool handOver(std::string command) {
        DWORD instance = 0;
        EXPECT_EQ(DdeInitializeA(&instance, nullptr, APPCMD_CLIENTONLY, 0), DMLERR_NO_ERROR);
        HSZ service = DdeCreateStringHandleA(instance, "Mavlet", CP_WINANSI);
        HSZ topic = DdeCreateStringHandleA(instance, "System", CP_WINANSI);
        HCONV conversation = DdeConnect(instance, service, topic, nullptr);
        DWORD result = 0;
        if (conversation) {
            DdeClientTransaction(reinterpret_cast<LPBYTE>(command.data()),
                                 static_cast<DWORD>(command.size() + 1), conversation, nullptr, 0,
                                 XTYP_EXECUTE, TIMEOUT_ASYNC, &result);
            DdeDisconnect(conversation);
        }
        DdeFreeStringHandle(instance, service);
        DdeFreeStringHandle(instance, topic);
        DdeUninitialize(instance);
        return conversation != nullptr;
    }
};

TEST_F(OtherCopyTest, NoOtherCopyLeavesTheMutexFreeAndNothingToFind) {
    EXPECT_FALSE(anotherCopyRuns());
    EXPECT_EQ(FindWindowA("Mavlet 2006", nullptr), nullptr);
    EXPECT_FALSE(handOver("-money: C:\\nobody.qdf"));
}

TEST_F(OtherCopyTest, TheSecondCopyFindsRestoresAndBringsForwardTheRunningOneAndHandsItsCommandOver) {
    OtherCopyOptions options;
    options.minimized = true;
    OtherCopy running(options);
    ASSERT_NE(running.mainWindow(), nullptr);

    EXPECT_TRUE(anotherCopyRuns());
    HWND found = FindWindowA("mavlet 2006", nullptr);
    ASSERT_EQ(found, running.mainWindow());
    ASSERT_TRUE(IsIconic(found));
    ShowWindow(found, SW_RESTORE);
    EXPECT_FALSE(IsIconic(found));
    EXPECT_TRUE(SetForegroundWindow(GetLastActivePopup(found)));
    EXPECT_EQ(GetForegroundWindow(), found);

    EXPECT_TRUE(handOver("-money: C:\\My Money\\home.qdf"));
    EXPECT_EQ(running.ddeCommands(), std::vector<std::string>{"-money: C:\\My Money\\home.qdf"});
}

TEST_F(OtherCopyTest, ACopyWithoutAWindowOrDdeOnlyHoldsTheMutex) {
    OtherCopyOptions options;
    options.withWindow = false;
    options.servesDde = false;
    OtherCopy running(options);
    EXPECT_TRUE(anotherCopyRuns());
    EXPECT_EQ(FindWindowA("Mavlet 2006", nullptr), nullptr);
    EXPECT_FALSE(handOver("-money: C:\\home.qdf"));
    EXPECT_TRUE(running.ddeCommands().empty());
}

} // namespace
