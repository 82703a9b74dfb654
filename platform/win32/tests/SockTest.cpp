#include "SockTestPeer.h"

#include "platform/win32/kernel/Clock.h"
#include "platform/win32/sock/NetworkControl.h"
#include "platform/win32/sock/PosixSocket.h"
#include "platform/win32/sock/WinSock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

    // The error of a connect to a loopback port where nothing listens (0: none).
    static int connectWhereNothingListens() {
        SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in target{};
        target.sin_family = AF_INET;
        target.sin_port = htons(socktest::unusedPort());
        target.sin_addr.s_addr = inet_addr("127.0.0.1");
        const bool failed =
            connect(s, reinterpret_cast<const sockaddr*>(&target), sizeof target) == SOCKET_ERROR;
        const int error = failed ? WSAGetLastError() : 0;
        closesocket(s);
        return error;
    }
    // Sends the text to an echoing peer and receives it back.
    static void expectEchoed(SOCKET s, const std::string& text) {
        EXPECT_EQ(send(s, text.data(), static_cast<int>(text.size()), 0), static_cast<int>(text.size()));
        std::string received;
        while (received.size() < text.size()) {
            char buffer[16] = {};
            const int count = recv(s, buffer, sizeof buffer, 0);
            ASSERT_GT(count, 0);
            received.append(buffer, static_cast<std::size_t>(count));
        }
        EXPECT_EQ(received, text);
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

// A resolver of the test's own: it notes each name it is asked and whether
// the test's thread asked it, answers 10.0.0.7 for "site.example" and "not
// found" for any other name (names compared without case, as a name server
// compares them), and holds every answer while it is closed.
struct AskedNames {
    std::mutex lock;
    std::condition_variable changed;
    std::thread::id testThread;
    std::vector<std::pair<std::string, bool>> asked; // name, by the test's thread
    bool open = true;
};

AskedNames& askedNames() {
    static AskedNames names;
    return names;
}

int noteAndAnswer(const std::string& name, std::vector<std::uint32_t>& addresses) {
    AskedNames& names = askedNames();
    std::unique_lock lock(names.lock);
    names.asked.emplace_back(name, std::this_thread::get_id() == names.testThread);
    names.changed.notify_all();
    names.changed.wait(lock, [&names] { return names.open; });
    std::string folded = name;
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (folded != "site.example")
        return WSAHOST_NOT_FOUND;
    addresses.push_back(inet_addr("10.0.0.7"));
    return 0;
}

class LookUpAheadTest : public SockTest {
protected:
    void SetUp() override {
        SockTest::SetUp();
        AskedNames& names = askedNames();
        std::lock_guard lock(names.lock);
        names.testThread = std::this_thread::get_id();
        names.asked.clear();
        names.open = true;
        names.changed.notify_all(); // a look-up an earlier test left held goes on
        win32::network::setResolver(&noteAndAnswer);
    }
    void TearDown() override {
        win32::network::setResolver(nullptr);
        SockTest::TearDown();
    }

    static std::vector<std::pair<std::string, bool>> asked() {
        std::lock_guard lock(askedNames().lock);
        return askedNames().asked;
    }
    static void waitUntilAsked(std::size_t count) {
        AskedNames& names = askedNames();
        std::unique_lock lock(names.lock);
        ASSERT_TRUE(names.changed.wait_for(lock, std::chrono::seconds(20),
                                           [&] { return names.asked.size() >= count; }))
            << "the resolver was asked " << names.asked.size() << " times, not " << count;
    }
    static void setOpen(bool open) {
        std::lock_guard lock(askedNames().lock);
        askedNames().open = open;
        askedNames().changed.notify_all();
    }
    static ULONG firstAddress(const hostent* entry) {
        ULONG address = 0;
        std::memcpy(&address, entry->h_addr_list[0], sizeof address);
        return address;
    }
};

using Asked = std::vector<std::pair<std::string, bool>>;

TEST_F(LookUpAheadTest, TheAnswerLookedUpAheadIsTakenOnceWhateverTheCase) {
    win32::network::lookUpAhead("Site.Example");
    waitUntilAsked(1);
    const hostent* entry = gethostbyname("SITE.example");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(firstAddress(entry), inet_addr("10.0.0.7"));
    EXPECT_EQ(asked(), (Asked{{"Site.Example", false}}));

    // Taken: the next look-up of the name asks for itself.
    ASSERT_NE(gethostbyname("site.example"), nullptr);
    EXPECT_EQ(asked(), (Asked{{"Site.Example", false}, {"site.example", true}}));

    // A name that is not found is not found when looked up ahead either.
    win32::network::lookUpAhead("other.example");
    EXPECT_EQ(gethostbyname("other.example"), nullptr);
    EXPECT_EQ(WSAGetLastError(), WSAHOST_NOT_FOUND);
    EXPECT_EQ(asked().size(), 3u);
    EXPECT_FALSE(asked()[2].second);
}

// The resolver holds its answer: a gethostbyname that asked again would be
// held as well, and would show as a second question.
TEST_F(LookUpAheadTest, ALookUpStillUnderWayIsWaitedFor) {
    setOpen(false);
    win32::network::lookUpAhead("site.example");
    waitUntilAsked(1);
    std::thread opener([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        setOpen(true);
    });
    const hostent* entry = gethostbyname("site.example");
    opener.join();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(firstAddress(entry), inet_addr("10.0.0.7"));
    EXPECT_EQ(asked(), (Asked{{"site.example", false}}));
}

TEST_F(LookUpAheadTest, NothingIsLookedUpAheadForAnAddressATableOrBesideAWaitingAnswer) {
    win32::network::lookUpAhead("10.1.2.3");
    gethostbyname("10.1.2.3");
    win32::network::setHostTable({{"site.example", "127.0.0.1"}});
    win32::network::lookUpAhead("site.example");
    win32::network::clearHostTable();
    gethostbyname("site.example");
    EXPECT_EQ(asked(), (Asked{{"10.1.2.3", true}, {"site.example", true}}));

    // One answer waits at a time; a name looked up ahead beside it, or any
    // other name, asks for itself.
    win32::network::lookUpAhead("site.example");
    win32::network::lookUpAhead("other.example");
    EXPECT_EQ(gethostbyname("other.example"), nullptr);
    EXPECT_NE(gethostbyname("site.example"), nullptr);
    const Asked all = asked();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(std::count(all.begin() + 2, all.end(), std::pair<std::string, bool>{"other.example", true}), 1);
    EXPECT_EQ(std::count(all.begin() + 2, all.end(), std::pair<std::string, bool>{"site.example", false}), 1);
}

// While the window system has work to do as the thread blocks (the wait
// window's clip plays), a name server slow to answer is waited for in
// slices with the work run between them, whether the look-up was begun
// ahead or by gethostbyname itself: the resolver, held, is let go only by
// the third run of the work.
class LookUpWithBlockedWorkTest : public LookUpAheadTest {
protected:
    void SetUp() override {
        LookUpAheadTest::SetUp();
        runs = 0;
        win32::setBlockedWork([]() -> std::optional<DWORD> {
            if (++runs == 3)
                setOpen(true);
            return 5;
        });
    }
    void TearDown() override {
        win32::setBlockedWork(nullptr);
        LookUpAheadTest::TearDown();
    }
    static inline int runs = 0;
};

TEST_F(LookUpWithBlockedWorkTest, TheWorkRunsWhileTheNameServerIsWaitedFor) {
    for (const bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "looked up ahead" : "looked up by gethostbyname");
        setOpen(false);
        runs = 0;
        if (ahead)
            win32::network::lookUpAhead("site.example");
        // Should the work never run, the resolver is let go in the end, so
        // that the test fails rather than hangs.
        std::jthread fallback([](std::stop_token stop) {
            for (int i = 0; i < 2000 && !stop.stop_requested(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            setOpen(true);
        });
        const hostent* entry = gethostbyname("site.example");
        fallback.request_stop();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(firstAddress(entry), inet_addr("10.0.0.7"));
        EXPECT_GE(runs, 3) << "the work did not run while the name server was waited for";
    }
    // The thread asked for neither name itself: both were looked up apart.
    EXPECT_EQ(asked(), (Asked{{"site.example", false}, {"site.example", false}}));
    // A name not found is not found, with the work running or not.
    setOpen(true);
    EXPECT_EQ(gethostbyname("other.example"), nullptr);
    EXPECT_EQ(WSAGetLastError(), WSAHOST_NOT_FOUND);
}

TEST_F(SockTest, SendsAndReceivesOverLoopback) {
    socktest::LoopbackPeer peer(true);
    SOCKET s = connectedTo(peer.port());
    expectEchoed(s, "ping");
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
    EXPECT_EQ(connectWhereNothingListens(), WSAECONNREFUSED);
}

// While the window system has work to do as the thread blocks (a clip
// plays), a call that waits for its peer lets the work run between slices
// of its wait, and still ends as it would: refused, answered, timed out.
class SockBlockedWorkTest : public SockTest {
protected:
    void SetUp() override {
        SockTest::SetUp();
        runs = 0;
        win32::setBlockedWork([]() -> std::optional<DWORD> {
            ++runs;
            return 5;
        });
    }
    void TearDown() override {
        win32::setBlockedWork(nullptr);
        SockTest::TearDown();
    }
    static inline int runs = 0;
};

TEST_F(SockBlockedWorkTest, TheWorkRunsWhileACallWaitsAndTheCallEndsAsItWould) {
    EXPECT_EQ(connectWhereNothingListens(), WSAECONNREFUSED);

    socktest::LoopbackPeer echo(true);
    SOCKET s = connectedTo(echo.port());
    expectEchoed(s, "ping");
    closesocket(s);

    socktest::LoopbackPeer silent(false);
    s = connectedTo(silent.port());
    char buffer[16];
    DWORD milliseconds = 100;
    EXPECT_EQ(setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&milliseconds), 4), 0);
    const int before = runs;
    EXPECT_EQ(recv(s, buffer, sizeof buffer, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAETIMEDOUT);
    EXPECT_GE(runs - before, 2) << "the work ran between the slices of the wait";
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
