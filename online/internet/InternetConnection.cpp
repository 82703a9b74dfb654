/*
 * Speaks HTTP/1.0 over a single socket, in plain text or TLS, straight to the server or by way of
 * a proxy. A request begins by splitting the URL, which decides the route and the security, then
 * connects or opens a tunnel, sends the head and any body, and reads the response head. Body bytes
 * that arrived along with the head wait in the shared buffer, and reading hands them out before it
 * turns to the socket. The file transfers wrap the same GET and POST and copy the body to disk.
 * Failures collect as texts in an error list, while the status code tells how far the latest
 * request came.
 */
#include "online/internet/InternetConnection.h"

#include "online/internet/PostBody.h"
#include "online/internet/ProxySelection.h"
#include "online/internet/RequestParameterList.h"
#include "online/internet/ResponseHead.h"
#include "online/internet/SocketIO.h"
#include "online/internet/WebHelpers.h"

#include "datatier/io/FileName.h"
#include "platform/win32/kernel/CrtFiles.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <string_view>

namespace InternetMgmt {
namespace {

// Ends with an empty line because connectServer appends the socket's own error text to it.
constexpr const char kConnectFailure[] =
    "Mavlet is unable to connect to the server.\r\nPlease check that your computer is connected to the "
    "internet.\r\nIf the problem persists, verify your Proxy Settings from the Tools menu.\r\n\r\n";
constexpr const char kTunnelRefused[] =
    "Mavlet is unable to open a secure connection through the proxy server.\r\nIf the problem persists, "
    "verify your Proxy Settings from the Tools menu.\r\n";
constexpr const char kWriteFailure[] = "Error writing downloaded data to local file.";
constexpr const char kMultipartFailure[] = "Could not construct a multipart submission file.";
constexpr const char kBodyFailure[] = "Could not construct the submission.";
constexpr const char kMultipartType[] =
    "Content-Type: multipart/form-data; boundary=-------------------------7363605028627";
constexpr const char kUrlEncodedType[] = "Content-Type: application/x-www-form-urlencoded";
// In a multipart body each part opens with two dashes and the boundary named in the Content-Type
// line, and the closing line ends with two more. The three texts therefore have to change
// together.
constexpr const char kDelimiter[] = "---------------------------7363605028627";
constexpr const char kClosingDelimiter[] = "---------------------------7363605028627--";
constexpr std::size_t kPieceSize = 4096;

// Leading blanks skipped, then the digits up to the first other character;
// 0 when there are none.
std::int32_t leadingNumber(const std::string& text) {
    // For text that is empty or all blanks this is npos, which fails the loop's first test and
    // leaves 0. " 8080/x" gives 8080.
    std::size_t pos = text.find_first_not_of(" \t");
    std::int64_t value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        value = value * 10 + (text[pos] - '0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the text is;
        // "99999999999" gives INT32_MAX.
        if (value > INT32_MAX)
            return INT32_MAX;
    }
    return static_cast<std::int32_t>(value);
}

// A port written in a URL: only a whole decimal number counts.
bool readPort(const std::string& text, std::uint16_t& port) {
    // Five digits at most keep std::stoul from ever going out of range. "70000" passes here and
    // fails the next test. On failure the port keeps the value the caller gave it.
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    unsigned long value = std::stoul(text);
    if (value > 0xFFFF)
        return false;
    port = static_cast<std::uint16_t>(value);
    return true;
}

} // namespace

// The proxy mode is read once, so a changed setting takes effect with the next connection object.
// A failed socket start-up does not throw; it only leaves an error in the list.
InternetConnection::InternetConnection() {
    initSockets();
    m_proxyMode = getProxyMode();
}

InternetConnection::~InternetConnection() {
    disconnect();
}

void InternetConnection::initSockets() {
    m_socket = std::make_unique<SocketIO>();
    int result = startupWinsock();
    if (result != 0)
        addError("Unable to initialize sockets: " + SocketIO::getErrorText(result));
}

void InternetConnection::addError(const std::string& text) {
    m_errors.push_back(text);
}

void InternetConnection::clearLeftover() {
    m_leftoverStart = 0;
    m_leftoverCount = 0;
}

// Returns the number of bytes read. Leftover body bytes go first and are never mixed with fresh
// ones: with 100 left over and room for 4096, this call returns 100 and the next one goes to the
// socket. In plain text, 0 means that nothing came and -1 that the receive failed, with the reason
// in the error list.
int InternetConnection::read(char* buffer, int size) {
    if (size <= 0)
        return 0;
    if (m_leftoverCount > 0) {
        std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(size), m_leftoverCount);
        std::memcpy(buffer, m_buffer + m_leftoverStart, count);
        m_leftoverStart += count;
        m_leftoverCount -= count;
        if (m_leftoverCount == 0)
            clearLeftover();
        return static_cast<int>(count);
    }
    if (m_secure)
        return readTls(buffer, size);
    int count = 0;
    // The socket takes a 16-bit length, so a larger request is cut to 65535 bytes; the caller has
    // to go by the returned count.
    std::int16_t error = m_socket->receive(buffer, static_cast<std::uint16_t>(std::min(size, 0xFFFF)), count);
    if (error != 0) {
        addError(SocketIO::getErrorText(error));
        return -1;
    }
    return count;
}

int InternetConnection::write(const unsigned char* data, int length) {
    if (m_secure)
        return writeTls(data, length);
    // A send cut short by the time-out would lose the rest: go on until all
    // is sent or the socket fails.
    int total = 0;
    while (total < length) {
        int count = 0;
        // Cut to what a 16-bit length can hold: 100000 bytes go out as at most 65535 and then the
        // rest.
        std::uint16_t piece = static_cast<std::uint16_t>(std::min(length - total, 0xFFFF));
        std::int16_t error = m_socket->send(reinterpret_cast<const char*>(data) + total, piece, count);
        if (error != 0) {
            addError(SocketIO::getErrorText(error));
            return -1;
        }
        if (count == 0)
            break;
        total += count;
    }
    return total;
}

void InternetConnection::parseUrl(const std::string& url) {
    // Has to be stored before resolveProxy runs, since that asks for the proxy of m_url.
    m_url = url;
    if (isHttpsUrl(url)) {
        // By way of a proxy even an https request starts in plain text, because the CONNECT is
        // addressed to the proxy itself; requestTunnel turns the security on once the tunnel
        // stands.
        m_secure = !resolveProxy();
        m_port = 443;
    } else {
        m_secure = false;
        m_port = 80;
    }
    std::size_t scheme = url.find("://");
    std::string rest = scheme == std::string::npos ? std::string() : url.substr(scheme + 3);
    std::size_t pathStart;
    if (std::size_t colon = rest.find(':'); colon != std::string::npos) {
        m_host = rest.substr(0, colon);
        pathStart = rest.find('/', colon);
        std::string portText = rest.substr(colon + 1, pathStart == std::string::npos ? std::string::npos
                                                                                     : pathStart - colon - 1);
        // The scheme's default is already in m_port and stays there when the written port is not
        // valid.
        readPort(portText, m_port);
    } else {
        pathStart = rest.find('/');
        m_host = rest.substr(0, pathStart);
    }
    // A URL without a path asks for the root.
    m_path = pathStart == std::string::npos ? "/" : rest.substr(pathStart);
}

// Tells whether the current URL goes through a proxy, and as a side effect sets the proxy's host
// and port and the route. It works these out anew on every call, and post reads m_route on the
// strength of that. Mode 0 means no proxy.
bool InternetConnection::resolveProxy() {
    m_proxyHost.clear();
    m_proxyPort = 0;
    if (m_proxyMode == 0) {
        m_route = Route::Direct;
        return false;
    }
    bool useProxy = false;
    std::string port;
    getProxyForUrl(m_proxyMode, m_url, useProxy, m_proxyHost, port);
    if (!port.empty())
        m_proxyPort = leadingNumber(port);
    m_route = useProxy ? Route::ViaProxy : Route::Direct;
    return useProxy;
}

// Wipes what the previous response left behind and connects to the proxy or the server, whichever
// resolveProxy picks. The TLS set-up follows only if m_secure is already on, which parseUrl leaves
// off for a proxied URL.
bool InternetConnection::connectServer() {
    clearLeftover();
    m_responseHeaders.clear();
    m_statusCode = 0;
    m_responseHasLength = false;
    std::string target = m_host;
    std::uint16_t port = m_port;
    if (resolveProxy()) {
        target = m_proxyHost;
        port = static_cast<std::uint16_t>(m_proxyPort);
    }
    std::int16_t error = m_socket->connect(target, port);
    if (error != 0) {
        addError(kConnectFailure + SocketIO::getErrorText(error));
        m_statusCode = 0;
        return false;
    }
    // Applied again at each connect from the remembered value, so a time-out chosen before the
    // connection exists still holds.
    setTimeout(m_timeoutSeconds);
    // Stands as the status until a response head is read or a step fails; a failed connect leaves
    // 0 instead.
    m_statusCode = 201;
    return m_secure ? setupTls() : true;
}

// Starts TLS if needed and sends the head. The number of bytes sent comes back in the second
// argument.
bool InternetConnection::sendRequest(const std::string& head, int& sent) {
    if (m_secure && !startTls())
        return false;
    sent = write(reinterpret_cast<const unsigned char*>(head.data()), static_cast<int>(head.size()));
    if (sent > 0)
        return true;
    // This 400 is set here and not by a server. The false result that goes with it keeps get from
    // mistaking it for a reply that calls for a second attempt.
    m_statusCode = 400;
    addError(lastSocketErrorText());
    addError("Failure sending request");
    return false;
}

// Names the real server, not the proxy, as in "CONNECT host:443 HTTP/1.0", and closes the head
// with an empty line.
std::string InternetConnection::connectHead() {
    std::string head = "CONNECT " + m_host + ":" + std::to_string(m_port) + " HTTP/1.0" + getLineEnd();
    appendLine(head, "Host: " + m_host);
    appendLine(head, "User-Agent: " + m_userAgent);
    return head + getLineEnd();
}

// Asks the proxy for a tunnel to the server and accepts only status 200. The CONNECT travels in
// plain text; what follows it is secured or not according to the URL.
bool InternetConnection::requestTunnel() {
    connectServer(); // a failed connect shows at the send
    m_tunnelOpen = true;
    int sent = 0;
    bool accepted = sendRequest(connectHead(), sent) && readResponseHead(nullptr) && m_statusCode == 200;
    if (!accepted) {
        // Must be taken back, because writeRequestHead puts the whole URL in the request line only
        // while no tunnel is open, and an http request may still go out that way.
        m_tunnelOpen = false;
        // Only an https request ends here; an http one can still be sent through the proxy without
        // a tunnel, so no error is added for it.
        if (isHttpsUrl(m_url))
            addError(kTunnelRefused);
        return false;
    }
    // Bytes that came after the proxy's answer are dropped, so that the next read starts with what
    // the server sends.
    clearLeftover();
    // Through the tunnel an https request speaks TLS with the server; an
    // http one goes on in plain text.
    m_secure = isHttpsUrl(m_url);
    if (m_secure)
        setupTls();
    return true;
}

// Sends a GET through a new tunnel. Refused covers every failure up to sending the request, and
// Failed means that the request went out but no complete response head came back.
// tunnelEndsRequest lets only the first kind be tried again without a tunnel.
InternetConnection::Tunnel InternetConnection::openTunnel() {
    if (!requestTunnel())
        return Tunnel::Refused;
    std::string head;
    writeRequestHead(head, "GET", false);
    head += getLineEnd();
    int sent = 0;
    if (!sendRequest(head, sent)) {
        m_tunnelOpen = false;
        return Tunnel::Refused;
    }
    return readResponseHead(nullptr) ? Tunnel::Done : Tunnel::Failed;
}

// The POST counterpart of openTunnel. The head is written afresh because the one made in post
// dates from before the tunnel and names the whole URL.
InternetConnection::Tunnel InternetConnection::openTunnelForPost(const PostBody& body, bool multipart) {
    if (!requestTunnel())
        return Tunnel::Refused;
    std::string head;
    writePostHead(head, multipart, body.length());
    int sent = 0;
    if (!sendRequest(head, sent) || !sendPostData(body, sent)) {
        m_tunnelOpen = false;
        return Tunnel::Refused;
    }
    return readResponseHead(nullptr) ? Tunnel::Done : Tunnel::Failed;
}

// True means that the request is finished and the result holds its outcome; false means that the
// caller should go on without the tunnel. A refused https request is finished with a false result.
bool InternetConnection::tunnelEndsRequest(Tunnel outcome, bool& result) {
    result = outcome == Tunnel::Done;
    if (outcome != Tunnel::Refused)
        return true;
    disconnect();
    // A refused tunnel leaves an http request to go to the proxy in plain
    // text; an https request never goes out unencrypted.
    return isHttpsUrl(m_url);
}

void InternetConnection::writePostHead(std::string& head, bool multipart, std::int64_t length) {
    writeRequestHead(head, "POST", false);
    appendLine(head, multipart ? kMultipartType : kUrlEncodedType);
    appendLine(head, "Content-Length: " + std::to_string(length));
    head += getLineEnd();
}

// True says that a response head was read, not that the server agreed: a 404 also returns true,
// and the caller has to look at the status code.
bool InternetConnection::get(const std::string& url) {
    parseUrl(url);
    // When a tunnel for an http URL is refused, control falls through to the loop, where
    // connectServer reaches the same proxy and the request line carries the whole URL.
    if (bool result = false; resolveProxy() && tunnelEndsRequest(openTunnel(), result))
        return result;
    bool wholeUrl = false;
    // Two rounds at most: a 400 in the first leads to one more with the whole URL, and the second
    // answer stands whatever it is.
    for (int attempt = 0;; ++attempt) {
        if (!connectServer())
            return false;
        std::string head;
        writeRequestHead(head, "GET", wholeUrl);
        head += getLineEnd();
        int sent = 0;
        if (!sendRequest(head, sent) || !readResponseHead(nullptr))
            return false;
        // Some servers want the whole URL in the request line: ask once more.
        if (m_statusCode != 400 || attempt == 1)
            return true;
        // The second attempt needs a new connection, and what is left of the first reply must not
        // be read as part of the next.
        disconnect();
        clearLeftover();
        wholeUrl = true;
    }
}

// A file among the parameters makes the body multipart; otherwise a first parameter named "xml"
// makes it an XML body, and everything else is URL-encoded. Returns the length, or -1 when the
// body cannot be built.
int InternetConnection::buildBody(RequestParameterList& parameters, PostBody& body, bool& multipart) {
    multipart = parameters.hasFile();
    if (multipart)
        return writeMultipartBody(parameters, body);
    if (parameters.getCount() > 0 && parameters.getParameter(0).getName() == "xml")
        return writeXmlBody(parameters, body);
    return writeUrlEncodedBody(parameters, body);
}

// Without a proxy the connection is made before the body is built; with one, the body comes first
// and the tunnel after it. As with get, true means only that a response head was read.
bool InternetConnection::post(RequestParameterList& parameters, const std::string& url) {
    parseUrl(url);
    if (!resolveProxy() && !connectServer())
        return false;
    std::string head;
    // Used for a direct request and for an http one whose tunnel was refused. On the proxy route
    // no tunnel is open yet, so the line names the whole URL, which the proxy needs.
    writeRequestHead(head, "POST", false);
    PostBody body;
    bool multipart = false;
    int length = buildBody(parameters, body, multipart);
    // Caught before anything is sent, so a body that could not be built never reaches the server
    // in part.
    if (length < 0) {
        m_statusCode = 400;
        addError(multipart ? kMultipartFailure : kBodyFailure);
        return false;
    }
    appendLine(head, multipart ? kMultipartType : kUrlEncodedType);
    appendLine(head, "Content-Length: " + std::to_string(length));
    head += getLineEnd();

    if (m_route == Route::ViaProxy) {
        if (bool result = false; tunnelEndsRequest(openTunnelForPost(body, multipart), result))
            return result;
        // tunnelEndsRequest closed the connection of the refused tunnel, so the proxy has to be
        // reached again.
        if (!connectServer())
            return false;
    }
    int sent = 0;
    return sendRequest(head, sent) && sendPostData(body, sent) && readResponseHead(nullptr);
}

bool InternetConnection::copyBody(std::FILE* file) {
    char piece[kPieceSize];
    std::int64_t received = 0;
    int count = 0;
    while ((count = read(piece, sizeof piece)) > 0) {
        // A short write leaves the loop with count still positive, which is how the test below
        // tells a full disk from the end of the body.
        if (std::fwrite(piece, 1, static_cast<std::size_t>(count), file) != static_cast<std::size_t>(count))
            break;
        received += count;
    }
    // A body shorter than the length this response announced is not a whole
    // download, whichever way the reading ended; without a length only a
    // failed read cuts it short.
    bool whole = false;
    // With 1000 bytes announced, 900 received is a failure, and 1000 received is whole even if the
    // last read failed. Without a length, the body is whole when the reading ended with 0 and not
    // with -1.
    if (count <= 0)
        whole = m_responseHasLength ? received == m_contentLength : count == 0;
    // Flushing brings out write errors that the large file buffer would otherwise hide until the
    // file is closed.
    if (!whole || std::fflush(file) != 0) {
        addError(kWriteFailure);
        m_statusCode = 0;
        return false;
    }
    return true;
}

// Runs a request and copies its body into the target file. The file is opened first, so a target
// that cannot be written sends no request, and an existing file is emptied even if the request
// then fails. A failed transfer can leave part of the body behind.
bool InternetConnection::transferToFile(const IOMgmt::FileNamePtr& target, std::int16_t* status,
                                        const std::function<bool()>& request) {
    m_statusCode = 0;
    // The file writes in large blocks while the body arrives in small pieces.
    std::vector<char> fileBuffer(1 << 16);
    // Declared after the buffer so that it is destroyed before it; the stream uses that memory
    // until it is closed.
    crt::File file(crt::fopen(target->getDisplayName(-1).c_str(), "wb"));
    if (!file) {
        if (status != nullptr)
            *status = 0;
        return false;
    }
    // Has to come before the first read or write on the stream, as setvbuf requires.
    std::setvbuf(file.get(), fileBuffer.data(), _IOFBF, fileBuffer.size());
    bool result = false;
    try {
        result = request() && copyBody(file.get());
    } catch (const std::exception&) {
        // An exception becomes a plain failure, so the file is still closed and the status still
        // handed back below.
        result = false;
    }
    // Closing writes the last block, so it can fail after everything else went well. An error is
    // added only in that case, which keeps an earlier reason as the latest one. The release stops
    // the file from being closed a second time.
    if (std::fclose(file.release()) != 0 && result) {
        addError(kWriteFailure);
        m_statusCode = 0;
        result = false;
    }
    if (status != nullptr)
        *status = m_statusCode;
    return result;
}

bool InternetConnection::getToFile(const IOMgmt::FileNamePtr& target, const std::string& url,
                                   std::int16_t* status) {
    // The body of an error page lands in the file too, since get succeeds with any status; the
    // caller needs the status to know what was stored.
    return transferToFile(target, status, [&] { return get(url); });
}

bool InternetConnection::postToFile(const IOMgmt::FileNamePtr& response, RequestParameterList& parameters,
                                    const std::string& url, std::int16_t* status) {
    return transferToFile(response, status, [&] { return post(parameters, url); });
}

// Writes each parameter as a part: delimiter line, headers, an empty line and the content. For a
// file parameter the value serves both as the file name sent and as the path read. Returns -1 if a
// file cannot be added or the length does not fit an int.
int InternetConnection::writeMultipartBody(RequestParameterList& parameters, PostBody& body) {
    body.clear();
    const std::string lineEnd = getLineEnd();
    for (int i = 0; i < parameters.getCount(); ++i) {
        const RequestParameter& parameter = parameters.getParameter(i);
        body.appendText(std::string(kDelimiter) + lineEnd + "Content-Disposition: form-data; name=\"" +
                        parameter.getName());
        if (!parameter.isFile()) {
            body.appendText("\"" + lineEnd + lineEnd + parameter.getValue() + lineEnd);
            continue;
        }
        body.appendText("\"; filename=\"" + parameter.getValue() + "\"" + lineEnd +
                        "Content-Type: application/octet-stream" + lineEnd + lineEnd);
        // A part whose file cannot be read would send a short, wrong body.
        if (!body.appendFile(parameter.getValue()))
            return -1;
        body.appendText(lineEnd);
    }
    body.appendText(std::string(kClosingDelimiter) + lineEnd);
    return body.length() > INT_MAX ? -1 : static_cast<int>(body.length());
}

int InternetConnection::writeUrlEncodedBody(RequestParameterList& parameters, PostBody& body) {
    body.clear();
    // This form has no place for a file's content, so such parameters are turned down instead of
    // sending only the name.
    if (parameters.hasFile())
        return -1;
    for (int i = 0; i < parameters.getCount(); ++i) {
        const RequestParameter& parameter = parameters.getParameter(i);
        // Joins the pairs with "&" in front of all but the first: a with 1 and b with 2 give
        // "a=1&b=2". Names and values are encoded separately, so the "=" and "&" written here
        // remain the separators.
        body.appendText((i == 0 ? "" : "&") + urlEncode(parameter.getName()) + "=" +
                        urlEncode(parameter.getValue()));
    }
    return body.length() > INT_MAX ? -1 : static_cast<int>(body.length());
}

// Sends only the first parameter named "xml", unencoded after the fixed opening; the other
// parameters are left out.
int InternetConnection::writeXmlBody(RequestParameterList& parameters, PostBody& body) {
    body.clear();
    body.appendText("xml=\n");
    for (int i = 0; i < parameters.getCount(); ++i) {
        if (parameters.getParameter(i).getName() == "xml") {
            body.appendText(parameters.getParameter(i).getValue());
            break;
        }
    }
    return body.length() > INT_MAX ? -1 : static_cast<int>(body.length());
}

// Sends the body in pieces and stops at the first that fails. The flag separates a socket failure
// from the body failing to supply its own bytes, because send returns false for both.
bool InternetConnection::sendPostData(const PostBody& body, int& sent) {
    bool sendFailed = false;
    bool done = body.send(kPieceSize, [&](const char* piece, int length) {
        sent = write(reinterpret_cast<const unsigned char*>(piece), length);
        sendFailed = sent <= 0;
        return !sendFailed;
    });
    if (done)
        return true;
    m_statusCode = 400;
    if (sendFailed) {
        addError(lastSocketErrorText());
        addError("Failure sending POST data");
    } else {
        addError("Failure opening local file to store post results.");
    }
    return false;
}

std::string InternetConnection::getLineEnd() {
    return "\r\n";
}

// Starts the head over and leaves it open: the callers add their own lines and then the empty line
// that ends it.
void InternetConnection::writeRequestHead(std::string& head, std::string method, bool wholeUrl) {
    head.clear();
    bool namesUrl = wholeUrl || (resolveProxy() && !m_tunnelOpen);
    appendLine(head, method + " " + (namesUrl ? m_url : m_path) + " HTTP/1.0");
    appendLine(head, "Accept-Language: en-us");
    appendLine(head, "Accept-Charset: iso-8859-1,*,utf-8");
    appendLine(head, "User-Agent: " + m_userAgent);
}

void InternetConnection::appendLine(std::string& head, const std::string& text) {
    head += text + getLineEnd();
}

bool InternetConnection::readResponseHead(float* version) {
    m_responseHeaders.clear();
    // Needed before receiving, since read would otherwise serve old leftovers out of the same
    // buffer that is being filled.
    clearLeftover();
    ReceivedHead received = receiveResponseHead(
        m_buffer, sizeof m_buffer, [this](char* buffer, int size) { return read(buffer, size); });
    if (!received.complete) {
        // Nothing, half a head or a head too long: no status was read. A
        // failed read has already said why.
        m_statusCode = 0;
        // Skipped only when the very first read failed, as read has then added the socket's
        // reason. An empty answer or one that broke off halfway gets the general text.
        if (received.lastRead >= 0 || received.received > 0)
            addError(unrecognizedResponseText(m_proxyMode != 0));
        return false;
    }
    // The parser writes the headers, status, length and errors straight into the members through
    // this state.
    ResponseHeadState state{m_responseHeaders, m_statusCode, m_contentLength, m_errors, m_proxyMode != 0};
    bool parsed = parseResponseHead(std::string_view(m_buffer, received.headLength), state);
    // Kept apart from the length itself, so that copyBody can tell an announced length of 0 from
    // none at all.
    m_responseHasLength = state.sawContentLength;
    if (version != nullptr)
        *version = state.version;
    // What came after the head is the body's start, unless the head was not HTTP.
    if (parsed) {
        // With 500 bytes received and the body starting at 300, the next read returns the 200
        // bytes from there.
        m_leftoverStart = received.bodyStart;
        m_leftoverCount = received.received - received.bodyStart;
    }
    // Says only that a complete head arrived, even when the parser did not accept it.
    return true;
}

void InternetConnection::setDeadline(std::optional<std::chrono::steady_clock::time_point> deadline) {
    m_socket->setDeadline(deadline);
}

void InternetConnection::setTimeout(std::uint16_t seconds) {
    // Remembered as well as set, because connectServer applies it again after each connect.
    m_timeoutSeconds = seconds;
    m_socket->setTimeout(seconds);
}

void InternetConnection::setSkipServerVerification(bool skip) {
    m_skipServerVerification = skip;
}

bool InternetConnection::isSecure() {
    // For an https URL behind a proxy this is false until the tunnel is open.
    return m_secure;
}

std::string InternetConnection::getHost() {
    return m_host;
}

std::string InternetConnection::getPath() {
    return m_path;
}

std::uint16_t InternetConnection::getPort() {
    return m_port;
}

std::int16_t InternetConnection::getStatusCode() {
    return m_statusCode;
}

// -1 asks for the latest error and 0 upwards for the errors in the order they were added. An index
// out of range, or an empty list, gives empty text.
std::string InternetConnection::getError(std::int16_t index) {
    if (m_errors.empty())
        return "";
    if (index == -1)
        return m_errors.back();
    if (index < 0 || static_cast<std::size_t>(index) >= m_errors.size())
        return "";
    return m_errors[static_cast<std::size_t>(index)];
}

std::map<std::string, std::string>& InternetConnection::getResponseHeaders() {
    // Refers to the live map, which the next connect or response head clears; a caller that needs
    // the headers for longer has to copy them.
    return m_responseHeaders;
}

int InternetConnection::getContentLength() {
    return m_contentLength;
}

InternetConnectionPtr createInternetConnection() {
    return InternetConnectionPtr(new InternetConnection());
}

} // namespace InternetMgmt
