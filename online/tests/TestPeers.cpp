/*
 * Runs real child processes (openssl, nginx, tinyproxy) and an in-process server thread as
 * loopback peers for client tests. Child processes go through spawn(), which gives them a small
 * environment, and are reaped by waitFor(). Certificates are made once by openssl in a temporary
 * folder and then shared by nginx and by TLS scripted servers. The proxy and the scripted server
 * each have a thread that fills a mutex-guarded record, the log or the list of requests, which the
 * test reads while the peer still runs. Teardown follows one order: make the peer end, join its
 * thread, then close descriptors and remove folders.
 */
#include "TestPeers.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace onlinetest {
namespace {

// Bounds each blocking send or receive on an accepted connection, so a silent client cannot hold
// the server thread for ever.
constexpr int kPeerTimeoutMs = 10000;
// How long the scripted server waits for the client's next connection. The
// client is the program under test, which may walk a wizard and write a whole
// return before it connects; on a loaded machine that takes well over the
// peer's read time-out. finish() ends the wait at once.
constexpr int kConnectionWaitMs = 120000;

std::string findProgram(const std::string& name) {
    std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    // The system folders go last, so the caller's PATH wins, and nginx or tinyproxy are still
    // found in an sbin folder that an ordinary user's PATH often lacks.
    path += ":/usr/sbin:/sbin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(':', start);
        std::string folder = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string candidate = folder + "/" + name;
        // An empty PATH entry is skipped. Without that check it would turn into "/" plus the name
        // and look in the root folder.
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    throw std::runtime_error(name + " is not installed");
}

// The result points into the strings of `texts`, so that vector must outlive it and stay
// unchanged. The closing null is the end mark execve() needs.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (std::string& text : texts)
        result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

// Starts a program by argument vector. The descriptors in `inherit` stay
// open in it; its output goes to `output` (or nowhere). It is stopped when
// the thread that started it ends.
pid_t spawn(std::vector<std::string> arguments, std::vector<std::string> environment,
            const std::vector<int>& inherit = {}, int output = -1) {
    // The lookup and both pointer arrays are finished before fork(). Other threads may hold the
    // allocator's lock at that moment, so the child must only make plain system calls until
    // execve().
    arguments[0] = findProgram(arguments[0]);
    std::vector<char*> argv = pointers(arguments);
    std::vector<char*> envp = pointers(environment);
    int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::dup2(nothing, 0);
        ::dup2(output >= 0 ? output : nothing, 1);
        ::dup2(output >= 0 ? output : nothing, 2);
        // Descriptors here are opened close-on-exec. The flag is cleared in the child only, so the
        // parent's copies do not leak into other programs it starts. The copies dup2() makes on 0,
        // 1 and 2 do not carry the flag.
        for (int descriptor : inherit)
            ::fcntl(descriptor, F_SETFD, ::fcntl(descriptor, F_GETFD) & ~FD_CLOEXEC);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(nothing);
    // Only a failed fork() is reported here. When execve() fails, the child exits with 127, which
    // the caller sees as an ordinary exit status.
    if (pid < 0)
        throw std::runtime_error("cannot start " + arguments[0]);
    return pid;
}

// Reaps the child and returns the raw wait status, to be read with WIFEXITED and its relatives. A
// signal arriving during the wait restarts it.
int waitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// The guard matters: kill() with -1, the value of a peer that was not started, would signal every
// process the user may reach. Waiting afterwards means the program has really gone before its
// folder or pipe is taken down.
void stop(pid_t pid) {
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    waitFor(pid);
}

// Children get only PATH and HOME, so settings in the tester's shell, such as OPENSSL_CONF, cannot
// change how they behave.
std::vector<std::string> baseEnvironment() {
    std::vector<std::string> environment = {"PATH=/usr/sbin:/usr/bin:/sbin:/bin"};
    if (const char* home = std::getenv("HOME"))
        environment.push_back(std::string("HOME=") + home);
    return environment;
}

// A listening socket on 127.0.0.1 with a port of the system's choice.
int listenOnLoopback(std::uint16_t& port) {
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The zeroed address leaves the port at 0, which asks the kernel to pick a free one.
    // getsockname() then writes the chosen port back into the same structure.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The tests run left to right and stop at the first failure, so bind() is not reached with an
    // invalid socket. On success the caller owns the descriptor and must close it.
    if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(s, 64) != 0 || ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (s >= 0)
            ::close(s);
        throw std::runtime_error("cannot listen on loopback");
    }
    port = ntohs(address.sin_port);
    return s;
}

// Returns true only when `descriptor` is ready and `wake` is not: a wake-up wins even if both are
// readable. A negative `wake` leaves the second entry out. A time-out and a failed poll() both
// give false.
bool waitReadable(int descriptor, int wake, int milliseconds) {
    pollfd watched[2] = {{descriptor, POLLIN, 0}, {wake, POLLIN, 0}};
    int count = ::poll(watched, wake >= 0 ? 2 : 1, milliseconds);
    return count > 0 && (watched[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0 &&
           (wake < 0 || (watched[1].revents & POLLIN) == 0);
}

// The openssl command's configuration for the test authority and the
// server certificates it signs.
std::string opensslConfiguration(const std::string& folder) {
    // unique_subject must be "no" because several certificates in this one database share the
    // subject CN=localhost. The sections named authority, localhost and wrong_host are picked by
    // name through the -extensions argument, so renaming one means changing the callers too.
    return "[ req ]\n"
           "distinguished_name = dn\n"
           "prompt = no\n"
           "[ dn ]\n"
           "CN = unused\n"
           "[ ca ]\n"
           "default_ca = test_ca\n"
           "[ test_ca ]\n"
           "database = " +
           folder +
           "/index.txt\n"
           "new_certs_dir = " +
           folder +
           "\n"
           "serial = " +
           folder +
           "/serial\n"
           "default_md = sha256\n"
           "default_days = 365\n"
           "policy = any_name\n"
           "unique_subject = no\n"
           "[ any_name ]\n"
           "commonName = supplied\n"
           "[ authority ]\n"
           "basicConstraints = critical,CA:TRUE\n"
           "keyUsage = critical,keyCertSign,cRLSign\n"
           "subjectKeyIdentifier = hash\n"
           "[ localhost ]\n"
           "basicConstraints = CA:FALSE\n"
           "extendedKeyUsage = serverAuth\n"
           "subjectAltName = DNS:localhost,IP:127.0.0.1\n"
           "[ wrong_host ]\n"
           "basicConstraints = CA:FALSE\n"
           "extendedKeyUsage = serverAuth\n"
           "subjectAltName = DNS:wrong.example\n";
}

// Makes key pairs by running openssl inside one folder. It keeps the folder's path but not the
// folder, so the TempFolder must outlive the files' use. Names must differ within a folder, since
// each name decides the file names.
class CertificateMaker {
public:
    explicit CertificateMaker(const TempFolder& folder) : m_folder(folder.path()) {
        m_config = folder.write("openssl.cnf", opensslConfiguration(m_folder));
        // "openssl ca" needs its database and serial file to exist beforehand. The serial is
        // hexadecimal and goes up with each signing: 1000, 1001 and so on.
        folder.write("index.txt", "");
        folder.write("serial", "1000\n");
    }

    KeyPair authority(const std::string& name, const std::string& subject) {
        return selfSignedWith(name, "authority", subject, "3650");
    }

    KeyPair selfSigned(const std::string& name) {
        return selfSignedWith(name, "localhost", "localhost", "365");
    }

    // A server certificate signed by the authority; with `expired` its
    // validity lies in the past.
    KeyPair server(const std::string& name, const KeyPair& authority, const std::string& host,
                   const std::string& extensions, bool expired = false) {
        // Two steps: "req" makes a fresh P-256 key and a signing request, then "ca" signs that
        // request with the authority's key. -batch stops the second step from asking for
        // confirmation, which nobody could answer as standard input is /dev/null.
        KeyPair pair = files(name);
        std::string request = m_folder + "/" + name + ".csr";
        check({"openssl", "req", "-new", "-config", m_config, "-newkey", "ec", "-pkeyopt",
               "ec_paramgen_curve:P-256", "-nodes", "-keyout", pair.key, "-out", request, "-subj",
               "/CN=" + host});
        std::vector<std::string> sign = {"openssl",     "ca",
                                         "-batch",      "-notext",
                                         "-config",     m_config,
                                         "-cert",       authority.certificate,
                                         "-keyfile",    authority.key,
                                         "-in",         request,
                                         "-out",        pair.certificate,
                                         "-extensions", extensions};
        if (expired) {
            // Explicit dates take the place of default_days, so the certificate was valid only
            // from 1 January to 1 February 2020.
            sign.insert(sign.end(), {"-startdate", "20200101000000Z", "-enddate", "20200201000000Z"});
        }
        check(sign);
        return pair;
    }

private:
    // With -x509, "req" signs the new certificate with its own key and makes no request file. The
    // extension section decides the role: "authority" gives CA:TRUE, "localhost" an ordinary
    // server certificate.
    KeyPair selfSignedWith(const std::string& name, const std::string& extensions, const std::string& subject,
                           const std::string& days) {
        KeyPair pair = files(name);
        std::vector<std::string> arguments = {"openssl", "req",         "-x509",   "-config",
                                              m_config,  "-extensions", extensions};
        arguments.insert(arguments.end(), {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes"});
        arguments.insert(arguments.end(), {"-keyout", pair.key, "-out", pair.certificate, "-days", days});
        arguments.insert(arguments.end(), {"-subj", "/CN=" + subject});
        check(arguments);
        return pair;
    }

    KeyPair files(const std::string& name) const {
        return KeyPair{m_folder + "/" + name + ".pem", m_folder + "/" + name + ".key"};
    }

    static void check(const std::vector<std::string>& arguments) {
        if (!runProgram(arguments))
            throw std::runtime_error("openssl failed making a test certificate");
    }

    std::string m_folder;
    std::string m_config;
};

} // namespace

TempFolder::TempFolder() {
    // mkdtemp() replaces the six X characters inside the string itself, so `pattern` holds the
    // real path afterwards.
    std::string pattern = std::filesystem::temp_directory_path().string() + "/mavlet-online-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder");
    m_path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code overload reports a failed removal instead of throwing, which a destructor
    // must not do.
    std::filesystem::remove_all(m_path, ignored);
}

std::string TempFolder::write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::path path = m_path + "/" + relative;
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary that closes at the end of this statement, so the bytes have left
    // its buffer before the path is handed to another program.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

bool runProgram(const std::vector<std::string>& arguments) {
    int status = waitFor(spawn(arguments, baseEnvironment()));
    // A program ended by a signal counts as a failure, and so does one that could not be executed,
    // through its exit status 127.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool runProgram(const std::vector<std::string>& arguments, std::string& output) {
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make a pipe");
    // The parent must close its own write end straight after the start. While any copy stays open,
    // the reading loop below cannot see the end of the output.
    const pid_t pid = spawn(arguments, baseEnvironment(), {}, pipe[1]);
    ::close(pipe[1]);
    output.clear();
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(pipe[0], buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        output.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(pipe[0]);
    // The wait comes after the pipe is drained. In the other order, a program that writes more
    // than the pipe holds would block on its output while this side waited for its exit.
    const int status = waitFor(pid);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

const Certificates& certificates() {
    // Declared before `made`, so the folder exists when the certificates are written and is
    // removed after them at exit. Initialising a local static is thread-safe, so concurrent first
    // callers still run openssl only once.
    static TempFolder folder;
    static const Certificates made = [] {
        CertificateMaker maker(folder);
        Certificates result;
        KeyPair authority = maker.authority("authority", "Mavlet Test Authority");
        KeyPair other = maker.authority("other-authority", "Another Authority");
        result.authority = authority.certificate;
        result.good = maker.server("good", authority, "localhost", "localhost");
        result.expired = maker.server("expired", authority, "localhost", "localhost", true);
        result.wrongHost = maker.server("wrong-host", authority, "wrong.example", "wrong_host");
        result.selfSigned = maker.selfSigned("self-signed");
        result.unknownAuthority = maker.server("unknown-authority", other, "localhost", "localhost");
        return result;
    }();
    return made;
}

Nginx::Nginx(const std::string& documentRoot) {
    const Certificates& made = certificates();
    const std::map<Tls, const KeyPair*> servers = {{Tls::Good, &made.good},
                                                   {Tls::Expired, &made.expired},
                                                   {Tls::WrongHost, &made.wrongHost},
                                                   {Tls::SelfSigned, &made.selfSigned},
                                                   {Tls::UnknownAuthority, &made.unknownAuthority}};
    // nginx takes over sockets we opened (the NGINX variable names them), so
    // every port listens before it has even started.
    std::vector<int> sockets;
    std::string inherited;
    // Opens a socket, stores its port through the reference and adds its number to the list for
    // nginx. Descriptors 5 and 6, for example, give "5;6;". The matching "listen" line must name
    // the same address and port, or nginx will not pair it with the inherited socket.
    auto listen = [&](std::uint16_t& port) {
        sockets.push_back(listenOnLoopback(port));
        inherited += std::to_string(sockets.back()) + ";";
    };
    const std::string& f = m_folder.path();
    // With "daemon off" nginx stays the process that was started, so m_pid is the master and
    // stopping it stops the server.
    std::string config = "daemon off;\nmaster_process on;\nworker_processes 1;\n";
    // When started as root, nginx would otherwise run its worker as an unprivileged user, which
    // cannot enter a folder that mkdtemp() made with mode 0700.
    if (::geteuid() == 0)
        config += "user root;\n";
    config += "pid " + f + "/nginx.pid;\nerror_log " + f + "/error.log warn;\n";
    config += "events { worker_connections 128; }\nhttp {\n  access_log off;\n  sendfile on;\n";
    config += "  default_type application/octet-stream;\n";
    // The temporary paths are moved into the test's folder because nginx's built-in ones may lie
    // where an ordinary user cannot write.
    for (const char* temporary : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"})
        config += std::string("  ") + temporary + "_temp_path " + f + "/" + temporary + ";\n";
    listen(m_httpPort);
    config +=
        "  server { listen 127.0.0.1:" + std::to_string(m_httpPort) + "; root " + documentRoot + "; }\n";
    for (const auto& [tls, pair] : servers) {
        listen(m_httpsPorts[tls]);
        config += "  server { listen 127.0.0.1:" + std::to_string(m_httpsPorts[tls]) + " ssl; root " +
                  documentRoot + "; ssl_certificate " + pair->certificate + "; ssl_certificate_key " +
                  pair->key + "; }\n";
    }
    config += "}\n";
    std::string configFile = m_folder.write("nginx.conf", config);
    std::vector<std::string> environment = baseEnvironment();
    environment.push_back("NGINX=" + inherited);
    m_pid = spawn({"nginx", "-p", f, "-c", configFile, "-e", f + "/error.log"}, environment, sockets);
    // nginx holds its own copies by now. Dropping these leaves it the sole owner, so the ports
    // close when it stops.
    for (int s : sockets)
        ::close(s);
}

Nginx::~Nginx() {
    // This runs before m_folder is destroyed, so nginx has ended by the time its configuration and
    // logs are removed.
    stop(m_pid);
}

TinyProxy::TinyProxy(const std::vector<std::uint16_t>& connectPorts) {
    // tinyproxy is given a port number, not an open socket, so another process can take the port
    // before it binds. Each attempt picks a new one.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (start(connectPorts))
            return;
    }
    throw std::runtime_error("tinyproxy did not start");
}

bool TinyProxy::start(const std::vector<std::uint16_t>& connectPorts) {
    m_port = closedPort();
    std::string config = "Port " + std::to_string(m_port) + "\nListen 127.0.0.1\nTimeout 10\nMaxClients 16\n";
    config += "LogLevel Info\n";
    for (std::uint16_t port : connectPorts)
        config += "ConnectPort " + std::to_string(port) + "\n";
    std::string configFile = m_folder.write("tinyproxy.conf", config);
    int output[2];
    if (::pipe2(output, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make a pipe");
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_log.clear();
        // An earlier attempt's reader leaves this true. Unless it is reset, logShows() would give
        // up at once on the next attempt.
        m_ended = false;
    }
    m_pid = spawn({"tinyproxy", "-d", "-c", configFile}, baseEnvironment(), {}, output[1]);
    ::close(output[1]);
    // The reader thread takes over the pipe's read end and closes it when the output ends.
    m_reader = std::thread(&TinyProxy::drain, this, output[0]);
    if (logShows("Accepting connections"))
        return true;
    // The order matters: stopping the proxy closes the pipe's last write end, which lets the
    // reader finish and be joined. The join is required before a retry, because assigning to a
    // thread that is still joinable ends the program.
    stop(m_pid);
    m_pid = -1;
    m_reader.join();
    return false;
}

void TinyProxy::drain(int pipe) {
    char buffer[4096];
    for (;;) {
        ssize_t count = ::read(pipe, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        // The lock is taken only after read() returns, so log() and logShows() are not held up
        // while the proxy is silent.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (count <= 0) {
            // End of output is signalled as well, so a waiter learns at once that the text can no
            // longer come, for instance when the proxy failed to bind and quit.
            m_ended = true;
            m_changed.notify_all();
            break;
        }
        m_log.append(buffer, static_cast<std::size_t>(count));
        m_changed.notify_all();
    }
    ::close(pipe);
}

TinyProxy::~TinyProxy() {
    stop(m_pid);
    if (m_reader.joinable())
        m_reader.join();
}

bool TinyProxy::logShows(const std::string& text, std::chrono::milliseconds wait) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait_for(lock, wait, [&] { return m_log.find(text) != std::string::npos || m_ended; });
    // The wait also ends on a time-out or when the proxy exits, so the text is looked up once more
    // to tell success from those.
    return m_log.find(text) != std::string::npos;
}

std::string TinyProxy::log() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_log;
}

namespace {

// One accepted connection of the scripted server, plain or TLS.
class Connection {
public:
    Connection(int socket, SSL_CTX* context) : m_socket(socket) {
        // 10000 ms becomes 10 s and 0 µs. The limits sit on the socket itself, so they bound the
        // TLS handshake and SSL_read() as well as plain recv().
        timeval timeout{kPeerTimeoutMs / 1000, 0};
        ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        if (context == nullptr)
            return;
        m_tls = SSL_new(context);
        SSL_set_fd(m_tls, socket);
        // Plain connections are ready from the start. A TLS one is ready only if the handshake
        // succeeds, which it need not when the client refuses the certificate.
        m_ready = SSL_accept(m_tls) == 1;
    }
    ~Connection() {
        if (m_tls != nullptr) {
            // The closing alert is sent only on an established session and is not waited on for an
            // answer. Leaving it out lets a test show the client a cut-off TLS stream.
            if (m_ready && m_cleanShutdown)
                SSL_shutdown(m_tls);
            SSL_free(m_tls);
        }
        ::close(m_socket);
        // OpenSSL keeps its error queue per thread, and this thread serves the next connection
        // too, so leftovers are dropped here.
        ERR_clear_error();
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool ready() const { return m_ready; }
    void skipClosingAlert() { m_cleanShutdown = false; }

    // Zero or a negative result covers a closed peer, a time-out and an error alike. Callers treat
    // them all as the end of the data.
    int read(char* buffer, int size) {
        if (m_tls != nullptr)
            return SSL_read(m_tls, buffer, size);
        return static_cast<int>(::recv(m_socket, buffer, static_cast<std::size_t>(size), 0));
    }

    bool write(const std::string& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            // send() may take only part of the bytes, hence the loop. MSG_NOSIGNAL has no
            // counterpart in SSL_write(), which relies on the signal mask that serve() sets.
            int count = m_tls != nullptr
                            ? SSL_write(m_tls, bytes.data() + done, static_cast<int>(bytes.size() - done))
                            : static_cast<int>(
                                  ::send(m_socket, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL));
            if (count <= 0)
                return false;
            done += static_cast<std::size_t>(count);
        }
        return true;
    }

private:
    int m_socket;
    SSL* m_tls = nullptr;
    bool m_ready = true;
    bool m_cleanShutdown = true;
};

std::size_t announcedLength(const std::string& head) {
    std::string lower = head;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The leading line break keeps the name from matching inside another header's name. The match
    // is 17 characters long, so the number is read from right after the colon; strtoul() skips the
    // space. Without the header the length is 0.
    std::size_t at = lower.find("\r\ncontent-length:");
    return at == std::string::npos ? 0 : std::strtoul(head.c_str() + at + 17, nullptr, 10);
}

// A request: its head, then the body its Content-Length announces.
std::string readRequest(Connection& connection) {
    std::string request;
    char buffer[4096];
    std::size_t headEnd = std::string::npos;
    while (headEnd == std::string::npos) {
        int count = connection.read(buffer, sizeof buffer);
        if (count <= 0)
            return request;
        request.append(buffer, static_cast<std::size_t>(count));
        // The search covers all bytes so far, so a blank line split between two reads is still
        // found.
        headEnd = request.find("\r\n\r\n");
    }
    // For "POST / HTTP/1.0", then "Content-Length: 5" and a blank line, headEnd is 34 and total is
    // 34 + 4 + 5 = 43 bytes. If the client stops early, the shorter request is returned as it is.
    std::size_t total = headEnd + 4 + announcedLength(request.substr(0, headEnd + 2));
    while (request.size() < total) {
        int count = connection.read(buffer, sizeof buffer);
        if (count <= 0)
            break;
        request.append(buffer, static_cast<std::size_t>(count));
    }
    return request;
}

std::string readUntilClosed(Connection& connection) {
    std::string bytes;
    char buffer[4096];
    int count = 0;
    // Also ends after ten seconds without data, so a stalled exchange is bounded even if the
    // client never closes. The wake pipe does not cut it short.
    while ((count = connection.read(buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<std::size_t>(count));
    return bytes;
}

} // namespace

ScriptedServer::ScriptedServer(std::vector<Exchange> script, const KeyPair* tls) {
    // The socket listens before the thread starts, so a client may connect as soon as the
    // constructor returns. `tls` is read later on that thread, so the key pair must stay alive
    // beyond this call.
    m_listener = listenOnLoopback(m_port);
    if (::pipe2(m_wake, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make a pipe");
    m_thread = std::thread(&ScriptedServer::serve, this, std::move(script), tls);
}

ScriptedServer::~ScriptedServer() {
    // Set before the wake byte is written, so the thread, once woken, already sees that it must
    // not serve queued connections.
    m_closing = true;
    ::write(m_wake[1], "x", 1);
    if (m_thread.joinable())
        m_thread.join();
    ::close(m_listener);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

void ScriptedServer::serve(std::vector<Exchange> script, const KeyPair* tls) {
    // A write to a client that went away fails here instead of ending the
    // test program.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    SSL_CTX* context = nullptr;
    if (tls != nullptr) {
        context = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate_chain_file(context, tls->certificate.c_str());
        SSL_CTX_use_PrivateKey_file(context, tls->key.c_str(), SSL_FILETYPE_PEM);
    }
    for (const Exchange& exchange : script) {
        // Woken by finish(), a connection the client already made is still
        // served; woken by the destructor, nothing more is.
        const int wait =
            exchange.waitForClientMilliseconds > 0 ? exchange.waitForClientMilliseconds : kConnectionWaitMs;
        // The wake byte is never read, so after finish() this first wait fails each time and the
        // zero-time poll decides. With one connection queued and two exchanges left, the first is
        // served and the second ends the loop.
        if (!waitReadable(m_listener, m_wake[0], wait) && (m_closing || !waitReadable(m_listener, -1, 0)))
            break;
        int socket = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0)
            break;
        std::string request;
        {
            // The inner scope closes the connection before the request is recorded, so a request
            // seen through requests() belongs to an exchange that is over.
            Connection connection(socket, context);
            if (!exchange.cleanShutdown)
                connection.skipClosingAlert();
            if (connection.ready()) {
                // The first matching option wins: closeAtOnce, then stall, then trickling.
                // beforeReply is called only in the two branches that send a reply.
                if (exchange.closeAtOnce) {
                    request = readRequest(connection);
                } else if (exchange.stall) {
                    request = readUntilClosed(connection);
                } else if (exchange.trickleMilliseconds > 0) {
                    request = readRequest(connection);
                    if (exchange.beforeReply)
                        exchange.beforeReply();
                    for (const char byte : exchange.reply) {
                        // Waiting on the wake pipe serves as a sleep that finish() or the
                        // destructor can interrupt, which abandons the rest of the reply.
                        if (!connection.write(std::string(1, byte)) ||
                            waitReadable(m_wake[0], -1, exchange.trickleMilliseconds))
                            break;
                    }
                } else {
                    request = readRequest(connection);
                    if (exchange.beforeReply)
                        exchange.beforeReply();
                    connection.write(exchange.reply);
                }
            }
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        // Each accepted connection adds one entry, empty if the handshake failed, so entry i
        // always belongs to exchange i of the script.
        m_requests.push_back(request);
    }
    if (context != nullptr)
        SSL_CTX_free(context);
}

std::vector<std::string> ScriptedServer::requests() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

std::vector<std::string> ScriptedServer::finish() {
    // The client is done: a connection not made by now never comes.
    ::write(m_wake[1], "x", 1);
    // Exchanges under way and connections already queued are completed first. A second call finds
    // the thread joined and returns the same requests.
    if (m_thread.joinable())
        m_thread.join();
    return requests();
}

IdleListener::IdleListener() {
    m_socket = listenOnLoopback(m_port);
}

IdleListener::~IdleListener() {
    ::close(m_socket);
}

std::uint16_t closedPort() {
    std::uint16_t port = 0;
    ::close(listenOnLoopback(port));
    return port;
}

std::string httpReply(const std::string& body, int status) {
    // Content-Length counts the bytes of the body: "ok" gives 2.
    return "HTTP/1.0 " + std::to_string(status) + (status == 200 ? " OK" : " Internal Server Error") +
           "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
           body;
}

std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace onlinetest
