/*
 * Carries Winsock calls over to the posixsock functions and turns the codes they answer into the
 * calling thread's last error. One process-wide State holds the start-up count and the open
 * sockets, and the socket calls check both before they touch a descriptor, so WSAStartup has to
 * succeed first. gethostbyname takes its addresses from an installed host table, else from a
 * look-up that lookUpAhead began, else from the resolver. A look-up may run on a detached thread,
 * so that the waiting thread can go on running window work in short slices.
 */
#include "platform/win32/sock/WinSock.h"

#include "platform/win32/kernel/Clock.h"
#include "platform/win32/sock/NetworkControl.h"
#include "platform/win32/sock/PosixSocket.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstring>
#include <future>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Major version in the low byte, minor in the high one: 0x0101 is 1.1.
constexpr WORD kGrantedVersion = 0x0101;

// What WSAStartup is to answer: a result other than 0 makes it fail with that code, while 0 lets
// it go on and report this version.
struct StartupAnswer {
    int result = 0;
    WORD version = kGrantedVersion;
};

struct State {
    int startups = 0;
    StartupAnswer answer;
    // Unset means names go to the resolver. A table that is set but empty still counts as
    // installed, and every look-up then fails with WSAHOST_NOT_FOUND.
    std::optional<std::map<std::string, std::string>> hostTable;
    std::set<SOCKET> sockets;
};

State& state() {
    static State current;
    return current;
}

// Kept per thread, so a failure on one thread doesn't change what WSAGetLastError answers on
// another. A successful call leaves the old value in place.
thread_local int lastError = 0;

// The storage behind the hostent that gethostbyname answers.
struct HostAnswer {
    std::string name;
    std::vector<ULONG> addresses;
    // Points into `addresses` and ends with a null pointer, so it has to be rebuilt whenever that
    // vector changes.
    std::vector<char*> addressList;
    char* aliases[1] = {nullptr};
    hostent entry{};
};
thread_local HostAnswer hostAnswer;

// Lets a failing call record its code and answer SOCKET_ERROR in a single return statement.
int fail(int error) {
    lastError = error;
    return SOCKET_ERROR;
}

bool started() {
    if (state().startups > 0)
        return true;
    lastError = WSANOTINITIALISED;
    return false;
}

// Knows only the sockets that socket() handed out and closesocket has not yet taken back; another
// descriptor of the process is refused even when it is open.
bool isOpenSocket(SOCKET s) {
    if (state().sockets.count(s) != 0)
        return true;
    lastError = WSAENOTSOCK;
    return false;
}

// Why a send or receive cannot go ahead (0 when it can); the first two
// reasons are already the last error.
int transferError(SOCKET s, const char* buffer, int length, int flags) {
    if (!started())
        return WSANOTINITIALISED;
    if (!isOpenSocket(s))
        return WSAENOTSOCK;
    // A null buffer passes when the length is 0. The negative length has to be caught here,
    // because send and recv cast it to size_t, where -1 would become a huge count.
    if (length < 0 || (buffer == nullptr && length > 0))
        return WSAEFAULT;
    return flags != 0 ? WSAEOPNOTSUPP : 0;
}

std::string lowerCase(std::string text) {
    // tolower is defined only for unsigned char values and EOF, hence the cast for characters
    // above 0x7F.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Atomic because resolve reads it on look-up threads while setResolver may be storing another.
// Null selects the posixsock resolver.
std::atomic<win32::network::Resolver> resolver{nullptr};

// What a look-up answered: an error, or the addresses.
struct Found {
    int error = 0;
    std::vector<ULONG> addresses;
};

Found resolve(const std::string& name) {
    std::vector<std::uint32_t> addresses;
    const win32::network::Resolver chosen = resolver.load();
    Found found;
    found.error = chosen != nullptr ? chosen(name, addresses) : win32::posixsock::resolve(name, addresses);
    found.addresses.assign(addresses.begin(), addresses.end());
    return found;
}

// The answer of a look-up running on a thread of its own. While the window
// system has work to do as this thread blocks (the wait window's clip
// plays), it is waited for in slices with the work run between them.
Found awaitAnswer(std::future<Found> answer) {
    // Each round runs the waiting work and gets back how many milliseconds to wait before the
    // next; without work the loop ends and get() blocks until the answer is there. A slice of 0 is
    // raised to 1, or the loop would spin without pause.
    for (std::optional<DWORD> slice = win32::runBlockedWork(); slice; slice = win32::runBlockedWork())
        if (answer.wait_for(std::chrono::milliseconds(std::max<DWORD>(*slice, 1))) ==
            std::future_status::ready)
            break;
    return answer.get();
}

// A look-up on a thread of its own, which may outlive the wait for it
// (the name server may never answer before the program ends).
std::optional<std::future<Found>> resolveApart(const std::string& name) {
    // The name is captured by copy, since the thread may still use it after the caller has
    // returned. The future of a packaged_task, unlike one from std::async, doesn't wait in its
    // destructor, so an answer nobody wants can be dropped.
    std::packaged_task<Found()> task([name] { return resolve(name); });
    std::future<Found> answer = task.get_future();
    try {
        std::thread(std::move(task)).detach();
    } catch (const std::system_error&) {
        // The system could not start another thread. The callers then do without: resolveHere
        // looks up on its own thread, and lookUpAhead leaves its slot empty.
        return std::nullopt;
    }
    return answer;
}

// The look-up begun ahead, until a gethostbyname takes it. Never destroyed:
// its thread may still be waiting for the name server as the program ends.
struct AnswerAhead {
    // Guards the two fields below. There is a single slot, and it is occupied exactly while
    // `answer` is valid.
    std::mutex lock;
    std::string name; // folded
    std::future<Found> answer;
};

AnswerAhead& answerAhead() {
    static AnswerAhead* const instance = new AnswerAhead;
    return *instance;
}

// The answer looked up ahead for `name`, taken; nothing when none was.
std::optional<Found> takeAnswerAhead(const std::string& name) {
    AnswerAhead& ahead = answerAhead();
    std::future<Found> answer;
    {
        std::lock_guard lock(ahead.lock);
        // A look-up begun for another name stays in the slot for whoever asks for that name.
        if (!ahead.answer.valid() || ahead.name != lowerCase(name))
            return std::nullopt;
        // Moving the future out frees the slot, so an answer serves one call, and a failed look-up
        // is handed over as a failure. The wait comes after the lock is released; otherwise
        // lookUpAhead would block for as long as the name server takes.
        answer = std::move(ahead.answer);
        ahead.name.clear();
    }
    return awaitAnswer(std::move(answer));
}

// The addresses of a name from the resolver: looked up apart while the
// window system has work to do as the thread blocks, else right here.
Found resolveHere(const std::string& name) {
    // Called here to learn whether there is work at all; the slice it answers is not used, as
    // awaitAnswer asks again at once.
    if (win32::runBlockedWork())
        if (std::optional<std::future<Found>> answer = resolveApart(name))
            return awaitAnswer(std::move(*answer));
    return resolve(name);
}

// The addresses of a name: the test's host table when one is installed,
// else the look-up begun ahead for it, else the resolver.
int lookUp(const std::string& name, std::vector<ULONG>& addresses) {
    addresses.clear();
    const auto& table = state().hostTable;
    if (!table.has_value()) {
        std::optional<Found> found = takeAnswerAhead(name);
        if (!found)
            found = resolveHere(name);
        addresses = std::move(found->addresses);
        return found->error;
    }
    auto entry = table->find(lowerCase(name));
    if (entry == table->end())
        return WSAHOST_NOT_FOUND;
    // The table holds dotted addresses as text. An entry that inet_addr cannot read is reported as
    // a name without an address.
    ULONG address = inet_addr(entry->second.c_str());
    if (address == INADDR_NONE)
        return WSANO_DATA;
    addresses.push_back(address);
    return 0;
}

// One decimal part of a dotted address: 1 to 3 digits, at most 255.
bool readPart(const char*& text, ULONG& part) {
    int digits = 0;
    part = 0;
    // Stops after three digits, which also keeps `part` from overflowing. For "1234" it stops
    // before the 4, and the check for a further digit below refuses the part; "256" is refused by
    // its value, and "010" reads as decimal 10, not octal.
    while (std::isdigit(static_cast<unsigned char>(*text)) && digits < 3) {
        part = part * 10 + static_cast<ULONG>(*text - '0');
        ++text;
        ++digits;
    }
    return digits > 0 && part <= 255 && !std::isdigit(static_cast<unsigned char>(*text));
}

} // namespace

namespace win32::network {

void setHostTable(std::map<std::string, std::string> table) {
    std::map<std::string, std::string> folded;
    // Of names that differ only in case the last in map order wins: with "Host" and "host", the
    // address of "host" is kept.
    for (auto& [name, address] : table)
        folded[lowerCase(name)] = address;
    state().hostTable = std::move(folded);
}

void clearHostTable() {
    state().hostTable.reset();
}

void lookUpAhead(const std::string& name) {
    // Nothing to gain for a dotted address, or while a host table answers in place of the
    // resolver.
    if (name.empty() || state().hostTable.has_value() || inet_addr(name.c_str()) != INADDR_NONE)
        return;
    AnswerAhead& ahead = answerAhead();
    std::lock_guard lock(ahead.lock);
    // A look-up not yet taken is kept and the new request dropped, even when it is for another
    // name.
    if (ahead.answer.valid())
        return;
    std::optional<std::future<Found>> answer = resolveApart(name);
    if (!answer)
        return; // no thread: gethostbyname asks for itself
    ahead.name = lowerCase(name);
    ahead.answer = std::move(*answer);
}

void setResolver(Resolver chosen) {
    resolver.store(chosen);
}

void setStartupAnswer(int result, WORD version) {
    state().answer = StartupAnswer{result, version};
}

void resetStartupAnswer() {
    state().answer = StartupAnswer{};
}

} // namespace win32::network

int WSAStartup(WORD versionRequested, LPWSADATA data) {
    if (data == nullptr)
        return WSAEFAULT;
    const StartupAnswer& answer = state().answer;
    // Failures are returned directly, without setting the last error, and leave the start-up count
    // as it was.
    if (answer.result != 0)
        return answer.result;
    // Requests below 1.1 are refused: 0x0001 is 1.0 and fails, while 0x0202 (2.2) passes and is
    // told the version in `answer`.
    if (LOBYTE(versionRequested) < 1 || (LOBYTE(versionRequested) == 1 && HIBYTE(versionRequested) < 1))
        return WSAVERNOTSUPPORTED;
    std::memset(data, 0, sizeof *data);
    data->wVersion = answer.version;
    data->wHighVersion = answer.version;
    std::strcpy(data->szDescription, "Windows Sockets over POSIX sockets");
    std::strcpy(data->szSystemStatus, "Running");
    data->iMaxSockets = 1024;
    ++state().startups;
    return 0;
}

int WSACleanup() {
    if (!started())
        return SOCKET_ERROR;
    // Start-ups are counted, so after two of them the first clean-up still leaves the sockets
    // usable.
    --state().startups;
    return 0;
}

int WSAGetLastError() {
    return lastError;
}

void WSASetLastError(int error) {
    lastError = error;
}

SOCKET socket(int family, int type, int protocol) {
    if (!started())
        return INVALID_SOCKET;
    if (family != AF_INET) {
        lastError = WSAEAFNOSUPPORT;
        return INVALID_SOCKET;
    }
    if (type != SOCK_STREAM) {
        lastError = WSAESOCKTNOSUPPORT;
        return INVALID_SOCKET;
    }
    constexpr int kTcp = 6;
    if (protocol != 0 && protocol != kTcp) {
        lastError = WSAEPROTONOSUPPORT;
        return INVALID_SOCKET;
    }
    int descriptor = -1;
    if (int error = win32::posixsock::openStream(descriptor); error != 0) {
        lastError = error;
        return INVALID_SOCKET;
    }
    SOCKET s = static_cast<SOCKET>(descriptor);
    // From here on isOpenSocket accepts the descriptor.
    state().sockets.insert(s);
    return s;
}

int closesocket(SOCKET s) {
    if (!started() || !isOpenSocket(s))
        return SOCKET_ERROR;
    // Forgotten before the close and whatever its outcome, so a second closesocket fails with
    // WSAENOTSOCK instead of closing a descriptor number that may have been given out again.
    state().sockets.erase(s);
    int error = win32::posixsock::closeDescriptor(static_cast<int>(s));
    return error == 0 ? 0 : fail(error);
}

ULONG inet_addr(const char* text) {
    if (text == nullptr)
        return INADDR_NONE;
    ULONG parts[4];
    for (int i = 0; i < 4; ++i) {
        if (!readPart(text, parts[i]))
            return INADDR_NONE;
        // Steps over the dot after each of the first three parts; the fourth must be followed by
        // the end of the text.
        if (i < 3 && *text++ != '.')
            return INADDR_NONE;
    }
    if (*text != '\0')
        return INADDR_NONE;
    // Network byte order: the first part is the first byte in memory.
    ULONG address = 0;
    auto* bytes = reinterpret_cast<unsigned char*>(&address);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(parts[i]);
    return address;
}

hostent* gethostbyname(const char* name) {
    if (!started())
        return nullptr;
    if (name == nullptr) {
        lastError = WSAEFAULT;
        return nullptr;
    }
    HostAnswer& answer = hostAnswer;
    // Writes straight into this thread's answer, so even a failed look-up spoils the addresses of
    // an earlier hostent.
    if (int error = lookUp(name, answer.addresses); error != 0) {
        lastError = error;
        return nullptr;
    }
    answer.name = name;
    answer.addressList.clear();
    // By reference, because the list must point at the stored addresses and not at a loop copy.
    // The vector must not grow after this.
    for (ULONG& address : answer.addresses)
        answer.addressList.push_back(reinterpret_cast<char*>(&address));
    answer.addressList.push_back(nullptr);
    answer.entry.h_name = answer.name.data();
    answer.entry.h_aliases = answer.aliases;
    answer.entry.h_addrtype = AF_INET;
    answer.entry.h_length = 4;
    answer.entry.h_addr_list = answer.addressList.data();
    return &answer.entry;
}

USHORT htons(USHORT value) {
    return win32::posixsock::hostToNetwork(value);
}

USHORT ntohs(USHORT value) {
    return win32::posixsock::networkToHost(value);
}

int connect(SOCKET s, const sockaddr* address, int length) {
    if (!started() || !isOpenSocket(s))
        return SOCKET_ERROR;
    if (address == nullptr || length < static_cast<int>(sizeof(sockaddr_in)))
        return fail(WSAEFAULT);
    sockaddr_in target;
    // Copied out, as the caller's pointer need not be aligned for a sockaddr_in. Address and port
    // are passed on in network byte order, unswapped.
    std::memcpy(&target, address, sizeof target);
    if (target.sin_family != AF_INET)
        return fail(WSAEAFNOSUPPORT);
    int error = win32::posixsock::connectTo(static_cast<int>(s), target.sin_addr.s_addr, target.sin_port);
    return error == 0 ? 0 : fail(error);
}

int send(SOCKET s, const char* buffer, int length, int flags) {
    // The two codes singled out below have already been stored by the checks, so just the
    // remaining ones go through fail.
    if (int error = transferError(s, buffer, length, flags); error != 0)
        return error == WSANOTINITIALISED || error == WSAENOTSOCK ? SOCKET_ERROR : fail(error);
    std::size_t sent = 0;
    int error =
        win32::posixsock::sendSome(static_cast<int>(s), buffer, static_cast<std::size_t>(length), sent);
    return error == 0 ? static_cast<int>(sent) : fail(error);
}

int recv(SOCKET s, char* buffer, int length, int flags) {
    if (int error = transferError(s, buffer, length, flags); error != 0)
        return error == WSANOTINITIALISED || error == WSAENOTSOCK ? SOCKET_ERROR : fail(error);
    std::size_t received = 0;
    int error = win32::posixsock::receiveSome(static_cast<int>(s), buffer, static_cast<std::size_t>(length),
                                              received);
    return error == 0 ? static_cast<int>(received) : fail(error);
}

int setsockopt(SOCKET s, int level, int option, const char* value, int length) {
    if (!started() || !isOpenSocket(s))
        return SOCKET_ERROR;
    if (level != SOL_SOCKET || (option != SO_SNDTIMEO && option != SO_RCVTIMEO))
        return fail(WSAENOPROTOOPT);
    if (value == nullptr || length < static_cast<int>(sizeof(DWORD)))
        return fail(WSAEFAULT);
    DWORD milliseconds = 0;
    // Reads the first four bytes, whatever the alignment of `value`; a longer value is accepted
    // and its rest ignored.
    std::memcpy(&milliseconds, value, sizeof milliseconds);
    int descriptor = static_cast<int>(s);
    int error = option == SO_SNDTIMEO ? win32::posixsock::setSendTimeout(descriptor, milliseconds)
                                      : win32::posixsock::setReceiveTimeout(descriptor, milliseconds);
    return error == 0 ? 0 : fail(error);
}
