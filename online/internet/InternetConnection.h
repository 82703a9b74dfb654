#pragma once

#include "core/smartpointers/CountedPtr.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct ssl_st;
struct ssl_ctx_st;

namespace IOMgmt {
class FileNamePtr;
}

namespace InternetMgmt {

class PostBody;
class RequestParameterList;
class SocketIO;

// The program's HTTP client: HTTP/1.0 over a stream socket, with TLS for
// https URLs, directly or through the proxy the proxy settings choose. One
// object serves one request (and its one retry) at a time, on the caller's
// thread. Failures come back as a false result, a status code and the
// texts recorded in the error list, never as exceptions (an unknown URL
// scheme aside, see get and post).
class InternetConnection {
public:
    InternetConnection();
    // Disconnects first, so a connection let go without disconnect leaves
    // no socket or TLS session behind.
    virtual ~InternetConnection();
    InternetConnection(const InternetConnection&) = delete;
    InternetConnection& operator=(const InternetConnection&) = delete;

    // The next body bytes of the current response: 0 at the end, -1 after
    // recording an error.
    virtual int read(char* buffer, int size);
    // Sends the bytes; the count sent, 0 when the TLS peer closed, -1 after
    // recording an error.
    virtual int write(const unsigned char* data, int length);
    // GETs the URL and writes the body to the file. The status out-value
    // always receives the status code.
    virtual bool getToFile(const IOMgmt::FileNamePtr& target, const std::string& url, std::int16_t* status);
    // Sends a GET and reads the response head; the body then comes from read.
    // A URL whose scheme is neither http nor https throws MavletException.
    virtual bool get(const std::string& url);
    virtual bool postToFile(const IOMgmt::FileNamePtr& response, RequestParameterList& parameters,
                            const std::string& url, std::int16_t* status);
    virtual bool post(RequestParameterList& parameters, const std::string& url);
    // The body writers: each answers the body's length, or -1 when it cannot
    // be built.
    virtual int writeMultipartBody(RequestParameterList& parameters, PostBody& body);
    virtual int writeUrlEncodedBody(RequestParameterList& parameters, PostBody& body);
    virtual int writeXmlBody(RequestParameterList& parameters, PostBody& body);
    virtual std::string getLineEnd();
    // Replaces head with the request line and the three fixed header lines.
    virtual void writeRequestHead(std::string& head, std::string method, bool wholeUrl);
    virtual void appendLine(std::string& head, const std::string& text);
    // Each of the send and receive time-outs is half of it.
    virtual void setTimeout(std::uint16_t seconds);
    // The moment by which the whole exchange must be over: from then on
    // every receive fails as timed out, however slowly the server keeps
    // sending (each receive still waits at most its time-out). None by
    // default. Kept for the next requests of this connection.
    void setDeadline(std::optional<std::chrono::steady_clock::time_point> deadline);
    // Kept for callers that set it; the server is checked whatever it says.
    virtual void setSkipServerVerification(bool skip);
    virtual bool isSecure();
    virtual std::string getHost();
    virtual std::string getPath();
    virtual std::uint16_t getPort();
    virtual std::int16_t getStatusCode();
    // 0 is the oldest text, -1 the latest; "" when there is no such text.
    virtual std::string getError(std::int16_t index);
    virtual std::map<std::string, std::string>& getResponseHeaders();
    virtual int getContentLength();

    // Ends the TLS session and closes the socket; always true.
    bool disconnect();

private:
    enum class Route { Undecided, ViaProxy, Direct };
    // How a request through a proxy tunnel ended: the proxy refused it (a
    // plain request may follow for http), or it went through the tunnel and
    // succeeded or failed there.
    enum class Tunnel { Refused, Done, Failed };

    void initSockets();
    void addError(const std::string& text);
    void clearLeftover();
    void parseUrl(const std::string& url);
    bool resolveProxy();
    bool connectServer();
    bool sendRequest(const std::string& head, int& sent);
    std::string connectHead();
    bool requestTunnel();
    Tunnel openTunnel();
    Tunnel openTunnelForPost(const PostBody& body, bool multipart);
    // Whether the tunnel's outcome ends the request, and with what result.
    bool tunnelEndsRequest(Tunnel outcome, bool& result);
    void writePostHead(std::string& head, bool multipart, std::int64_t length);
    int buildBody(RequestParameterList& parameters, PostBody& body, bool& multipart);
    bool sendPostData(const PostBody& body, int& sent);
    bool readResponseHead(float* version);
    bool copyBody(std::FILE* file);
    bool transferToFile(const IOMgmt::FileNamePtr& target, std::int16_t* status,
                        const std::function<bool()>& request);

    bool setupTls();
    bool startTls();
    void attachSocket();
    long verifyServerCertificate();
    void addTlsError();
    int readTls(char* buffer, int size);
    int writeTls(const unsigned char* data, int length);
    void freeTls();

    bool m_secure = false;
    bool m_skipServerVerification = false;
    std::uint16_t m_port = 80;
    std::string m_url;
    std::string m_host;
    std::string m_path;
    std::string m_userAgent = "Mavlet-OpenSSL-Client/1.1";
    std::uint16_t m_timeoutSeconds = 300;
    std::int16_t m_statusCode = 0;
    std::vector<std::string> m_errors;
    std::int32_t m_contentLength = 0;
    bool m_responseHasLength = false;
    std::unique_ptr<SocketIO> m_socket;
    ssl_ctx_st* m_tlsContext = nullptr;
    ssl_st* m_tlsConnection = nullptr;
    std::map<std::string, std::string> m_responseHeaders;
    std::int32_t m_proxyMode = 0;
    bool m_tunnelOpen = false;
    std::string m_proxyHost;
    std::int32_t m_proxyPort = 0;
    Route m_route = Route::Undecided;
    char m_buffer[4096];
    std::size_t m_leftoverStart = 0;
    std::size_t m_leftoverCount = 0;
};

SMARTPOINTERS_DECLARE_PTR(InternetConnectionPtr, InternetConnection);

InternetConnectionPtr createInternetConnection();

} // namespace InternetMgmt
