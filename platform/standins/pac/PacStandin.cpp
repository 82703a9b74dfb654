// The proxy auto-configuration library. Its one entry point answers, for a
// URL, the proxy that the system's proxy script chooses. The script is the
// one the Internet Settings value "AutoConfigURL" names: a POSIX path, a
// "file://" URL or an "http://" URL. It runs in libpacparser's JavaScript
// engine, which offers the script nothing but the standard PAC functions.

#include "platform/win32/advapi/RegistryFile.h"

#include <pacparser.h>

#include <arpa/inet.h>
#include <cstdarg>
#include <cstring>
#include <fstream>
#include <netdb.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

constexpr int kBufferSize = 2048;
constexpr std::size_t kLargestScript = 1 << 20;
constexpr int kFetchTimeoutSeconds = 5;
constexpr const char kSettingsKey[] =
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "";
    std::ostringstream text;
    text << in.rdbuf();
    std::string script = text.str();
    return script.size() <= kLargestScript ? script : "";
}

std::string autoConfigUrl() {
    std::string store = readFile(win32::registry::defaultStoreFile());
    return win32::registry::stringValue(win32::registry::parseStore(store), kSettingsKey, "AutoConfigURL");
}

// The host of a URL: after "://", up to the port, path, query or fragment.
std::string hostOf(const std::string& url) {
    std::size_t start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    std::size_t end = url.find_first_of(":/?#", start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

class Socket {
public:
    explicit Socket(int descriptor) : m_descriptor(descriptor) {}
    ~Socket() {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int get() const { return m_descriptor; }

private:
    int m_descriptor;
};

// A plain HTTP/1.0 GET with bounded time-outs and size; "" on any failure or
// a status other than 200.
std::string fetch(const std::string& url) {
    std::string rest = url.substr(7);
    std::size_t slash = rest.find('/');
    std::string authority = rest.substr(0, slash);
    std::string path = slash == std::string::npos ? "/" : rest.substr(slash);
    std::size_t colon = authority.find(':');
    std::string host = authority.substr(0, colon);
    std::string port = colon == std::string::npos ? "80" : authority.substr(colon + 1);

    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* address = nullptr;
    if (host.empty() || ::getaddrinfo(host.c_str(), port.c_str(), &hints, &address) != 0)
        return "";
    Socket s(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    timeval timeout{kFetchTimeoutSeconds, 0};
    bool connected = s.get() >= 0 &&
                     ::setsockopt(s.get(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout) == 0 &&
                     ::setsockopt(s.get(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout) == 0 &&
                     ::connect(s.get(), address->ai_addr, address->ai_addrlen) == 0;
    ::freeaddrinfo(address);
    if (!connected)
        return "";
    std::string request = "GET " + path + " HTTP/1.0\r\nHost: " + authority + "\r\n\r\n";
    if (::send(s.get(), request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
        return "";
    std::string answer;
    char buffer[4096];
    for (;;) {
        ssize_t count = ::recv(s.get(), buffer, sizeof buffer, 0);
        if (count < 0)
            return "";
        if (count == 0)
            break;
        answer.append(buffer, static_cast<std::size_t>(count));
        if (answer.size() > kLargestScript)
            return "";
    }
    std::size_t bodyStart = answer.find("\r\n\r\n");
    std::size_t lineEnd = answer.find("\r\n");
    if (bodyStart == std::string::npos)
        return "";
    std::string statusLine = answer.substr(0, lineEnd);
    std::size_t blank = statusLine.find(' ');
    if (statusLine.compare(0, 5, "HTTP/") != 0 || blank == std::string::npos ||
        statusLine.compare(blank + 1, 3, "200") != 0)
        return "";
    return answer.substr(bodyStart + 4);
}

std::string loadScript(const std::string& location) {
    if (location.compare(0, 7, "file://") == 0)
        return readFile(location.substr(7));
    if (location.compare(0, 7, "http://") == 0)
        return fetch(location);
    if (!location.empty() && location[0] == '/')
        return readFile(location);
    return "";
}

int silent(const char*, va_list) {
    return 0;
}

// One engine per question: the library keeps its state in globals.
class PacEngine {
public:
    explicit PacEngine(const std::string& script) {
        pacparser_set_error_printer(silent);
        m_ready = pacparser_init() != 0 && pacparser_parse_pac_string(script.c_str()) != 0;
    }
    ~PacEngine() { pacparser_cleanup(); }
    PacEngine(const PacEngine&) = delete;
    PacEngine& operator=(const PacEngine&) = delete;

    bool ready() const { return m_ready; }
    // The script's answer ("PROXY h:p; DIRECT"), or "" when it failed.
    std::string find(const std::string& url) {
        std::string host = hostOf(url);
        const char* answer = pacparser_find_proxy(url.c_str(), host.c_str());
        return answer == nullptr ? "" : answer;
    }

private:
    bool m_ready = false;
};

std::string trimmed(const std::string& text) {
    std::size_t start = text.find_first_not_of(" \t");
    std::size_t end = text.find_last_not_of(" \t");
    return start == std::string::npos ? "" : text.substr(start, end - start + 1);
}

// The first usable entry of a PAC answer: "host:port" for PROXY, "" for
// DIRECT. False when no entry is usable (only SOCKS, or an empty answer).
bool firstProxy(const std::string& answer, std::string& proxy) {
    std::size_t start = 0;
    while (start <= answer.size()) {
        std::size_t end = answer.find(';', start);
        std::string entry =
            trimmed(answer.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (entry == "DIRECT") {
            proxy.clear();
            return true;
        }
        if (entry.compare(0, 6, "PROXY ") == 0) {
            proxy = trimmed(entry.substr(6));
            return !proxy.empty();
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return false;
}

} // namespace

// Writes the proxy "host:port" for the URL into out (size bytes, zero
// ended) and answers 1; answers 1 with an empty text when the URL goes
// direct, and 1 for the empty URL when a script is configured and loads.
// 0 when there is no usable script, or the URL does not end inside its
// 2048-byte buffer.
extern "C" __attribute__((visibility("default"))) unsigned char getProxyPAC(char* url, char* out, int size) {
    if (out == nullptr || size <= 0 || url == nullptr)
        return 0;
    out[0] = '\0';
    std::size_t length = strnlen(url, kBufferSize);
    if (length == kBufferSize)
        return 0;
    std::string script = loadScript(autoConfigUrl());
    if (script.empty())
        return 0;
    PacEngine engine(script);
    if (!engine.ready())
        return 0;
    if (length == 0)
        return 1;
    std::string proxy;
    if (!firstProxy(engine.find(std::string(url, length)), proxy))
        return 0;
    if (proxy.size() >= static_cast<std::size_t>(size))
        return 0;
    std::memcpy(out, proxy.c_str(), proxy.size() + 1);
    return 1;
}
