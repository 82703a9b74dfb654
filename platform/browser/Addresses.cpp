/*
 * Turns the text of a link or path into an address of one of three kinds and reads page files from
 * disk. resolveAddress tests absolute forms first and uses the base only for text that has none.
 * File addresses, whether given as paths, URLs or relative links, end in fromWindowsPath, which
 * derives the location and the Windows path together so that they agree; a bare fragment or query
 * just reuses the base's path. Other addresses are joined as text and carry no Windows path.
 */
#include "platform/browser/Addresses.h"

#include "platform/browser/Strings.h"
#include "platform/win32/kernel/Files.h"
#include "platform/win32/kernel/Handles.h"
#include "platform/win32/kernel/PathSpace.h"

namespace browser {

namespace {

bool isLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The slash is required, so "C:\a" is a drive path but "C:a" is not.
bool isDrivePath(std::u16string_view text) {
    return text.size() >= 3 && isLetter(text[0]) && text[1] == u':' && (text[2] == u'\\' || text[2] == u'/');
}

// At least two characters must precede the colon, which keeps a drive letter from passing as a
// scheme. "mailto:x" passes, while "a/b:c" fails at the slash.
bool hasScheme(std::u16string_view text) {
    const std::size_t colon = text.find(u':');
    if (colon == std::u16string_view::npos || colon < 2 || !isLetter(text[0]))
        return false;
    for (std::size_t i = 1; i < colon; ++i) {
        const char16_t c = text[i];
        if (!isLetter(c) && !(c >= u'0' && c <= u'9') && c != u'+' && c != u'.' && c != u'-')
            return false;
    }
    return true;
}

// The location without its "#fragment".
std::u16string_view withoutFragment(std::u16string_view location) {
    const std::size_t hash = location.find(u'#');
    return hash == std::u16string_view::npos ? location : location.substr(0, hash);
}

// Splits "path#fragment" or "path?query" into the path and the rest.
std::size_t suffixStart(std::u16string_view text) {
    const std::size_t found = text.find_first_of(u"#?");
    return found == std::u16string_view::npos ? text.size() : found;
}

int hexValue(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Decodes once and byte by byte: "%2541" becomes "%41", and "%C3%A4" becomes two characters. An
// incomplete or invalid escape such as "%2" or "%zz" stays as it is.
std::u16string percentDecoded(std::u16string_view text) {
    std::u16string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'%' && i + 2 < text.size()) {
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                result += static_cast<char16_t>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        result += text[i];
    }
    return result;
}

Address fromWindowsPath(std::u16string_view path, std::u16string_view suffix) {
    std::string windowsPath = narrowBytes(path);
    for (char& c : windowsPath) {
        if (c == '/')
            c = '\\';
    }
    // If no full path can be formed, the path is used as given, with its slashes already turned.
    if (std::optional<std::string> full = win32::fullWindowsPath(windowsPath))
        windowsPath = *full;
    std::u16string location = u"file:///";
    for (char c : windowsPath) {
        switch (c) {
        case '\\':
            location += u'/';
            break;
        case ' ':
            location += u"%20";
            break;
        case '%':
            location += u"%25";
            break;
        case '#':
            location += u"%23";
            break;
        default:
            // Without the cast a byte above 127 could be sign-extended: 0xE4 would become U+FFE4
            // instead of U+00E4.
            location += static_cast<unsigned char>(c);
        }
    }
    location += suffix;
    return {Address::Kind::File, std::move(location), std::move(windowsPath)};
}

Address other(std::u16string_view text) {
    return {Address::Kind::Other, std::u16string(text), {}};
}

Address fromFileUrl(std::u16string_view url) {
    std::u16string_view rest = url.substr(5); // after "file:"
    for (int i = 0; i < 3 && !rest.empty() && (rest.front() == u'/' || rest.front() == u'\\'); ++i)
        rest.remove_prefix(1);
    // The split must come before decoding; otherwise an escaped "%23" in a file name would be
    // taken for the start of a fragment.
    const std::size_t split = suffixStart(rest);
    const std::u16string path = percentDecoded(rest.substr(0, split));
    // Only paths on a drive: no host names.
    if (!isDrivePath(path))
        return other(url);
    return fromWindowsPath(path, rest.substr(split));
}

// The folder of a file location, in Windows form with a trailing "\".
std::u16string folderOf(const Address& base) {
    std::u16string path = widenBytes(base.windowsPath);
    const std::size_t slash = path.rfind(u'\\');
    return slash == std::u16string::npos ? path + u"\\" : path.substr(0, slash + 1);
}

// The text must not be empty, since its first character decides the case.
Address relativeToFile(std::u16string_view text, const Address& base) {
    if (text.front() == u'#' || text.front() == u'?') {
        const std::u16string_view keep =
            text.front() == u'#' ? withoutFragment(base.location)
                                 : std::u16string_view(base.location).substr(0, suffixStart(base.location));
        return {Address::Kind::File, std::u16string(keep) + std::u16string(text), base.windowsPath};
    }
    const std::size_t split = suffixStart(text);
    std::u16string path = percentDecoded(text.substr(0, split));
    for (char16_t& c : path) {
        if (c == u'/')
            c = u'\\';
    }
    // The path is not empty here, because texts starting with "#" or "?" have already returned. A
    // rooted path takes only the base's drive: "/img/a.gif" from "D:\docs\p.htm" is
    // "D:\img\a.gif".
    if (path.front() == u'\\')
        path = std::u16string(base.windowsPath.empty() ? u"C:" : widenBytes(base.windowsPath.substr(0, 2))) +
               path;
    else
        path = folderOf(base) + path;
    return fromWindowsPath(path, text.substr(split));
}

// Resolves against "scheme://host/path" addresses by their path.
Address relativeToHierarchical(std::u16string_view text, std::u16string_view base) {
    // A base without "://", such as "mailto:x", has no path to resolve against, so the text stands
    // alone.
    const std::size_t hostStart = base.find(u"://");
    if (hostStart == std::u16string_view::npos)
        return other(text);
    const std::size_t pathStart = base.find(u'/', hostStart + 3);
    const std::u16string_view origin =
        pathStart == std::u16string_view::npos ? base : base.substr(0, pathStart);
    if (text.front() == u'#')
        return other(std::u16string(withoutFragment(base)) + std::u16string(text));
    if (text.front() == u'/')
        return other(std::u16string(origin) + std::u16string(text));
    const std::u16string_view path = base.substr(0, suffixStart(base));
    const std::size_t lastSlash = path.rfind(u'/');
    const std::u16string_view folder = lastSlash == std::u16string_view::npos || lastSlash < origin.size()
                                           ? origin
                                           : path.substr(0, lastSlash);
    // Joined as text, so ".." parts stay in the address.
    return other(std::u16string(folder) + u"/" + std::u16string(text));
}

} // namespace

Address resolveAddress(std::u16string_view given, std::u16string_view base) {
    const std::u16string_view text = trimSpaces(given);
    // Empty text means the base document itself. The inner call has an empty base, so the
    // recursion ends there.
    if (text.empty())
        return base.empty() ? Address{Address::Kind::Blank, u"about:blank", {}} : resolveAddress(base, {});
    if (isDrivePath(text)) {
        // A plain path is not percent-decoded: in "C:\a%20b.htm" the "%20" belongs to the file
        // name, and the location shows it as "%2520".
        const std::size_t split = suffixStart(text);
        return fromWindowsPath(text.substr(0, split), text.substr(split));
    }
    // The "file:" and "about:" tests must precede hasScheme, which would accept both and make them
    // Other.
    if (startsWithNoCase(text, u"file:"))
        return fromFileUrl(text);
    if (startsWithNoCase(text, u"about:"))
        return {Address::Kind::Blank, lowerAscii(text), {}};
    if (hasScheme(text))
        return other(text);
    // A blank base matches neither kind below, so the text is then tried against the current
    // folder.
    if (!base.empty()) {
        const Address resolvedBase = resolveAddress(base, {});
        if (resolvedBase.kind == Address::Kind::File)
            return relativeToFile(text, resolvedBase);
        if (resolvedBase.kind == Address::Kind::Other)
            return relativeToHierarchical(text, resolvedBase.location);
    }
    // No file to be relative to: a Windows path relative to the current folder.
    const std::size_t split = suffixStart(text);
    if (win32::fullWindowsPath(narrowBytes(text.substr(0, split))))
        return fromWindowsPath(text.substr(0, split), text.substr(split));
    return other(text);
}

bool isVideoFile(const std::string& windowsPath) {
    // Shorter names must leave first, because size() - 4 would wrap around.
    if (windowsPath.size() < 4)
        return false;
    std::string extension = windowsPath.substr(windowsPath.size() - 4);
    for (char& c : extension)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    return extension == ".avi";
}

std::string videoPage(const std::string& windowsPath) {
    const std::size_t slash = windowsPath.find_last_of("\\/");
    const std::string name = slash == std::string::npos ? windowsPath : windowsPath.substr(slash + 1);
    std::string title;
    // Each character is escaped once, so a name like "R&D.avi" stays plain text in the title.
    for (char c : name) {
        if (c == '&')
            title += "&amp;";
        else if (c == '<')
            title += "&lt;";
        else if (c == '>')
            title += "&gt;";
        else
            title += c;
    }
    return "<html><head><title>" + title + "</title></head><body></body></html>";
}

bool readPageFile(const std::string& windowsPath, std::string& bytes) {
    bytes.clear();
    HANDLE file = CreateFileA(windowsPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    // Pages are small; anything beyond this is not read.
    constexpr std::size_t Limit = 64u << 20;
    char chunk[65536];
    bool ok = true;
    // The limit is 67108864 bytes, or 1024 full chunks. A longer file is cut off there and still
    // returns true.
    while (bytes.size() < Limit) {
        DWORD read = 0;
        if (!ReadFile(file, chunk, sizeof chunk, &read, nullptr)) {
            // Leaves the loop instead of returning, so that the handle is closed below. Bytes read
            // before the failure stay in the output, so callers must go by the result.
            ok = false;
            break;
        }
        if (read == 0)
            break;
        bytes.append(chunk, read);
    }
    CloseHandle(file);
    return ok;
}

} // namespace browser
