#pragma once

// Loopback peers for the client's tests, started by the tests themselves on
// 127.0.0.1: nginx serving a folder over HTTP and HTTPS, tinyproxy, and a
// scripted server that records each request and answers with given bytes.
// Certificates are made at run time with the openssl command. Everything is
// stopped and removed by the destructors; every wait is bounded.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace onlinetest {

// A temporary folder, removed with its contents.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return m_path; }
    // Writes a file below the folder (POSIX path relative to it) and answers its path.
    std::string write(const std::string& relative, const std::string& bytes) const;

private:
    std::string m_path;
};

// Runs a program by argument vector (no shell); true when it exits with 0.
bool runProgram(const std::vector<std::string>& arguments);
// The same, keeping what the program writes (its standard output and error).
bool runProgram(const std::vector<std::string>& arguments, std::string& output);

struct KeyPair {
    std::string certificate; // PEM file
    std::string key;         // PEM file
};

// Made once per process: a test authority and server certificates.
struct Certificates {
    std::string authority;    // the trusted authority's certificate
    KeyPair good;             // "localhost" and 127.0.0.1, signed by the authority
    KeyPair expired;          // as good, but its validity ended in 2020
    KeyPair wrongHost;        // "wrong.example", signed by the authority
    KeyPair selfSigned;       // "localhost", signed by itself
    KeyPair unknownAuthority; // "localhost", signed by another authority
};
const Certificates& certificates();

// nginx serving one folder: plain HTTP on one port, HTTPS with each of the
// server certificates on its own port.
class Nginx {
public:
    enum class Tls { Good, Expired, WrongHost, SelfSigned, UnknownAuthority };

    explicit Nginx(const std::string& documentRoot);
    ~Nginx();
    Nginx(const Nginx&) = delete;
    Nginx& operator=(const Nginx&) = delete;

    std::uint16_t httpPort() const { return m_httpPort; }
    std::uint16_t httpsPort(Tls tls = Tls::Good) const { return m_httpsPorts.at(tls); }

private:
    TempFolder m_folder;
    int m_pid = -1;
    std::uint16_t m_httpPort = 0;
    std::map<Tls, std::uint16_t> m_httpsPorts;
};

// tinyproxy with its log read as it is written. connectPorts limits the
// ports it opens CONNECT tunnels to (none given: every port).
class TinyProxy {
public:
    explicit TinyProxy(const std::vector<std::uint16_t>& connectPorts = {});
    ~TinyProxy();
    TinyProxy(const TinyProxy&) = delete;
    TinyProxy& operator=(const TinyProxy&) = delete;

    std::uint16_t port() const { return m_port; }
    // Waits (boundedly) until the log holds the text.
    bool logShows(const std::string& text, std::chrono::milliseconds wait = std::chrono::seconds(5));
    std::string log();

private:
    bool start(const std::vector<std::uint16_t>& connectPorts);
    void drain(int pipe);

    TempFolder m_folder;
    int m_pid = -1;
    std::uint16_t m_port = 0;
    std::thread m_reader;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_log;
    bool m_ended = false;
};

// One exchange of the scripted server: after reading a request (its head
// and as many body bytes as its Content-Length announces) it sends the
// reply. With closeAtOnce it closes without answering; with stall it sends
// nothing and waits for the client to give up; with cleanShutdown false a
// TLS session ends without its closing alert.
struct Exchange {
    std::string reply;
    bool closeAtOnce = false;
    bool stall = false;
    bool cleanShutdown = true;
    // When set, the reply goes out one byte at a time, this many
    // milliseconds apart, until it is all sent or the client goes away.
    int trickleMilliseconds = 0;
    // How long the server waits for the client to connect (0: two minutes);
    // finish() ends the wait.
    int waitForClientMilliseconds = 0;
    // When set, called on the server's thread once the request is read and
    // before the reply goes out: a test holds the reply there until it has
    // seen what the client shows while it waits (its own wait is bounded).
    std::function<void()> beforeReply = {};
};

// A server on 127.0.0.1 that serves its exchanges one connection each, in
// order, over plain TCP or over TLS with the given certificate.
class ScriptedServer {
public:
    explicit ScriptedServer(std::vector<Exchange> script, const KeyPair* tls = nullptr);
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    std::uint16_t port() const { return m_port; }
    // The bytes of each request received so far (after the exchange ended).
    std::vector<std::string> requests();
    // Waits for the script to finish (bounded) and answers the requests.
    std::vector<std::string> finish();

private:
    void serve(std::vector<Exchange> script, const KeyPair* tls);

    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    std::atomic<bool> m_closing{false};
    std::uint16_t m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<std::string> m_requests;
};

// A socket listening on 127.0.0.1 that accepts nothing itself (the kernel
// queues connections), for tests that only need a connect to succeed.
class IdleListener {
public:
    IdleListener();
    ~IdleListener();
    IdleListener(const IdleListener&) = delete;
    IdleListener& operator=(const IdleListener&) = delete;
    std::uint16_t port() const { return m_port; }

private:
    int m_socket = -1;
    std::uint16_t m_port = 0;
};

// A port on 127.0.0.1 where nothing listens.
std::uint16_t closedPort();

// A service's plain-text reply: 200 OK, or 500 for any other status.
std::string httpReply(const std::string& body, int status = 200);
// A file's whole content ("" when it cannot be read).
std::string readWholeFile(const std::string& path);

} // namespace onlinetest
