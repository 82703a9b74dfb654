#pragma once

#include <cstdint>
#include <string>

namespace InternetMgmt {

// Proxy modes, from the configuration's setting ("none", "system",
// "mavlet", "pac"; any other text is none).
constexpr std::int32_t kProxyNone = 0;
constexpr std::int32_t kProxySystem = 1; // falls back to none when the system's switch is off
constexpr std::int32_t kProxyMavlet = 2;
constexpr std::int32_t kProxyPac = 3; // falls back to none when the PAC library does not answer

std::int32_t getProxyMode();

// Whether the URL goes through a proxy in that mode, and which (the port
// stays text). The scheme test may throw for modes 1 and 2.
void getProxyForUrl(std::int32_t mode, const std::string& url, bool& useProxy, std::string& host,
                    std::string& port);

// The Internet Settings of the system: "ProxyEnable" and "ProxyServer".
bool isSystemProxyEnabled();
// A value of the Internet Settings key; the registry's error code (0 success).
long readInternetSetting(const char* name, unsigned char* buffer, std::uint32_t& size);
// The four strings of the system's proxy list; left as passed when the
// system's switch is off.
void getSystemProxy(std::string& httpHost, std::string& httpPort, std::string& httpsHost,
                    std::string& httpsPort);
// "host:port" for both schemes, or "http=host:port;https=host:port".
void splitProxyList(const std::string& text, std::string& httpHost, std::string& httpPort,
                    std::string& httpsHost, std::string& httpsPort);
// The host before the first ":", the port after it; without ":" the port is
// left as passed.
void splitHostPort(const std::string& text, std::string& host, std::string& port);

// The proxy auto-configuration library's answer for the URL.
bool getProxyFromPac(const std::string& url, std::string& answer);
bool getPacProxy(const std::string& url, std::string& host, std::string& port);
bool isPacHelperAvailable();

} // namespace InternetMgmt
