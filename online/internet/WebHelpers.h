#pragma once

#include <cstddef>
#include <string>

namespace IOMgmt {
class FileNamePtr;
}

namespace InternetMgmt {

// True for an https URL, false for http; any other scheme throws
// MavletException "bad URL, we only do HTTP and HTTPS".
bool isHttpsUrl(const std::string& url);

// Whether the system reports a connection and, where it cannot tell, a test
// connection to the product's web site (or to the proxy for it) succeeds.
bool isInternetAvailable();

// Begins, beside the caller, the name look-up of the product's web site that
// the next isInternetAvailable will make, when it will connect there
// directly; nothing otherwise.
void prepareInternetCheck();

// Opens a web address or a local document in the user's browser: through
// the shell's "open", else through the command registered for ".htm" files.
// False when neither started a program, and for anything browserAddress
// refuses (nothing is started then).
bool openUrlInBrowser(const std::string& url);

// What the browser may be asked to open: an absolute http or https address
// ("www." alone is taken as http), or an existing local document by its
// Windows path with a drive. Anything else (another scheme, a network path,
// a text that could pass for an option or break a command line) gives "".
std::string browserAddress(const std::string& url);

// The default value of a key under the classes root, at most 260 bytes
// with its zero; false when the key or value is missing or too long.
bool readClassesRootValue(const std::string& keyName, std::string& value);

// The command line that opens ".htm" files: the class the ".htm" key names,
// then that class's "\shell\open\command"; false when either is missing.
bool readBrowserCommand(std::string& command);

// The command registered for ".htm" files with the address put in: cut at a
// quoted "%1" (or in place of an unquoted one), else appended, after a blank.
std::string browserCommandLine(const std::string& command, const std::string& address);

// Letters and digits stay, blanks become "+", every other byte "%XX".
std::string urlEncode(const std::string& text);

// The MD5 digest in Base64: 24 characters and a zero in a 32-byte buffer,
// the rest zero. A file that is missing or cannot be read gives 32 zeros.
void md5Base64(char output[32], const unsigned char* data, std::size_t length);
void md5Base64OfString(const std::string& text, char output[32]);
void md5Base64OfFile(const IOMgmt::FileNamePtr& file, char output[32]);

} // namespace InternetMgmt
