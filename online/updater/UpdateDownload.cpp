/*
 * Updates installed products from an HTTPS server in three passes, all driven by run(). The first
 * pass calls checkVersion() for each configured item and collects the newer ones as Pending
 * records; the second calls download() for each record; the third starts the installers. A pass
 * begins only when the one before succeeded for each item, and the first failure ends the run.
 * Failures go through fail(), which stores the user's message and returns false for the caller to
 * pass up. Both network passes share fetch(), which bounds the size and duration of a transfer.
 */
#include "online/updater/UpdateDownload.h"

#include "datatier/io/Disk.h"
#include "datatier/utils/VersionOrder.h"
#include "online/internet/InternetConnection.h"
#include "online/updater/Updater.h"
#include "platform/openssl/OpenSsl.h"
#include "platform/win32/kernel/CrtFiles.h"
#include "platform/win32/kernel/Handles.h"
#include "platform/win32/kernel/PathSpace.h"
#include "platform/win32/kernel/Processes.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

namespace UIBridgeMgmt {

namespace {

// The blank is part of the mark, so "/Nhost" does not match and the server starts directly after
// it.
constexpr const char ServerMark[] = "/N ";
constexpr int ChunkBytes = 16384;

// Lets a unique_ptr release the context on each early return.
struct DigestFree {
    void operator()(EVP_MD_CTX* context) const { openssl::EVP_MD_CTX_free(context); }
};

// Lines are split at the line feed, which leaves the carriage return behind. The loop removes
// several if present: "prom=UPDT\r\r" becomes "prom=UPDT". Blanks at the front are kept.
std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

// A name the server may give an update: one plain file name, no folder, no
// leading point, nothing a path or a command line would read differently.
bool isPlainFileName(const std::string& name) {
    if (name.empty() || name.size() > 64 || name[0] == '.' || name[0] == '-')
        return false;
    // The cast is needed because isalnum() is undefined for negative values, which a plain char
    // above 127 may have.
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_')
            return false;
    // Single points are fine, as in "us-2006.2.0.upd"; two in a row are not.
    return name.find("..") == std::string::npos;
}

// Accepts lower-case digits only, so a caller passes text through lowerCase() first.
bool isHex(const std::string& text, std::size_t length) {
    if (text.size() != length)
        return false;
    for (const char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'a' || c > 'f'))
            return false;
    return true;
}

bool isSha256(const std::string& text) {
    return isHex(text, 64);
}

std::string lowerCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Takes two digits per byte: "0a1f" gives 10 and 31, and 128 digits give 64 bytes. The text must
// have passed isHex() already, since stoi() throws when a pair does not begin with a hex digit.
std::vector<unsigned char> bytesOfHex(const std::string& text) {
    std::vector<unsigned char> bytes;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return bytes;
}

struct KeyFree {
    void operator()(EVP_PKEY* key) const { openssl::EVP_PKEY_free(key); }
};

// The result has no backslash at its end, so callers add one before a file name. A path without a
// backslash gives an empty string, which download() treats as an error.
std::string folderOf(const std::string& windowsPath) {
    const std::size_t slash = windowsPath.find_last_of('\\');
    return slash == std::string::npos ? std::string() : windowsPath.substr(0, slash);
}

// High half first, in lower case: 0xA3 becomes "a3". The digest comparison in download() is a
// plain string comparison and relies on this case.
std::string hex(const unsigned char* bytes, unsigned length) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned i = 0; i < length; ++i) {
        text += Digits[bytes[i] >> 4];
        text += Digits[bytes[i] & 0x0F];
    }
    return text;
}

// BadStatus covers an answer other than 200, Refused a sink that returned false, and TooSlow a
// failure at or after the deadline.
enum class Fetch { Done, NoConnection, BadStatus, TooLarge, Refused, TooSlow };

// GETs the URL and hands the body to the sink chunk by chunk; at most limit
// bytes are accepted. Each read waits at most timeoutSeconds, and the whole
// exchange, head and body, must be over within wholeTransfer.
Fetch fetch(const std::string& url, std::uint16_t timeoutSeconds, std::chrono::seconds wholeTransfer,
            std::int64_t limit, const std::function<bool(const char*, int)>& sink) {
    using Clock = std::chrono::steady_clock;
    // The deadline is fixed before the connection is made, so connecting uses up part of the time.
    // A steady clock keeps it unaffected by changes to the system time.
    const Clock::time_point deadline = Clock::now() + wholeTransfer;
    InternetMgmt::InternetConnectionPtr connection = InternetMgmt::createInternetConnection();
    connection->setTimeout(timeoutSeconds);
    connection->setDeadline(deadline);
    // Once the deadline has passed, a failure is reported as TooSlow whatever it looked like,
    // because the cut-off itself shows up as a failed request or read.
    auto failed = [&](Fetch otherwise) {
        connection->disconnect();
        return Clock::now() >= deadline ? Fetch::TooSlow : otherwise;
    };
    const bool answered = connection->get(url);
    const std::int16_t status = connection->getStatusCode();
    // Status 0 means no HTTP answer arrived, hence NoConnection; a 404 gives BadStatus.
    if (!answered || status != 200)
        return failed(status == 0 ? Fetch::NoConnection : Fetch::BadStatus);
    char buffer[ChunkBytes];
    std::int64_t total = 0;
    for (;;) {
        const int count = connection->read(buffer, ChunkBytes);
        // A negative count is a failed read and zero is the end of the body. Done does not vouch
        // for the length, so download() compares it itself.
        if (count < 0)
            return failed(Fetch::NoConnection);
        if (count == 0)
            break;
        total += count;
        // Tested before the sink sees the chunk, so the sink never receives more than limit bytes.
        // With a limit of 48213, chunks of 16384, 16384 and 15445 pass, and one further byte gives
        // TooLarge.
        if (total > limit) {
            connection->disconnect();
            return Fetch::TooLarge;
        }
        if (!sink(buffer, count)) {
            connection->disconnect();
            return Fetch::Refused;
        }
    }
    connection->disconnect();
    return Fetch::Done;
}

// Writes the whole file beside its place and moves it there.
bool writeWhole(const std::string& path, const std::string& bytes) {
    const std::string partial = path + ".partial";
    crt::File file(crt::fopen(partial.c_str(), "wb"));
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    // The file is closed even after a short write, and the result counts, because buffered bytes
    // may fail to reach the disk only now. release() keeps the owner from closing it a second
    // time.
    const bool closed = std::fclose(file.release()) == 0;
    if (written && closed && IOMgmt::Disk::replaceFile(partial, path))
        return true;
    IOMgmt::Disk::deleteFile(partial);
    return false;
}

bool makeFolder(const std::string& windowsFolder) {
    const std::optional<std::string> posix = win32::mapPath(windowsFolder);
    if (!posix)
        return false;
    std::error_code error;
    // The error is not looked at here; the check below decides, so a folder that already exists
    // counts as success.
    std::filesystem::create_directories(*posix, error);
    return std::filesystem::is_directory(*posix, error);
}

// The downloaded installer may be run by its owner only.
bool makeRunnable(const std::string& windowsPath) {
    const std::optional<std::string> posix = win32::mapPath(windowsPath);
    if (!posix)
        return false;
    std::error_code error;
    // Replaces the permissions outright: the owner may read, write and execute, while group and
    // others get nothing.
    std::filesystem::permissions(*posix, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, error);
    return !error;
}

// Shared by both network passes, so a slow version file and a slow installer read the same to the
// user.
std::string tooSlowText(const std::string& name) {
    return "The " + name + " update server sent too little in the time allowed, so the update was stopped. " +
           "Please try to update again later.";
}

} // namespace

std::vector<UpdateItem> readUpdateConfiguration(const std::string& text) {
    std::vector<UpdateItem> items;
    UpdateItem item;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        // A last line without a line feed is still read.
        if (end == std::string::npos)
            end = text.size();
        const std::string line = trimmed(text.substr(at, end - at));
        at = end + 1;
        // Splits at the first equals sign; later ones belong to the value. Lines without one are
        // skipped, and so are unknown keys such as "prom" and "camp".
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        if (key == "product")
            item.product = value;
        else if (key == "year")
            item.year = value;
        else if (key == "ver")
            item.versionFile = value;
        else if (key == "output")
            item.output = value;
        else if (key == "installed-ver") {
            item.installedVersion = value;
            // The item is stored and then emptied, so a value missing from the next section is not
            // filled from this one. A section cut off before this line is dropped.
            items.push_back(item);
            item = UpdateItem();
        }
    }
    return items;
}

bool splitUpdateArgument(const std::string& argument, std::string& configurationPath, std::string& server) {
    const std::size_t mark = argument.find(ServerMark);
    if (mark == std::string::npos)
        return false;
    // Blanks before the mark are trimmed: "download.cfg  /N mirror.example" gives "download.cfg"
    // and "mirror.example".
    configurationPath = trimmed(argument.substr(0, mark));
    server = argument.substr(mark + std::char_traits<char>::length(ServerMark));
    // The server ends at the next blank; further options after it are ignored. Two blanks after
    // "/N" would leave it empty, and the function returns false.
    const std::size_t blank = server.find(' ');
    if (blank != std::string::npos)
        server.erase(blank);
    return !configurationPath.empty() && !server.empty();
}

std::string updateProductName(const std::string& product) {
    if (product == "us")
        return "Federal";
    std::string name = product;
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// A false result may leave info partly filled, so callers use it only after true. When a key
// appears twice, the last value wins.
bool readVersionFile(const std::string& text, UpdateVersionInfo& info) {
    info = UpdateVersionInfo();
    std::size_t at = 0;
    bool haveBytes = false;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = trimmed(text.substr(at, end - at));
        at = end + 1;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        if (key == "version") {
            info.version = value;
        } else if (key == "file") {
            info.file = value;
        } else if (key == "sha256") {
            info.sha256 = lowerCase(value);
        } else if (key == "signature") {
            info.signature = lowerCase(value);
        } else if (key == "bytes") {
            // Digits only, so no sign gets through, and at most twelve of them, so stoll() cannot
            // overflow.
            if (value.empty() || value.size() > 12 ||
                value.find_first_not_of("0123456789") != std::string::npos)
                return false;
            info.bytes = std::stoll(value);
            haveBytes = true;
        }
    }
    // All five values are required. The file name is checked because it becomes part of both a URL
    // and a local path, and the exact hex lengths are what bytesOfHex() and the digest comparison
    // depend on.
    return !info.version.empty() && isPlainFileName(info.file) && haveBytes && info.bytes > 0 &&
           info.bytes <= UpdateDownload::MaxUpdateBytes && isSha256(info.sha256) &&
           isHex(info.signature, 128);
}

// Built from the parsed values, not the received text, so line order, carriage returns and
// upper-case digest digits in the version file make no difference. Changing the order or spelling
// here would invalidate signatures already made.
std::string signedText(const UpdateVersionInfo& info) {
    return "version=" + info.version + "\nfile=" + info.file + "\nbytes=" + std::to_string(info.bytes) +
           "\nsha256=" + info.sha256 + "\n";
}

// Carries one accepted update from checkVersion() through download() to the start of its
// installer. versionText is kept as received because download() saves it to the item's output
// path, and folderUrl is the prefix for both requests.
struct UpdateDownload::Pending {
    UpdateItem item;
    UpdateVersionInfo info;
    std::string versionText;
    std::string folderUrl;
};

UpdateDownload::UpdateDownload(std::string server, std::uint16_t timeoutSeconds, std::string keyFile)
    : m_server(std::move(server)), m_timeoutSeconds(timeoutSeconds), m_keyFile(std::move(keyFile)) {}

// Rounds the size up to whole seconds: with a timeout of 30, 48213 bytes at 4096 a second need 12
// more, so 42 in all.
std::chrono::seconds UpdateDownload::transferLimit(std::int64_t bytes) const {
    return std::chrono::seconds(m_timeoutSeconds +
                                (bytes + MinimumBytesPerSecond - 1) / MinimumBytesPerSecond);
}

// Expects info that readVersionFile() accepted. A missing key file, an unreadable key or one of
// another kind gives false, so an update is refused when it cannot be checked.
bool UpdateDownload::isSigned(const UpdateVersionInfo& info) const {
    crt::File file(crt::fopen(m_keyFile.c_str(), "rb"));
    if (!file)
        return false;
    const std::unique_ptr<EVP_PKEY, KeyFree> key(
        openssl::PEM_read_PUBKEY(file.get(), nullptr, nullptr, nullptr));
    if (!key || openssl::EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519)
        return false;
    std::unique_ptr<EVP_MD_CTX, DigestFree> context(openssl::EVP_MD_CTX_new());
    // No digest is named because Ed25519 does its own hashing; OpenSSL requires a null digest and
    // the one-call verify below.
    if (!context || openssl::EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    const std::string text = signedText(info);
    const std::vector<unsigned char> signature = bytesOfHex(info.signature);
    // Only 1 means a match. Failures may be 0 or negative, so testing for non-zero would accept
    // some of them.
    return openssl::EVP_DigestVerify(context.get(), signature.data(), signature.size(),
                                     reinterpret_cast<const unsigned char*>(text.data()), text.size()) == 1;
}

bool UpdateDownload::fail(const std::string& message) {
    m_message = message;
    return false;
}

// True means the run may go on, not that an update was found: pending grows only for a newer
// version.
bool UpdateDownload::checkVersion(const UpdateItem& item, std::vector<Pending>& pending) {
    const std::string name = updateProductName(item.product);
    if (item.product.empty() || !isPlainFileName(item.versionFile) || item.output.empty())
        return fail(updateErrorText(4, name));
    Pending update;
    update.item = item;
    // File names are appended directly, so this prefix has to end in a slash.
    update.folderUrl =
        "https://" + m_server + updateFolderPath(item.year, true, item.product, item.installedVersion);
    // A version file is a few lines: its transfer is allowed the time of a
    // few kilobytes, though it may be longer.
    const Fetch fetched =
        fetch(update.folderUrl + item.versionFile, m_timeoutSeconds, transferLimit(VersionFileTransferBytes),
              MaxVersionFileBytes, [&](const char* bytes, int count) {
                  update.versionText.append(bytes, static_cast<std::size_t>(count));
                  return true;
              });
    // No connection and a missed deadline have their own messages. A bad status, an oversized file
    // and unusable contents share the one further down.
    if (fetched == Fetch::NoConnection)
        return fail(updateErrorText(1, name));
    if (fetched == Fetch::TooSlow)
        return fail(tooSlowText(name));
    if (fetched != Fetch::Done || !readVersionFile(update.versionText, update.info))
        return fail(updateErrorText(3, name));
    // Only what the maker signed is downloaded, let alone run.
    if (!isSigned(update.info))
        return fail("The " + name + " update could not be verified as coming from Mavlet, so it was not " +
                    "installed. Please try to update again later.");
    // Only a newer version is installed: an older one, however well signed,
    // would take back what a later update mended.
    const std::optional<int> order = Utils::compareVersions(update.info.version, item.installedVersion);
    // Versions that cannot be put in order stop the run, since neither newer nor older could be
    // claimed.
    if (!order)
        return fail(updateErrorText(3, name));
    // An equal version goes into neither list. Moving the record is fine because the other branch,
    // which still reads it, then does not run.
    if (*order > 0)
        pending.push_back(std::move(update));
    else if (*order < 0)
        m_refused.push_back(name + " " + update.info.version);
    return true;
}

// Each file it creates for the installer is entered in written, which run() uses to delete them if
// this or a later download fails.
bool UpdateDownload::download(const Pending& update, std::vector<std::string>& written) {
    const std::string name = updateProductName(update.item.product);
    const std::string folder = folderOf(update.item.output);
    if (folder.empty() || !makeFolder(folder))
        return fail(updateErrorText(5, name));
    const std::string target = folder + "\\" + update.info.file;
    const std::string partial = target + ".partial";
    crt::File file(crt::fopen(partial.c_str(), "wb"));
    if (!file)
        return fail(updateErrorText(5, name));
    // Entered as soon as the file exists, so the error returns below need no clean-up of their
    // own.
    written.push_back(partial);

    std::unique_ptr<EVP_MD_CTX, DigestFree> digest(openssl::EVP_MD_CTX_new());
    if (!digest || openssl::EVP_DigestInit_ex(digest.get(), openssl::EVP_sha256(), nullptr) != 1)
        return fail(updateErrorText(5, name));
    bool writeFailed = false;
    std::int64_t received = 0;
    // The signed length is the limit, so a body one byte longer is cut off as TooLarge.
    const Fetch fetched =
        fetch(update.folderUrl + update.info.file, m_timeoutSeconds, transferLimit(update.info.bytes),
              update.info.bytes, [&](const char* bytes, int count) {
                  // Counting, hashing and writing happen in one go, so the installer need not be
                  // held in memory or read back. A failed write returns false and ends the
                  // transfer.
                  received += count;
                  openssl::EVP_DigestUpdate(digest.get(), bytes, static_cast<std::size_t>(count));
                  writeFailed = std::fwrite(bytes, 1, static_cast<std::size_t>(count), file.get()) !=
                                static_cast<std::size_t>(count);
                  return !writeFailed;
              });
    // Closed before the results are judged, since the last buffered bytes may fail here and the
    // file is about to be moved.
    const bool closed = std::fclose(file.release()) == 0;
    const int kind = update.item.product == "us" ? 6 : 8;
    if (fetched == Fetch::NoConnection)
        return fail(updateErrorText(1, name));
    if (fetched == Fetch::TooSlow)
        return fail(tooSlowText(name));
    // Comes before the length and digest checks, so a full disk is not reported to the user as a
    // damaged download.
    if (writeFailed || !closed)
        return fail(updateErrorText(5, name));
    if (fetched == Fetch::BadStatus)
        return fail(updateErrorText(kind, name));

    unsigned char sum[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    openssl::EVP_DigestFinal_ex(digest.get(), sum, &length);
    // A short body shows in the count, an altered one in the digest. The expected values come from
    // the version file whose signature was verified earlier.
    if (fetched == Fetch::TooLarge || received != update.info.bytes || hex(sum, length) != update.info.sha256)
        return fail("The " + name + " update that was downloaded is damaged, so it was not installed. " +
                    "Please try to update again later.");

    // The final name is given only after the checks, so this run never leaves unchecked bytes
    // under it.
    if (!IOMgmt::Disk::replaceFile(partial, target))
        return fail(updateErrorText(5, name));
    // The partial name no longer exists, so clean-up must now delete the final one.
    written.back() = target;
    if (!writeWhole(update.item.output, update.versionText))
        return fail(updateErrorText(5, name));
    return true;
}

// Each way out sets the message, directly or through fail(), so getMessage() describes the latest
// run. The two lists are cleared so that an object can be run again.
UpdateDownload::Outcome UpdateDownload::run(const std::string& configurationPath) {
    m_started.clear();
    m_refused.clear();
    std::string text;
    {
        crt::File file(crt::fopen(configurationPath.c_str(), "rb"));
        if (!file) {
            fail("The update could not start: its configuration \"" + configurationPath +
                 "\" cannot be read.");
            return Outcome::Failed;
        }
        char buffer[ChunkBytes];
        std::size_t count = 0;
        // Bounds the configuration held in memory. Four full chunks of 16384 reach 65536; a fifth
        // is read but not appended, and the rest is ignored.
        while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0 &&
               text.size() < MaxVersionFileBytes)
            text.append(buffer, count);
    }
    const std::vector<UpdateItem> items = readUpdateConfiguration(text);
    if (items.empty()) {
        fail("The update could not start: its configuration names nothing to update.");
        return Outcome::Failed;
    }

    std::vector<Pending> pending;
    // The first item that fails ends the run before a single installer is fetched, even if earlier
    // items had newer versions.
    for (const UpdateItem& item : items)
        if (!checkVersion(item, pending))
            return Outcome::Failed;
    if (pending.empty()) {
        m_message = "Mavlet is up to date. There is no update to install.";
        // Older offers reach the message only when there is nothing to install; otherwise they are
        // found through getRefused() alone.
        if (!m_refused.empty()) {
            std::string offers;
            for (const std::string& offer : m_refused)
                offers += (offers.empty() ? "" : ", ") + offer;
            m_message += " The update server offered an older version (" + offers +
                         ") than the one installed; it was not installed.";
        }
        return Outcome::UpToDate;
    }

    // Every update must arrive whole before any is installed.
    std::vector<std::string> written;
    for (const Pending& update : pending) {
        if (!download(update, written)) {
            // Removes the installers of earlier items too, not just the one that failed.
            for (const std::string& path : written)
                IOMgmt::Disk::deleteFile(path);
            return Outcome::Failed;
        }
    }

    for (const Pending& update : pending) {
        const std::string installer = folderOf(update.item.output) + "\\" + update.info.file;
        // Quoted because the path may contain blanks. It is a std::string since CreateProcessA
        // takes a writable buffer, and with no application name given it finds the program in this
        // text.
        std::string commandLine = "\"" + installer + "\"";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (!makeRunnable(installer) ||
            !CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
                            nullptr, folderOf(installer).c_str(), &startup, &process)) {
            fail("The " + updateProductName(update.item.product) +
                 " update was downloaded but its installation could not be started.");
            // Installers started in earlier rounds keep running, and getStarted() lists them even
            // though the outcome is Failed.
            return Outcome::Failed;
        }
        // Closing the handles does not end the process; the run does not wait for installers, so
        // Started says nothing about how they finish.
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
        m_started.push_back(installer);
    }
    m_message = "The update was downloaded and checked. Its installation has started.";
    return Outcome::Started;
}

} // namespace UIBridgeMgmt
