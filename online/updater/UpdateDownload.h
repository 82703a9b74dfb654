#pragma once

// The update program's work: for every return type that "download.cfg"
// names, ask the update server for the latest version, download the update
// when it is newer than the installed one, check it against the length and
// SHA-256 digest the server's version file gives, and only when every
// update arrived whole start the updates' installers. An update that cannot
// be downloaded, or that arrives damaged, is reported and nothing is
// started; what this run downloaded is removed again.
//
// A version file is lines of key=value:
//   version=2006.2.0           the latest version
//   file=us-2006.2.0.upd       the update, in the same folder on the server
//   bytes=48213                its length
//   sha256=<64 hex digits>     its digest
//   signature=<128 hex digits> the Ed25519 signature of the four lines
//                              above (as signedText gives them) made with
//                              the maker's update key
// The installation holds the public half of the update key
// ("update-key.pem" beside its trusted certificates): an update whose
// version file does not carry a signature that key verifies is not
// downloaded.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace UIBridgeMgmt {

// One section of download.cfg.
struct UpdateItem {
    std::string product; // "us" for the federal return, else a state
    std::string year;
    std::string versionFile;      // the version file's name on the server
    std::string output;           // where the version file is kept locally
    std::string installedVersion; // may be empty
};

// The sections of download.cfg, in order; a section ends with its
// "installed-ver" line.
std::vector<UpdateItem> readUpdateConfiguration(const std::string& text);

// The update program's argument: the configuration file's path directly
// followed by "/N " and the update server (host, port and path, without
// scheme). False when there is no "/N " or nothing after it.
bool splitUpdateArgument(const std::string& argument, std::string& configurationPath, std::string& server);

// The name the messages give a return type: "Federal" or the state's
// abbreviation in capitals.
std::string updateProductName(const std::string& product);

// What a version file says, when it says all of it soundly.
struct UpdateVersionInfo {
    std::string version;
    std::string file;
    std::int64_t bytes = 0;
    std::string sha256;    // lower-case hex
    std::string signature; // lower-case hex
};
bool readVersionFile(const std::string& text, UpdateVersionInfo& info);
// What the signature covers: "version=", "file=", "bytes=" and "sha256="
// lines, each ended by a line feed.
std::string signedText(const UpdateVersionInfo& info);

class UpdateDownload {
public:
    enum class Outcome { UpToDate, Started, Failed };

    // server: as the update program is given it; every request is HTTPS.
    // keyFile: the public update key (PEM), a Windows path. Each read may
    // wait timeoutSeconds; a whole transfer may take that long plus the
    // time its size needs at MinimumBytesPerSecond, so that a server that
    // answers a byte now and then cannot hold the update for ever.
    UpdateDownload(std::string server, std::uint16_t timeoutSeconds, std::string keyFile);

    Outcome run(const std::string& configurationPath);

    // What the user is told about the run.
    const std::string& getMessage() const { return m_message; }
    // The installers started, by their full paths.
    const std::vector<std::string>& getStarted() const { return m_started; }
    // The offers refused as older than what is installed ("Federal 2006.0.9").
    const std::vector<std::string>& getRefused() const { return m_refused; }

    // The largest version file and update accepted.
    static constexpr std::int64_t MaxVersionFileBytes = 64 * 1024;
    static constexpr std::int64_t MaxUpdateBytes = 512LL * 1024 * 1024;
    // The slowest transfer the whole-transfer limit allows for (about a
    // dial-up line).
    static constexpr std::int64_t MinimumBytesPerSecond = 4096;
    // What a version file's transfer is given time for.
    static constexpr std::int64_t VersionFileTransferBytes = 4096;

    // How long a transfer of that many bytes may take in all.
    std::chrono::seconds transferLimit(std::int64_t bytes) const;

private:
    struct Pending;
    bool fail(const std::string& message);
    bool checkVersion(const UpdateItem& item, std::vector<Pending>& pending);
    bool download(const Pending& update, std::vector<std::string>& written);

    bool isSigned(const UpdateVersionInfo& info) const;

    std::string m_server;
    std::uint16_t m_timeoutSeconds;
    std::string m_keyFile;
    std::string m_message;
    std::vector<std::string> m_started;
    std::vector<std::string> m_refused;
};

} // namespace UIBridgeMgmt
