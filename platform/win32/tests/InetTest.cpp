/*
 * Checks that the connected state comes from the [Network] settings, or is a connected LAN without
 * them, until win32::network sets another state in their place.
 */
#include "KernelTestRoot.h"

#include "platform/win32/inet/WinInet.h"

class InetTest : public KernelTestRoot {};

TEST_F(InetTest, AnswersTheSettingsStateUnlessATestSetsAnother) {
    DWORD flags = 0;
    EXPECT_TRUE(InternetGetConnectedState(&flags, 0));
    EXPECT_EQ(flags, INTERNET_CONNECTION_LAN);

    settings.setValue("Network", "Connected", "0");
    // 0x5 is the modem bit (1) together with the proxy bit (4).
    settings.setValue("Network", "Flags", "0x5");
    applySettings();
    EXPECT_FALSE(InternetGetConnectedState(&flags, 0));
    EXPECT_EQ(flags, INTERNET_CONNECTION_MODEM | INTERNET_CONNECTION_PROXY);

    win32::network::setConnectedState(TRUE, INTERNET_CONNECTION_MODEM_BUSY);
    EXPECT_TRUE(InternetGetConnectedState(&flags, 0));
    EXPECT_EQ(flags, INTERNET_CONNECTION_MODEM_BUSY);
    win32::network::resetConnectedState();
    EXPECT_FALSE(InternetGetConnectedState(&flags, 0));
}
