/*
 * Decides whether a request goes through a proxy, and through which host and port. getProxyMode
 * turns the configured text into a mode number; getProxyForUrl takes that mode with the URL and
 * gets the host and port from the registry, the configuration or the PAC library. The functions
 * keep no state of their own between calls, so the registry and the library are asked anew each
 * time. A missing setting or a library that does not answer ends as "no proxy" and is not reported
 * as an error.
 */
#include "online/internet/ProxySelection.h"

#include "online/internet/WebHelpers.h"

#include "datatier/config/MavletConfiguration.h"
#include "platform/win32/advapi/Registry.h"
#include "platform/win32/kernel/DynamicLibrary.h"

#include <cstring>

namespace InternetMgmt {
namespace {

constexpr const char kInternetSettings[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
constexpr const char kPacLibrary[] = "ZURorOvero.dll";
constexpr const char kPacEntryPoint[] = "getProxyPAC";
constexpr int kPacBufferSize = 2048;
constexpr std::uint32_t kProxyServerBufferSize = 1024;

using PacEntryPoint = unsigned char (*)(char* url, char* out, int size);

} // namespace

// The comparisons are case-sensitive, so "System" gives none, while a setting that is not stored
// counts as "system". Modes 1 and 3 are returned after a check that they can work at this moment.
std::int32_t getProxyMode() {
    std::string setting = DataMgmt::MavletConfiguration::getInstance().getStringProperty(
        DataMgmt::MavletConfiguration::UI_PROP_WHICH_PROXY, "system");
    if (setting == "system")
        return isSystemProxyEnabled() ? kProxySystem : kProxyNone;
    if (setting == "mavlet")
        return kProxyMavlet;
    if (setting == "pac")
        return isPacHelperAvailable() ? kProxyPac : kProxyNone;
    return kProxyNone;
}

void getProxyForUrl(std::int32_t mode, const std::string& url, bool& useProxy, std::string& host,
                    std::string& port) {
    useProxy = false;
    host.clear();
    port.clear();
    if (mode == kProxySystem || mode == kProxyMavlet) {
        useProxy = true;
        std::string httpHost, httpPort, httpsHost, httpsPort;
        if (mode == kProxySystem)
            getSystemProxy(httpHost, httpPort, httpsHost, httpsPort);
        else
            DataMgmt::MavletConfiguration::getInstance().getMavletProxies(httpHost, httpPort, httpsHost,
                                                                          httpsPort);
        if (isHttpsUrl(url)) {
            host = httpsHost;
            port = httpsPort;
        } else {
            host = httpHost;
            port = httpPort;
        }
        // The host can be empty although the mode asks for a proxy: the system's switch may have
        // been turned off since the mode was read, or the list names a proxy for the other scheme
        // alone. The request then goes direct.
        if (host.empty())
            useProxy = false;
    } else if (mode == kProxyPac) {
        // The probe calls the library with an empty URL, so a lookup in this mode normally enters
        // the library twice.
        if (isPacHelperAvailable())
            useProxy = getPacProxy(url, host, port);
    }
}

// On entry size is the buffer's capacity, on return the byte count the registry reported. It stays
// unchanged when the key cannot be opened, so check the result before using it.
long readInternetSetting(const char* name, unsigned char* buffer, std::uint32_t& size) {
    HKEY key = nullptr;
    LONG result = RegOpenKeyExA(HKEY_CURRENT_USER, kInternetSettings, 0, KEY_READ, &key);
    if (result != 0)
        return result;
    DWORD type = 0;
    DWORD length = size;
    result = RegQueryValueExA(key, name, nullptr, &type, buffer, &length);
    size = length;
    RegCloseKey(key);
    return result;
}

bool isSystemProxyEnabled() {
    DWORD enabled = 0;
    std::uint32_t size = sizeof enabled;
    if (readInternetSetting("ProxyEnable", reinterpret_cast<unsigned char*>(&enabled), size) != 0)
        return false;
    // A stored value shorter than a DWORD would fill just part of enabled, so it counts as off.
    return size == sizeof enabled && enabled != 0;
}

void getSystemProxy(std::string& httpHost, std::string& httpPort, std::string& httpsHost,
                    std::string& httpsPort) {
    if (!isSystemProxyEnabled())
        return;
    unsigned char buffer[kProxyServerBufferSize] = {};
    std::uint32_t size = kProxyServerBufferSize;
    std::string text;
    // A registry string may be stored without its terminating zero, hence strnlen bounded by size.
    // When the read fails, for instance because the value exceeds 1024 bytes, text stays empty and
    // the split clears all four strings.
    if (readInternetSetting("ProxyServer", buffer, size) == 0)
        text.assign(reinterpret_cast<const char*>(buffer),
                    strnlen(reinterpret_cast<const char*>(buffer), size));
    splitProxyList(text, httpHost, httpPort, httpsHost, httpsPort);
}

void splitProxyList(const std::string& text, std::string& httpHost, std::string& httpPort,
                    std::string& httpsHost, std::string& httpsPort) {
    httpHost.clear();
    httpPort.clear();
    httpsHost.clear();
    httpsPort.clear();
    if (text.find('=') == std::string::npos) {
        splitHostPort(text, httpHost, httpPort);
        httpsHost = httpHost;
        httpsPort = httpPort;
        return;
    }
    std::size_t http = text.find("http=");
    std::size_t https = text.find("https=");
    if (http != std::string::npos) {
        // In "http=a:80;https=b:443" start is 5 and "https=" is found at 10, so end is 9 and the
        // piece is "a:80". The search for "http=" cannot hit "https=", where an "s" follows the
        // "p".
        std::size_t start = http + 5;
        // Up to the separator before "https=", or to the end.
        std::size_t end = https != std::string::npos && https > start ? https - 1 : text.size();
        splitHostPort(text.substr(start, end - start), httpHost, httpPort);
    }
    if (https != std::string::npos)
        splitHostPort(text.substr(https + 6), httpsHost, httpsPort);
}

void splitHostPort(const std::string& text, std::string& host, std::string& port) {
    std::size_t colon = text.find(':');
    if (colon == std::string::npos) {
        host = text;
        return;
    }
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
}

bool getProxyFromPac(const std::string& url, std::string& answer) {
    answer.clear();
    // The library's buffers hold 2048 bytes: a longer URL gets no proxy.
    if (url.size() >= static_cast<std::size_t>(kPacBufferSize))
        return false;
    char urlBuffer[kPacBufferSize] = {};
    std::memcpy(urlBuffer, url.c_str(), url.size() + 1);
    char out[kPacBufferSize] = {};

    // GetModuleHandleA takes no reference on a library that is already loaded, while LoadLibraryA
    // does. loadedHere records which of the two happened.
    HMODULE library = GetModuleHandleA(kPacLibrary);
    bool loadedHere = false;
    if (library == nullptr) {
        library = LoadLibraryA(kPacLibrary);
        loadedHere = library != nullptr;
    }
    if (library == nullptr)
        return false;
    auto entry =
        reinterpret_cast<PacEntryPoint>(reinterpret_cast<void*>(GetProcAddress(library, kPacEntryPoint)));
    bool result = false;
    if (entry != nullptr) {
        result = entry(urlBuffer, out, kPacBufferSize) != 0;
        // Keeps the copy below inside the buffer even if the library filled all 2048 bytes.
        out[kPacBufferSize - 1] = '\0';
        answer = out;
    }
    // Only a reference taken here is given back.
    if (loadedHere)
        FreeLibrary(library);
    return entry != nullptr && result;
}

bool getPacProxy(const std::string& url, std::string& host, std::string& port) {
    host.clear();
    port.clear();
    std::string answer;
    if (!getProxyFromPac(url, answer))
        return false;
    // A usable answer has the form "host:port" or "host". One that holds "://", or none at all,
    // means a direct connection.
    if (answer.find("://") != std::string::npos || answer.empty())
        return false;
    std::size_t colon = answer.find(':');
    if (colon == std::string::npos) {
        host = answer;
    } else {
        host = answer.substr(0, colon);
        port = answer.substr(colon + 1);
    }
    return true;
}

bool isPacHelperAvailable() {
    std::string answer;
    return getProxyFromPac("", answer);
}

} // namespace InternetMgmt
