// DDE between two copies of the program: conversations only with a served
// service and topic, executes delivered whole and in order, sockets that
// only their user can reach.

#include "platform/dde/DdeServer.h"
#include "platform/dde/Ddeml.h"
#include "platform/testdriver/SessionTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

using testdriver::SessionTest;

// A client as the second copy of the program makes it.
class Client {
public:
    // The callback may be null because a client-only instance never calls it.
    Client() { EXPECT_EQ(DdeInitializeA(&m_instance, nullptr, APPCMD_CLIENTONLY, 0), DMLERR_NO_ERROR); }
    ~Client() { DdeUninitialize(m_instance); }

    // The string handles are needed just for the connecting call, so they are freed before the
    // conversation is returned; the caller disconnects it. Null means that nothing serves the
    // names.
    HCONV connect(const char* service, const char* topic) {
        HSZ s = DdeCreateStringHandleA(m_instance, service, CP_WINANSI);
        HSZ t = DdeCreateStringHandleA(m_instance, topic, CP_WINANSI);
        HCONV conversation = DdeConnect(m_instance, s, t, nullptr);
        DdeFreeStringHandle(m_instance, s);
        DdeFreeStringHandle(m_instance, t);
        return conversation;
    }

    static bool execute(HCONV conversation, std::string command) {
        DWORD result = 0;
        // The length is one more than the size so that the string's own terminating zero is sent
        // as the end of the command.
        return DdeClientTransaction(reinterpret_cast<LPBYTE>(command.data()),
                                    static_cast<DWORD>(command.size() + 1), conversation, nullptr, 0,
                                    XTYP_EXECUTE, TIMEOUT_ASYNC, &result) != nullptr;
    }

private:
    DWORD m_instance = 0;
};

class DdeTest : public SessionTest {
protected:
    // Commands in the order the handler got them; a test compares the whole list, so a missing,
    // repeated or reordered one shows.
    std::vector<std::string> received;
    win32::dde::Server::Handler record() {
        // The handler holds a pointer to the fixture, which outlives the servers because they are
        // locals of the test bodies.
        return [this](const std::string& command) { received.push_back(command); };
    }
};

TEST_F(DdeTest, AConversationNeedsAServerForTheServiceAndTopicInAnyCase) {
    Client client;
    // Nothing listens yet, so the same names that connect below must fail here.
    EXPECT_EQ(client.connect("Mavlet", "System"), nullptr);
    win32::dde::Server server("Mavlet", "System", record());
    ASSERT_TRUE(server.listening());
    EXPECT_EQ(client.connect("Mavlet", "Other"), nullptr);
    EXPECT_EQ(client.connect("Other", "System"), nullptr);
    // Both sides derive the socket from lower-cased names, so another spelling reaches the same
    // server.
    HCONV conversation = client.connect("MAVLET", "system");
    ASSERT_NE(conversation, nullptr);
    EXPECT_TRUE(DdeDisconnect(conversation));
    // The first call ended the conversation, so its handle is no longer accepted.
    EXPECT_FALSE(DdeDisconnect(conversation));
}

TEST_F(DdeTest, ExecutesArriveWholeInOrderUpToTheirZeroByte) {
    win32::dde::Server server("Mavlet", "System", record());
    Client client;
    HCONV first = client.connect("Mavlet", "System");
    HCONV second = client.connect("Mavlet", "System");
    EXPECT_TRUE(Client::execute(first, "-money:C:\\Data\\x.mny"));
    // The 14 characters are the 6 of "[a(1)]", the zero byte and the 7 of "ignored". The explicit
    // length keeps the zero inside the string, and what follows it must not arrive.
    EXPECT_TRUE(Client::execute(first, std::string("[a(1)]\0ignored", 14)));
    EXPECT_TRUE(Client::execute(second, "[b]"));
    // Executes return before the server has read them; the handler runs inside this poll, on the
    // test's own thread.
    server.poll();
    EXPECT_EQ(received, (std::vector<std::string>{"-money:C:\\Data\\x.mny", "[a(1)]", "[b]"}));
    DdeDisconnect(first);
    DdeDisconnect(second);
    // Polling after both clients have gone must cope with the closed connections and must not
    // deliver anything a second time.
    server.poll();
    EXPECT_EQ(received.size(), 3u);
}

TEST_F(DdeTest, OnlyExecutesAreSent) {
    win32::dde::Server server("Mavlet", "System", record());
    Client client;
    HCONV conversation = client.connect("Mavlet", "System");
    char data[] = "x";
    // The conversation is valid here, so the refusal comes from the transaction type.
    EXPECT_EQ(DdeClientTransaction(reinterpret_cast<LPBYTE>(data), 2, conversation, nullptr, 1,
                                   0x20B0 /* request */, 1000, nullptr),
              nullptr);
    // Here the type is right but there is no conversation.
    EXPECT_EQ(DdeClientTransaction(reinterpret_cast<LPBYTE>(data), 2, nullptr, nullptr, 0, XTYP_EXECUTE,
                                   TIMEOUT_ASYNC, nullptr),
              nullptr);
    server.poll();
    EXPECT_TRUE(received.empty());
}

TEST_F(DdeTest, TheSocketIsTheUsersAloneAndTheServerCleansUpAfterItself) {
    const std::string path = win32::dde::socketPath("Mavlet", "System");
    ASSERT_FALSE(path.empty());
    // rfind with position 0 can match just at the start, so a result of 0 means that the path
    // begins with this prefix.
    EXPECT_EQ(path.rfind(std::string(std::getenv("XDG_RUNTIME_DIR")) + "/mavlet/", 0), 0u) << path;
    {
        win32::dde::Server server("Mavlet", "System", record());
        struct stat info {};
        // The socket file must exist as soon as the constructor returns, without any poll.
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        const std::string folder = path.substr(0, path.rfind('/'));
        ASSERT_EQ(stat(folder.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        // The names differ in case alone and so lead to the same path; the first server is still
        // alive and keeps it.
        win32::dde::Server second("mavlet", "SYSTEM", record());
        EXPECT_FALSE(second.listening()); // the name is served already
    }
    struct stat gone {};
    // The server's destructor ran at the end of the block and must have removed the socket file.
    EXPECT_NE(stat(path.c_str(), &gone), 0);
}

TEST_F(DdeTest, ASocketLeftByACopyThatEndedIsTakenOver) {
    const std::string path = win32::dde::socketPath("Mavlet", "System");
    {
        // A copy that ended without removing its socket.
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // copy writes no terminating zero; the zero-initialised address provides it, and
        // socketPath leaves room for it.
        path.copy(address.sun_path, path.size());
        // Binding creates the file, and closing the descriptor does not remove it. What remains is
        // a path that nobody listens on, which the new server must tell apart from a live one.
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        close(fd);
    }
    win32::dde::Server server("Mavlet", "System", record());
    EXPECT_TRUE(server.listening());
    Client client;
    EXPECT_TRUE(Client::execute(client.connect("Mavlet", "System"), "[c]"));
    // Listening alone would not prove the takeover, so a command is also carried through the new
    // socket.
    server.poll();
    EXPECT_EQ(received, std::vector<std::string>{"[c]"});
}

// Names become file names: nothing in them can lead out of the folder or
// make two services share a socket.
TEST_F(DdeTest, ServiceAndTopicNamesStayInsideTheFolderAndApart) {
    const std::string plain = win32::dde::socketPath("Mavlet", "System");
    const std::string folder = plain.substr(0, plain.rfind('/') + 1);
    // These names hold the path separator, the parent folder's dots and the "-" that separates
    // service from topic in the file name.
    for (const char* service : {"../evil", "a/b", "a-b"}) {
        const std::string path = win32::dde::socketPath(service, "System");
        EXPECT_EQ(path.rfind(folder, 0), 0u) << service;
        // No further slash after the folder means that the name stayed a single path component.
        EXPECT_EQ(path.find('/', folder.size()), std::string::npos) << service;
    }
    // Unescaped, both pairs would give "dde-a-b-c.sock"; escaped, they give "dde-a%2Db-c.sock" and
    // "dde-a-b%2Dc.sock".
    EXPECT_NE(win32::dde::socketPath("a-b", "c"), win32::dde::socketPath("a", "b-c"));
    EXPECT_EQ(win32::dde::socketPath("", "System"), "");
    // 200 characters do not fit into sun_path, and the name is refused rather than cut, since cut
    // names could coincide.
    EXPECT_EQ(win32::dde::socketPath(std::string(200, 'x'), "System"), "");
}

// More than a client may leave unfinished is dropped with its connection.
TEST_F(DdeTest, AnEndlessCommandIsDropped) {
    win32::dde::Server server("Mavlet", "System", record());
    Client client;
    HCONV endless = client.connect("Mavlet", "System");
    // 71680 bytes without a zero byte among them, so the server sees one command that stays
    // unfinished.
    std::string huge(70 * 1024, 'x');
    // The result is left unchecked, as the test is about what the server hands on.
    Client::execute(endless, huge); // one execute, but longer than the server takes
    // A second conversation shows that dropping one connection leaves the others working.
    HCONV normal = client.connect("Mavlet", "System");
    EXPECT_TRUE(Client::execute(normal, "[ok]"));
    server.poll();
    server.poll();
    EXPECT_EQ(received, std::vector<std::string>{"[ok]"});
}

} // namespace
