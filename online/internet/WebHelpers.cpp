/*
 * Gathers helpers around web access: opening an address in the user's browser, testing whether the
 * internet can be reached, encoding form text and computing MD5 digests in Base64. For the
 * browser, browserAddress first reduces the text to an accepted address or to nothing, then the
 * shell is tried, and last the command registered for .htm files. The reachability test asks
 * Windows for the kind of connection and opens a socket just where that kind leaves the answer
 * open, by way of the proxy selection if needed.
 */
#include "online/internet/WebHelpers.h"

#include "online/internet/ProxySelection.h"
#include "online/internet/SocketIO.h"

#include "datatier/base/MavletException.h"
#include "datatier/base/StringUtils.h"
#include "datatier/io/FileName.h"
#include "platform/openssl/OpenSsl.h"
#include "platform/win32/advapi/Registry.h"
#include "platform/win32/inet/WinInet.h"
#include "platform/win32/kernel/Files.h"
#include "platform/win32/kernel/Handles.h"
#include "platform/win32/kernel/Processes.h"
#include "platform/win32/kernel/Program.h"
#include "platform/win32/shell/Shell.h"
#include "platform/win32/sock/NetworkControl.h"
#include "platform/win32/user/UserTypes.h"

#include <cctype>
#include <cstring>
#include <vector>

namespace InternetMgmt {
namespace {

// The product's public web site, which the reachability test connects to.
constexpr const char kPublicWebSiteUrl[] = "http://www.mavlet.com/";
constexpr const char kPublicWebSiteHost[] = "www.mavlet.com";
constexpr std::uint16_t kHttpPort = 80;
constexpr std::size_t kClassesRootValueSize = 260;

enum class ConnectionKind { Unknown, Modem, Lan, Proxy, Busy, Other };

// The tests run in rising priority, since a later match replaces an earlier one: a LAN connection
// that uses a proxy is reported as Proxy, and a busy modem as Busy whatever else is set.
ConnectionKind connectionKind() {
    DWORD flags = 0;
    if (!InternetGetConnectedState(&flags, 0) || flags == 0)
        return ConnectionKind::Unknown;
    ConnectionKind kind = ConnectionKind::Other;
    if (flags & INTERNET_CONNECTION_MODEM)
        kind = ConnectionKind::Modem;
    if (flags & INTERNET_CONNECTION_LAN)
        kind = ConnectionKind::Lan;
    if (flags & INTERNET_CONNECTION_PROXY)
        kind = ConnectionKind::Proxy;
    if (flags & INTERNET_CONNECTION_MODEM_BUSY)
        kind = ConnectionKind::Busy;
    return kind;
}

// Reads "8080" as 8080. "70000" passes 0xFFFF at its last digit and gives 0, as does a text
// without leading digits. Testing after each digit also keeps value from overflowing.
std::uint16_t portNumber(const std::string& text) {
    std::uint32_t value = 0;
    for (std::size_t pos = text.find_first_not_of(" \t");
         pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])); ++pos) {
        value = value * 10 + static_cast<std::uint32_t>(text[pos] - '0');
        if (value > 0xFFFF)
            return 0;
    }
    return static_cast<std::uint16_t>(value);
}

bool isLetterOrDigit(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool startsWithNoCase(const std::string& text, const char* prefix) {
    std::size_t length = std::strlen(prefix);
    return text.size() >= length && Utils::MVStringUtils::strnicmp(text, prefix, length) == 0;
}

// Accepts a full path such as "C:\a.htm" that names an existing file; relative paths, network
// paths and directories are refused.
bool isLocalDocument(const std::string& path) {
    bool drive = path.size() > 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
                 (path[2] == '\\' || path[2] == '/');
    if (!drive)
        return false;
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

} // namespace

std::string browserAddress(const std::string& url) {
    if (url.empty() || url[0] == '-')
        return "";
    for (char c : url) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '"')
            return "";
    }
    std::string address = startsWithNoCase(url, "www.") ? "http://" + url : url;
    for (const char* scheme : {"http://", "https://"}) {
        if (startsWithNoCase(address, scheme)) {
            std::string rest = address.substr(std::strlen(scheme));
            bool hasHost = !rest.empty() && rest.find_first_of("/?#") != 0;
            bool plain = address.find_first_of(" \t") == std::string::npos;
            return hasHost && plain ? address : "";
        }
    }
    // Blanks are allowed in a local path, unlike in a web address.
    return isLocalDocument(url) ? url : "";
}

bool openUrlInBrowser(const std::string& url) {
    const std::string address = browserAddress(url);
    if (address.empty())
        return false;
    const auto opened = reinterpret_cast<INT_PTR>(
        ShellExecuteA(nullptr, "open", address.c_str(), nullptr, nullptr, SW_RESTORE));
    // ShellExecuteA reports success by a value above 32; it is not a real handle. WinExec below
    // counts from 32 on, hence its different limit.
    if (opened > 32)
        return true;
    std::string command;
    if (!readBrowserCommand(command))
        return false;
    return WinExec(browserCommandLine(command, address).c_str(), SW_RESTORE) > 31;
}

bool readClassesRootValue(const std::string& keyName, std::string& value) {
    value.clear();
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, keyName.c_str(), 0, KEY_QUERY_VALUE, &key) != 0)
        return false;
    char buffer[kClassesRootValueSize] = {};
    DWORD size = sizeof buffer;
    // The null value name reads the key's default value. One that does not fit the 260 bytes makes
    // the query fail, so a command is never used cut short.
    LONG result = RegQueryValueExA(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (result != 0)
        return false;
    value.assign(buffer, strnlen(buffer, sizeof buffer));
    return true;
}

bool readBrowserCommand(std::string& command) {
    std::string className;
    // Two steps: the default value of ".htm" names a class, and that class's open command is the
    // browser's. If the first step fails, command is left as passed.
    return readClassesRootValue(".htm", className) &&
           readClassesRootValue(className + "\\shell\\open\\command", command);
}

// Puts the address where the command has its placeholder. With a quoted "%1" the template's quotes
// are dropped, since quoteArgument does the quoting, and so is what follows them. With a bare %1
// the rest stays: "b.exe %1 -x" keeps its "-x". Without a placeholder the address goes at the end.
std::string browserCommandLine(const std::string& command, const std::string& address) {
    std::string argument = win32::quoteArgument(address);
    if (std::size_t quoted = command.find("\"%1\""); quoted != std::string::npos)
        return command.substr(0, quoted) + " " + argument;
    if (std::size_t bare = command.find("%1"); bare != std::string::npos)
        return command.substr(0, bare) + argument + command.substr(bare + 2);
    return command + " " + argument;
}

bool isHttpsUrl(const std::string& url) {
    // Without "://" find gives npos and the whole text is taken as the scheme, which normally ends
    // in the exception.
    std::string scheme = url.substr(0, url.find("://"));
    Utils::MVStringUtils::toUpperCase(scheme);
    if (scheme == "HTTPS")
        return true;
    if (scheme == "HTTP")
        return false;
    throw Exceptions::MavletException("bad URL, we only do HTTP and HTTPS");
}

void prepareInternetCheck() {
    const ConnectionKind kind = connectionKind();
    // For these two kinds isInternetAvailable connects to the site by its name, so the lookup can
    // be started early. Modem, Other and Busy are answered without connecting.
    if (kind == ConnectionKind::Unknown || kind == ConnectionKind::Lan)
        win32::network::lookUpAhead(kPublicWebSiteHost);
}

bool isInternetAvailable() {
    ConnectionKind kind = connectionKind();
    // These kinds count as available without a test. Unknown goes on to the connection attempt,
    // although Windows reported no connection.
    if (kind == ConnectionKind::Modem || kind == ConnectionKind::Other)
        return true;
    if (kind == ConnectionKind::Busy)
        return false;
    std::string host = kPublicWebSiteHost;
    std::uint16_t port = kHttpPort;
    if (kind == ConnectionKind::Proxy) {
        bool useProxy = false;
        std::string proxyHost, proxyPort;
        getProxyForUrl(getProxyMode(), kPublicWebSiteUrl, useProxy, proxyHost, proxyPort);
        if (useProxy) {
            host = proxyHost;
            port = portNumber(proxyPort);
        }
    }
    if (startupWinsock() != 0)
        return false;
    SocketIO socket;
    // Success means that a connection to the site, or to the proxy, was accepted; no request is
    // sent. The socket must be closed explicitly because its destructor does not do it.
    bool connected = socket.connect(host, port) == 0;
    socket.close();
    return connected;
}

// Encodes for form data, so blanks become "+" and "a b&c" gives "a+b%26c". Bytes outside ASCII are
// escaped one by one, and so is punctuation such as "." and "-".
std::string urlEncode(const std::string& text) {
    std::string encoded;
    encoded.reserve(text.size());
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (isLetterOrDigit(byte)) {
            encoded += c;
        } else if (byte == ' ' || byte == '\t' || byte == '\v' || byte == '\f') {
            encoded += '+';
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

// The 16 digest bytes become 24 Base64 characters and a terminating zero, which fit the 32 bytes.
// On failure output stays an empty string.
void md5Base64(char output[32], const unsigned char* data, std::size_t length) {
    std::memset(output, 0, 32);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    if (openssl::EVP_Digest(data, length, digest, &digestLength, openssl::EVP_md5(), nullptr) != 1 ||
        digestLength != 16)
        return;
    openssl::EVP_EncodeBlock(reinterpret_cast<unsigned char*>(output), digest,
                             static_cast<int>(digestLength));
}

void md5Base64OfString(const std::string& text, char output[32]) {
    md5Base64(output, reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

void md5Base64OfFile(const IOMgmt::FileNamePtr& file, char output[32]) {
    // Done first so that every early return leaves an empty string.
    std::memset(output, 0, 32);
    if (file.isNull() || !file->fileExist())
        return;
    // Sharing for reading alone makes the open fail while another program has the file open for
    // writing.
    HANDLE handle = CreateFileA(file->getDisplayName(-1).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return;
    DWORD size = GetFileSize(handle, nullptr);
    std::vector<unsigned char> bytes(size == INVALID_FILE_SIZE ? 0 : size);
    DWORD read = 0;
    // An empty file needs no read and gets the digest of no bytes. Otherwise a short read counts
    // as a failure.
    bool whole = size != INVALID_FILE_SIZE &&
                 (size == 0 || (ReadFile(handle, bytes.data(), size, &read, nullptr) && read == size));
    CloseHandle(handle);
    // A file that cannot be read has no digest, rather than that of no bytes.
    if (whole)
        md5Base64(output, bytes.data(), bytes.size());
}

} // namespace InternetMgmt
