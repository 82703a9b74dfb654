// The TLS channel of the connection: a client context with the trusted

#include "platform/openssl/OpenSsl.h"
// certificates, the handshake over the connection's socket, the check of the
// server's certificate and host name, reading, writing and shutdown.

#include "online/internet/InternetConnection.h"

#include "online/internet/SocketIO.h"

#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/FileName.h"
#include "platform/win32/kernel/PathSpace.h"
#include "platform/win32/sock/WinSock.h"

#include <algorithm>
#include <optional>

namespace InternetMgmt {
namespace {

// The library's code for a check the application itself refused.
constexpr long kApplicationVerificationFailure = X509_V_ERR_APPLICATION_VERIFICATION;
// Up to four intermediate certificates may stand between the server's own and the trusted one; a
// longer chain is refused.
constexpr int kVerifyDepth = 4;

// The TLS records travel through the Windows Sockets calls, as on the
// original platform: a socket time-out is then a plain failure of the
// system call (WSAGetLastError gives the reason), never a "try again". The
// end of the stream is remembered, so that the library can tell a session
// the peer cut off from one it closed.
struct SocketChannel {
    // Borrowed from the connection, which owns the socket; socketDestroy deletes only this struct.
    SocketIO* socket;
    bool ended = false;
};

SocketChannel& channelOf(BIO* bio) {
    return *static_cast<SocketChannel*>(openssl::BIO_get_data(bio));
}

int socketRead(BIO* bio, char* buffer, int length) {
    // A retry flag left from an earlier call would make SSL_get_error answer "want read" for a
    // real failure, and the loops below would go round again instead of reporting it.
    openssl::BIO_clear_retry_flags(bio);
    SocketChannel& channel = channelOf(bio);
    int count = 0;
    // The socket call counts in 16 bits, so a larger request is cut down: for 70000 bytes at most
    // 65535 are asked for. A short read is fine, since the library calls again for what it still
    // needs.
    const std::int16_t error =
        channel.socket->receive(buffer, static_cast<std::uint16_t>(std::min(length, 0xFFFF)), count);
    if (error != 0) {
        // Puts the code where WSAGetLastError finds it, because the library passes on only the
        // fact that the call failed.
        WSASetLastError(error);
        return SOCKET_ERROR;
    }
    // No error and no bytes means the peer ended the stream; socketControl answers the library's
    // end-of-file question from this flag.
    channel.ended = count == 0;
    return count;
}

// The counterpart of socketRead, with the same 16-bit limit. It may take fewer bytes than offered;
// the count tells the library how much is left to send.
int socketWrite(BIO* bio, const char* buffer, int length) {
    openssl::BIO_clear_retry_flags(bio);
    int count = 0;
    const std::int16_t error =
        channelOf(bio).socket->send(buffer, static_cast<std::uint16_t>(std::min(length, 0xFFFF)), count);
    if (error != 0) {
        WSASetLastError(error);
        return SOCKET_ERROR;
    }
    return count;
}

// Flush has to succeed, though nothing is buffered here, because the library flushes during the
// handshake and takes another answer as a failure. Commands not handled here get 0, the usual
// answer for unsupported ones.
long socketControl(BIO* bio, int command, long, void*) {
    switch (command) {
    case BIO_CTRL_FLUSH:
        return 1;
    case BIO_CTRL_EOF:
        return channelOf(bio).ended ? 1 : 0;
    default:
        return 0;
    }
}

int socketCreate(BIO* bio) {
    openssl::BIO_set_data(bio, nullptr);
    // Without the init mark the library refuses to read or write through the object. The channel
    // itself is put in later, by attachSocket.
    openssl::BIO_set_init(bio, 1);
    return 1;
}

// Runs when the last reference goes, normally inside SSL_free. Deleting is harmless if no channel
// was ever set, as the data is then null.
int socketDestroy(BIO* bio) {
    delete static_cast<SocketChannel*>(openssl::BIO_get_data(bio));
    openssl::BIO_set_data(bio, nullptr);
    return 1;
}

// Built on first use, shared by all connections and kept until the program ends, since live BIO
// objects point to it.
const BIO_METHOD* socketMethod() {
    static BIO_METHOD* method = [] {
        BIO_METHOD* made = openssl::BIO_meth_new(openssl::BIO_get_new_index() | BIO_TYPE_SOURCE_SINK,
                                                 "Windows Sockets stream");
        openssl::BIO_meth_set_read(made, socketRead);
        openssl::BIO_meth_set_write(made, socketWrite);
        openssl::BIO_meth_set_ctrl(made, socketControl);
        openssl::BIO_meth_set_create(made, socketCreate);
        openssl::BIO_meth_set_destroy(made, socketDestroy);
        return made;
    }();
    return method;
}

// The library's text for its earliest queued error; the queue is emptied.
std::string earliestErrorText() {
    char text[256];
    openssl::ERR_error_string_n(openssl::ERR_get_error(), text, sizeof text);
    openssl::ERR_clear_error();
    return text;
}

// The library's error text rendered for a number (the kind of a failure).
std::string errorTextFor(unsigned long number) {
    char text[256];
    openssl::ERR_error_string_n(number, text, sizeof text);
    return text;
}

bool isAddress(const std::string& host) {
    return !host.empty() && inet_addr(host.c_str()) != INADDR_NONE;
}

std::string trustedCertificateFile() {
    IOMgmt::FileNamePtr file =
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getTrustedCAFile();
    if (file.isNull())
        return "";
    std::optional<std::string> path = win32::mapPath(file->getDisplayName(-1));
    return path.value_or("");
}

} // namespace

// Can be called repeatedly, as both pointers are nulled. The closing message is sent only after a
// finished handshake, because SSL_shutdown is an error before that, and the peer's reply is not
// awaited. SSL_free also releases the attached channel. The error queue belongs to the thread, so
// it is emptied to keep leftovers out of the next call's result.
void InternetConnection::freeTls() {
    if (m_tlsConnection != nullptr) {
        if (openssl::SSL_is_init_finished(m_tlsConnection))
            openssl::SSL_shutdown(m_tlsConnection);
        openssl::SSL_free(m_tlsConnection);
        m_tlsConnection = nullptr;
    }
    if (m_tlsContext != nullptr) {
        openssl::SSL_CTX_free(m_tlsContext);
        m_tlsContext = nullptr;
    }
    openssl::ERR_clear_error();
}

bool InternetConnection::disconnect() {
    // The session goes first: its closing message still has to travel through the open socket.
    freeTls();
    m_socket->close();
    return true;
}

void InternetConnection::addTlsError() {
    // Keeps the status code of an earlier response from being taken for this attempt's result.
    m_statusCode = 0;
    addError("Fatal SSL failure; could not connect due to errors: " + earliestErrorText());
}

// Prepares context and connection without touching the network; startTls does the handshake later.
// The context's settings must precede SSL_new, which copies them into the connection.
bool InternetConnection::setupTls() {
    freeTls();
    openssl::OPENSSL_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS | OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr);
    m_tlsContext = openssl::SSL_CTX_new(openssl::TLS_client_method());
    if (m_tlsContext == nullptr) {
        addTlsError();
        return false;
    }
    // The server is always checked, during the handshake: its chain against
    // the trusted certificates, and its name against the host of the URL.
    openssl::SSL_CTX_set_min_proto_version(m_tlsContext, TLS1_2_VERSION);
    // With no callback the library's own verdict stands, and a chain it rejects ends the
    // handshake.
    openssl::SSL_CTX_set_verify(m_tlsContext, SSL_VERIFY_PEER, nullptr);
    openssl::SSL_CTX_set_verify_depth(m_tlsContext, kVerifyDepth);
    // Whole records in one receive each, rather than a header and then a body.
    openssl::SSL_CTX_set_read_ahead(m_tlsContext, 1);
    // Only noted here; a failure is reported further down, once the connection has been set up.
    bool trusted =
        openssl::SSL_CTX_load_verify_locations(m_tlsContext, trustedCertificateFile().c_str(), nullptr) == 1;

    m_tlsConnection = openssl::SSL_new(m_tlsContext);
    if (m_tlsConnection == nullptr) {
        addTlsError();
        return false;
    }
    openssl::SSL_set_hostflags(m_tlsConnection, X509_CHECK_FLAG_NO_WILDCARDS);
    if (isAddress(m_host)) {
        // An address is compared with the certificate's IP entries. It is not sent as a server
        // name, since that TLS extension carries DNS names only.
        openssl::X509_VERIFY_PARAM_set1_ip_asc(openssl::SSL_get0_param(m_tlsConnection), m_host.c_str());
    } else if (!m_host.empty()) {
        openssl::SSL_set1_host(m_tlsConnection, m_host.c_str());
        // Lets a server with several hosts on one address choose the matching certificate.
        openssl::SSL_set_tlsext_host_name(m_tlsConnection, m_host.c_str());
    }
    if (!trusted) {
        addTlsError();
        addError("Could not load trusted CA certificate file.");
        return false;
    }
    if (openssl::RAND_status() != 1)
        openssl::RAND_poll();
    return true;
}

void InternetConnection::attachSocket() {
    BIO* bio = openssl::BIO_new(socketMethod());
    if (bio == nullptr)
        return;
    // The BIO owns the channel from here on and socketDestroy deletes it. SSL_set_bio then takes
    // over the BIO; passing the same one for reading and writing uses up a single reference.
    openssl::BIO_set_data(bio, new SocketChannel{m_socket.get()});
    openssl::SSL_set_bio(m_tlsConnection, bio, bio);
}

// Runs the handshake over the socket, so setupTls must have succeeded and the socket must be
// connected. On failure the specific text is recorded before the general one, which makes the
// general one the latest.
bool InternetConnection::startTls() {
    if (m_tlsConnection == nullptr) {
        addError("Error sending HTTP request");
        return false;
    }
    if (openssl::SSL_is_init_finished(m_tlsConnection))
        return true;
    attachSocket();
    for (;;) {
        // Asked on each turn, so that a socket closed meanwhile ends the loop instead of being
        // tried again.
        if (!m_socket->isOpen()) {
            addError("Timed out establishing SSL handshake.");
            return false;
        }
        // SSL_get_error also looks at the thread's error queue; an old entry there would change
        // the kind it reports.
        openssl::ERR_clear_error();
        int result = openssl::SSL_connect(m_tlsConnection);
        if (result == 1)
            break;
        int kind = openssl::SSL_get_error(m_tlsConnection, result);
        if (kind == SSL_ERROR_WANT_READ || kind == SSL_ERROR_WANT_WRITE)
            continue;
        // A certificate the check refused fails the handshake; say so as the
        // check's own failure does.
        if (long code = openssl::SSL_get_verify_result(m_tlsConnection); code != X509_V_OK) {
            openssl::ERR_clear_error();
            addError(openssl::X509_verify_cert_error_string(code));
            addError("SSL Error: bad server certificate\n");
            return false;
        }
        if (kind == SSL_ERROR_NONE || kind == SSL_ERROR_ZERO_RETURN)
            addError(earliestErrorText());
        else
            addError(errorTextFor(static_cast<unsigned long>(kind)));
        openssl::ERR_clear_error();
        addError("Error sending HTTP request");
        return false;
    }
    if (long code = verifyServerCertificate(); code != X509_V_OK) {
        addError(openssl::X509_verify_cert_error_string(code));
        addError("SSL Error: bad server certificate\n");
        return false;
    }
    return true;
}

// Starts from refusal and changes to the library's chain verdict only when the name or address
// matches exactly. A mismatch (0), an internal error (negative), a missing certificate and an
// empty host all stay refused.
long InternetConnection::verifyServerCertificate() {
    X509* certificate = openssl::SSL_get1_peer_certificate(m_tlsConnection);
    if (certificate == nullptr)
        return kApplicationVerificationFailure;
    long result = kApplicationVerificationFailure;
    if (!m_host.empty()) {
        // The DNS names of subjectAltName; the common name only when there
        // are none. No wildcards.
        int match = isAddress(m_host) ? openssl::X509_check_ip_asc(certificate, m_host.c_str(), 0)
                                      : openssl::X509_check_host(certificate, m_host.data(), m_host.size(),
                                                                 X509_CHECK_FLAG_NO_WILDCARDS, nullptr);
        if (match == 1)
            result = openssl::SSL_get_verify_result(m_tlsConnection);
    }
    // The get1 call handed out a reference of its own, which must be given back.
    openssl::X509_free(certificate);
    return result;
}

// Answers as read does: a positive count, 0 at the end, -1 on failure. The wants go round again
// through the socket check.
int InternetConnection::readTls(char* buffer, int size) {
    if (m_tlsConnection == nullptr)
        return -1;
    openssl::ERR_clear_error();
    for (;;) {
        if (!m_socket->isOpen()) {
            addError("Timed out waiting to read data from server.");
            return -1;
        }
        int count = openssl::SSL_read(m_tlsConnection, buffer, size);
        if (count > 0)
            return count;
        int kind = openssl::SSL_get_error(m_tlsConnection, count);
        switch (kind) {
        case SSL_ERROR_NONE:
        case SSL_ERROR_ZERO_RETURN:
            return 0;
        case SSL_ERROR_WANT_READ:
        case SSL_ERROR_WANT_WRITE:
            continue;
        case SSL_ERROR_SYSCALL:
            if (count == 0 && openssl::ERR_peek_error() == 0)
                return 0;
            // The break leaves only the switch; both failure cases then share the lines below it,
            // which add the general text and return -1.
            addError(lastSocketErrorText());
            break;
        default:
            addError(errorTextFor(static_cast<unsigned long>(kind)));
            break;
        }
        openssl::ERR_clear_error();
        addError("Failed on SSL_read");
        return -1;
    }
}

int InternetConnection::writeTls(const unsigned char* data, int length) {
    if (m_tlsConnection == nullptr)
        return -1;
    // SSL_write has no defined result for zero bytes, so an empty write is answered here.
    if (length <= 0)
        return 0;
    for (;;) {
        if (!m_socket->isOpen()) {
            addError("Timed out waiting to write data to server");
            return -1;
        }
        openssl::ERR_clear_error();
        // A retry must repeat the same data and length, as the loop does. Partial writes are not
        // enabled, so a positive count is the whole length.
        int count = openssl::SSL_write(m_tlsConnection, data, length);
        if (count > 0)
            return count;
        int kind = openssl::SSL_get_error(m_tlsConnection, count);
        if (kind == SSL_ERROR_NONE || kind == SSL_ERROR_ZERO_RETURN)
            return 0;
        if (kind == SSL_ERROR_WANT_READ || kind == SSL_ERROR_WANT_WRITE)
            continue;
        openssl::ERR_clear_error();
        addError(errorTextFor(static_cast<unsigned long>(kind)));
        addError("Failed on SSL_write");
        return -1;
    }
}

} // namespace InternetMgmt
