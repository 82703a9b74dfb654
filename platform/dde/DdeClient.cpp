// The client calls: instances, string handles, conversations as socket
// connections, and execute transactions.

#include "platform/dde/Ddeml.h"

#include "platform/dde/DdeInternal.h"
#include "platform/dde/DdeServer.h"

#include <cstring>
#include <map>
#include <string>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

struct Conversation {
    DWORD instance;
    int fd;
    std::string topic;
};

// The tables behind the handles. Strings and conversations draw their values from the same
// counter, so a handle of one kind never equals one of the other.
struct ClientState {
    // Only the presence of a key counts; the value is not read.
    std::map<DWORD, bool> instances;
    std::map<HSZ, std::pair<DWORD, std::string>> strings;
    std::map<HCONV, Conversation> conversations;
    DWORD nextInstance = 1;
    std::uintptr_t nextHandle = 0x50000;
    DWORD nextTransaction = 1;
};

ClientState& state() {
    static ClientState s;
    return s;
}

// Gives null for an unknown handle and for one that belongs to another instance. The pointer stays
// valid until that entry is erased.
const std::string* textOf(DWORD instance, HSZ handle) {
    auto it = state().strings.find(handle);
    return it != state().strings.end() && it->second.first == instance ? &it->second.second : nullptr;
}

int connectTo(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    // A server that stops reading must not hold the caller for long.
    timeval limit{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    // The peer can be checked only once connected, and this happens before a byte is sent, so
    // commands never go to another user's process.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        !win32::dde::peerIsThisUser(fd)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// send may take only part of the bytes, so the loop goes on from where it stopped. MSG_NOSIGNAL
// turns a closed peer into an error return; otherwise SIGPIPE could end the process.
bool sendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

void disconnect(HCONV conversation) {
    auto it = state().conversations.find(conversation);
    if (it == state().conversations.end())
        return;
    ::close(it->second.fd);
    state().conversations.erase(it);
}

} // namespace

UINT DdeInitializeA(LPDWORD instance, PFNCALLBACK, DWORD, DWORD) {
    if (!instance)
        return DMLERR_INVALIDPARAMETER;
    *instance = state().nextInstance++;
    state().instances[*instance] = true;
    return DMLERR_NO_ERROR;
}

BOOL DdeUninitialize(DWORD instance) {
    if (!state().instances.erase(instance))
        return FALSE;
    for (auto it = state().conversations.begin(); it != state().conversations.end();) {
        // disconnect erases the entry, which would invalidate it, so the next position is taken
        // first.
        auto next = std::next(it);
        if (it->second.instance == instance)
            disconnect(it->first);
        it = next;
    }
    std::erase_if(state().strings, [instance](const auto& entry) { return entry.second.first == instance; });
    return TRUE;
}

// Each call makes a new handle, even for a text seen before, so each has to be freed separately.
HSZ DdeCreateStringHandleA(DWORD instance, LPCSTR text, int) {
    if (!text || !state().instances.count(instance))
        return nullptr;
    HSZ handle = reinterpret_cast<HSZ>(state().nextHandle);
    state().nextHandle += 4;
    state().strings[handle] = {instance, text};
    return handle;
}

BOOL DdeFreeStringHandle(DWORD instance, HSZ text) {
    if (!textOf(instance, text))
        return FALSE;
    state().strings.erase(text);
    return TRUE;
}

HCONV DdeConnect(DWORD instance, HSZ service, HSZ topic, PCONVCONTEXT) {
    const std::string* serviceName = textOf(instance, service);
    const std::string* topicName = textOf(instance, topic);
    if (!serviceName || !topicName)
        return nullptr;
    const std::string path = win32::dde::socketPath(*serviceName, *topicName);
    // An empty path means there is no socket to try, and counts as a failed connection.
    const int fd = path.empty() ? -1 : connectTo(path);
    if (fd < 0)
        return nullptr;
    HCONV handle = reinterpret_cast<HCONV>(state().nextHandle);
    state().nextHandle += 4;
    // The topic is copied, so the caller may free both string handles while the conversation goes
    // on.
    state().conversations[handle] = {instance, fd, *topicName};
    return handle;
}

BOOL DdeDisconnect(HCONV conversation) {
    // disconnect ignores unknown handles silently, so the check for the return value is made here.
    if (!state().conversations.count(conversation))
        return FALSE;
    disconnect(conversation);
    return TRUE;
}

HDDEDATA DdeClientTransaction(LPBYTE data, DWORD length, HCONV conversation, HSZ, UINT, UINT type,
                              DWORD timeout, LPDWORD result) {
    auto it = state().conversations.find(conversation);
    if (it == state().conversations.end() || type != XTYP_EXECUTE || !data)
        return nullptr;
    const auto* bytes = reinterpret_cast<const char*>(data);
    // length may or may not count a terminating zero. "[open]" passed with 6 or 7 gives 6 either
    // way, and exactly one zero is added below.
    const std::size_t commandLength = ::strnlen(bytes, length);
    // The message is topic, zero, command, zero, the form takeExecutes splits on the serving side.
    // Topic "Main" with "[open]" makes 5 + 7 = 12 bytes.
    std::string message = it->second.topic;
    message += '\0';
    message.append(bytes, commandLength);
    message += '\0';
    if (!sendAll(it->second.fd, message))
        return nullptr;
    if (timeout == TIMEOUT_ASYNC && result)
        *result = state().nextTransaction++;
    // Only a non-null mark of success with no data behind it. It means that the socket took the
    // bytes, not that the server has run the command.
    return reinterpret_cast<HDDEDATA>(static_cast<std::uintptr_t>(1));
}
