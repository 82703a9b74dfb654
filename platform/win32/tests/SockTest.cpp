#include "SockTestPeer.h"

#include "platform/win32/sock/NetworkControl.h"
#include "platform/win32/sock/PosixSocket.h"
#include "platform/win32/sock/WinSock.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

class SockTest : public ::testing::Test {
protected:
    void SetUp() override {
        WSADATA data;
        ASSERT_EQ(WSAStartup(0x0101, &data), 0);
        EXPECT_EQ(data.wVersion, 0x0101);
    }
    void TearDown() override {
        win32::network::clearHostTable();
        WSACleanup();
    }

    static SOCKET connectedTo(std::uint16_t port) {
        SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in target{};
        target.sin_family = AF_INET;
        target.sin_port = htons(port);
        target.sin_addr.s_addr = inet_addr("127.0.0.1");
        EXPECT_EQ(connect(s, reinterpret_cast<const sockaddr*>(&target), sizeof target), 0);
        return s;
    }
};

TEST(SockStartupTest, NothingWorksBeforeStartupAndTheAnswerCanBeScripted) {
    EXPECT_EQ(socket(AF_INET, SOCK_STREAM, 0), INVALID_SOCKET);
    EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
    EXPECT_EQ(WSACleanup(), SOCKET_ERROR);

    WSADATA data;
    win32::network::setStartupAnswer(WSASYSNOTREADY, 0);
    EXPECT_EQ(WSAStartup(0x0101, &data), WSASYSNOTREADY);
    EXPECT_EQ(socket(AF_INET, SOCK_STREAM, 0), INVALID_SOCKET);
    win32::network::setStartupAnswer(0, 0x0202);
    EXPECT_EQ(WSAStartup(0x0101, &data), 0);
    EXPECT_EQ(data.wVersion, 0x0202);
    EXPECT_EQ(WSACleanup(), 0);
    win32::network::resetStartupAnswer();
}

TEST_F(SockTest, ReadsDottedAddressesOnly) {
    ULONG address = inet_addr("10.20.30.255");
    unsigned char bytes[4];
    std::memcpy(bytes, &address, sizeof bytes);
    EXPECT_EQ(bytes[0], 10); // network byte order: first part first
    EXPECT_EQ(bytes[1], 20);
    EXPECT_EQ(bytes[2], 30);
    EXPECT_EQ(bytes[3], 255);
    for (const char* text :
         {"1.2.3", "256.1.1.1", "localhost", "1.2.3.4 ", "1..2.3", "", "1.2.3.4.5", "1234.1.1.1"})
        EXPECT_EQ(inet_addr(text), INADDR_NONE) << text;
}

TEST_F(SockTest, NamesResolveThroughTheHostTableAlone) {
    win32::network::setHostTable({{"LocalHost", "127.0.0.1"}});
    hostent* entry = gethostbyname("localhost");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->h_addrtype, AF_INET);
    EXPECT_EQ(entry->h_length, 4);
    ULONG address = 0;
    std::memcpy(&address, entry->h_addr_list[0], sizeof address);
    EXPECT_EQ(address, inet_addr("127.0.0.1"));
    EXPECT_EQ(entry->h_addr_list[1], nullptr);

    EXPECT_EQ(gethostbyname("example.com"), nullptr);
    EXPECT_EQ(WSAGetLastError(), WSAHOST_NOT_FOUND);
}

TEST_F(SockTest, SendsAndReceivesOverLoopback) {
    socktest::LoopbackPeer peer(true);
    SOCKET s = connectedTo(peer.port());
    EXPECT_EQ(send(s, "ping", 4, 0), 4);
    char buffer[16] = {};
    int received = 0;
    while (received < 4) {
        int count = recv(s, buffer + received, sizeof buffer - received, 0);
        ASSERT_GT(count, 0);
        received += count;
    }
    EXPECT_EQ(std::string(buffer, 4), "ping");
    EXPECT_EQ(closesocket(s), 0);
    EXPECT_EQ(closesocket(s), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
}

TEST_F(SockTest, AReceiveRunsIntoItsTimeOut) {
    socktest::LoopbackPeer peer(false);
    SOCKET s = connectedTo(peer.port());
    DWORD milliseconds = 100;
    EXPECT_EQ(setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&milliseconds), 4), 0);
    char buffer[16];
    EXPECT_EQ(recv(s, buffer, sizeof buffer, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAETIMEDOUT);
    EXPECT_EQ(setsockopt(s, SOL_SOCKET, 0x0080, reinterpret_cast<const char*>(&milliseconds), 4),
              SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOPROTOOPT);
    closesocket(s);
}

TEST_F(SockTest, AConnectWhereNothingListensIsRefused) {
    SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(socktest::unusedPort());
    target.sin_addr.s_addr = inet_addr("127.0.0.1");
    EXPECT_EQ(connect(s, reinterpret_cast<const sockaddr*>(&target), sizeof target), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAECONNREFUSED);
    closesocket(s);
}

TEST(SockErrorTest, MapsSystemErrorsToWinsockCodes) {
    struct Case {
        int error;
        int code;
    } cases[] = {{EAGAIN, WSAETIMEDOUT},
                 {ETIMEDOUT, WSAETIMEDOUT},
                 {EINPROGRESS, WSAEINPROGRESS},
                 {EALREADY, WSAEALREADY},
                 {ENOTSOCK, WSAENOTSOCK},
                 {EADDRINUSE, WSAEADDRINUSE},
                 {EADDRNOTAVAIL, WSAEADDRNOTAVAIL},
                 {ENETDOWN, WSAENETDOWN},
                 {ENETUNREACH, WSAENETUNREACH},
                 {ECONNABORTED, WSAECONNABORTED},
                 {ECONNRESET, WSAECONNRESET},
                 {ENOBUFS, WSAENOBUFS},
                 {EISCONN, WSAEISCONN},
                 {ENOTCONN, WSAENOTCONN},
                 {EPIPE, WSAESHUTDOWN},
                 {ECONNREFUSED, WSAECONNREFUSED},
                 {EHOSTUNREACH, WSAEHOSTUNREACH},
                 {EDOM, WSASYSCALLFAILURE}};
    for (const Case& c : cases)
        EXPECT_EQ(win32::posixsock::errorFromErrno(c.error), c.code) << c.error;
}

} // namespace
