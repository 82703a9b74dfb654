/*
 * Translates between Windows and POSIX paths through a table of mounts, each tying a drive or a
 * folder on one to a POSIX folder, and keeps the program's current directory as a Windows path. A
 * Windows path is made absolute by fullPath, findMount picks the deepest mount holding it, and the
 * components left over are matched on the disk without regard to case; unmapPath goes the other
 * way. The table is shared by both directions and rebuilt when the settings' generation changes.
 * The detail functions look at the disk and turn errno values into Windows errors for the other
 * kernel functions.
 */
#include "platform/win32/kernel/PathSpace.h"

#include "platform/win32/kernel/CharConv.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/PathResolution.h"
#include "platform/win32/kernel/Settings.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace win32 {
namespace {

// An absolute Windows path: its drive letter (upper case) and components.
struct WindowsPath {
    char drive = 'C';
    // In the ANSI code page; walk and spelt convert them to UTF-8. An empty list is the root of
    // the drive.
    std::vector<std::string> components;
};

struct Mount {
    WindowsPath windows;
    // Ends without a slash unless it is "/" itself; coversPosix and spelt count on that.
    std::string posix;
    // The default drive is made on first use rather than when the settings
    // are read, which happens before main.
    bool makeOnUse = false;
};

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Only ASCII letters fold. The sizes are compared first because std::equal takes the length of a
// alone.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upper(x) == upper(y); });
}

bool isDriveLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Separators are not in the list because appendComponents has already split at them. The control
// character test comes first, as strchr would also match a zero byte.
bool validName(std::string_view name) {
    return std::none_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || std::strchr("<>:\"|?*", c) != nullptr;
    });
}

// A root comes out with its backslash, "C:\", and a folder without one, "C:\TEMP". driveMap and
// GetTempPathA depend on the difference.
std::string format(const WindowsPath& path) {
    std::string text{path.drive, ':', '\\'};
    for (std::size_t i = 0; i < path.components.size(); ++i) {
        if (i > 0)
            text += '\\';
        text += path.components[i];
    }
    return text;
}

// Folds "." and ".." into base; ".." at the root stays at the root, so no
// path climbs out of its drive.
bool appendComponents(WindowsPath& base, std::string_view rest) {
    std::size_t start = 0;
    // Start may equal the size once, after a trailing backslash; that gives an empty part, which
    // is skipped. "\a\.\b\..\c" adds a and c.
    while (start <= rest.size()) {
        std::size_t end = rest.find('\\', start);
        if (end == std::string_view::npos)
            end = rest.size();
        const std::string_view part = rest.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            if (!base.components.empty())
                base.components.pop_back();
            continue;
        }
        // The base may already have grown by then, so callers drop it when the answer is false.
        if (!validName(part))
            return false;
        base.components.emplace_back(part);
    }
    return true;
}

// Works on the text alone: links are not followed and the path need not exist. lexically_normal
// keeps a trailing slash, which has to go for the prefix test in coversPosix.
std::string normalPosix(const std::string& path) {
    std::string normal = std::filesystem::path(path).lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/')
        normal.pop_back();
    return normal;
}

// Reads a path without the current directory, which lets currentDirectory and mounts call it while
// they are still being set up. "C:" is the root here, and "C:x" means "C:\x", where fullPath would
// start from the current directory.
std::optional<WindowsPath> parseAbsolute(std::string_view text) {
    std::string path(text);
    std::replace(path.begin(), path.end(), '/', '\\');
    if (path.size() < 2 || !isDriveLetter(path[0]) || path[1] != ':')
        return std::nullopt;
    WindowsPath parsed;
    parsed.drive = upper(path[0]);
    if (!appendComponents(parsed, std::string_view(path).substr(2)))
        return std::nullopt;
    return parsed;
}

// Compares whole components, so "C:\Prog" does not cover "C:\Program Files". A mount covers its
// own path, and a drive's root covers the whole drive.
bool covers(const Mount& mount, const WindowsPath& path) {
    if (mount.windows.drive != path.drive || mount.windows.components.size() > path.components.size())
        return false;
    for (std::size_t i = 0; i < mount.windows.components.size(); ++i) {
        if (!sameName(mount.windows.components[i], path.components[i]))
            return false;
    }
    return true;
}

// The slash after the root keeps "/data/a" from covering "/data/ab". "/" is answered first, since
// the byte after it in "/usr" is no slash.
bool coversPosix(const std::string& root, const std::string& path) {
    if (root == "/")
        return true;
    return path == root ||
           (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

// The deepest mount holding path, or nullptr.
const Mount* findMount(const std::vector<Mount>& mounts, const WindowsPath& path) {
    // Of two mounts equally deep, the earlier one wins. The answer points into the caller's vector
    // and is good only until that changes.
    const Mount* best = nullptr;
    for (const Mount& mount : mounts) {
        if (covers(mount, path) &&
            (best == nullptr || mount.windows.components.size() > best->windows.components.size()))
            best = &mount;
    }
    return best;
}

// The components below a folder as they are spelt, in UTF-8.
std::string spelt(std::string posix, const std::vector<std::string>& components, std::size_t from) {
    // The first from components belong to the mount and are already expressed by posix.
    for (std::size_t i = from; i < components.size(); ++i)
        posix += (posix == "/" ? "" : "/") + ansiToUtf8(components[i]);
    return posix;
}

// Walks components below a folder, each found without regard to case when
// it exists and kept as given (in UTF-8) from the first one that does not.
std::string walk(std::string posix, const std::vector<std::string>& components, std::size_t from,
                 bool create = false) {
    // Most paths are spelt as they lie on the disk: one look at the whole
    // path settles those, where the walk below looks at every folder on the
    // way. A path the disk has in another case takes the walk.
    if (from < components.size()) {
        std::string exact = spelt(posix, components, from);
        struct stat info {};
        // lstat also accepts a link whose target is missing, as the name itself exists.
        if (lstat(exact.c_str(), &info) == 0)
            return exact;
    }
    // With "Work" on the disk below "/d", the components WORK and New.txt give "/d/Work/New.txt".
    // After a missing name nothing further is looked up, unless create made that folder. A failed
    // mkdir is not reported; the path is still spelt to its end.
    bool found = true;
    for (std::size_t i = from; i < components.size(); ++i) {
        const std::string name = ansiToUtf8(components[i]);
        std::optional<std::string> entry = found ? detail::findEntry(posix, name) : std::nullopt;
        found = entry.has_value();
        posix += (posix == "/" ? "" : "/") + (found ? *entry : name);
        if (!found && create) {
            found = mkdir(posix.c_str(), 0700) == 0;
        }
    }
    return posix;
}

// A mount below another one appears in it as a folder, as a mount point does.
void makeMountPoints(const std::vector<Mount>& mounts) {
    for (const Mount& mount : mounts) {
        const Mount* outer = nullptr;
        for (const Mount& other : mounts) {
            // Only a strictly shorter path counts as outer, so two mounts of the same folder do
            // not contain each other. The deepest outer one is where the folder must show.
            if (&other != &mount && covers(other, mount.windows) &&
                other.windows.components.size() < mount.windows.components.size() &&
                (outer == nullptr || other.windows.components.size() > outer->windows.components.size()))
                outer = &other;
        }
        struct stat info {};
        // An outer folder not on the disk is passed over, so building the table does not create
        // the default drive ahead of its first use.
        if (outer != nullptr && stat(outer->posix.c_str(), &info) == 0)
            walk(outer->posix, mount.windows.components, outer->windows.components.size(), true);
    }
}

struct MountTable {
    // The settings' generation that the mounts were built from.
    unsigned generation = 0;
    std::vector<Mount> mounts;
};

std::vector<Mount>& mounts() {
    static MountTable table;
    // A change of generation rebuilds the vector, which invalidates pointers to mounts obtained
    // before; callers should not keep them.
    if (table.generation == settings::generation())
        return table.mounts;
    table.generation = settings::generation();
    table.mounts.clear();
    for (const std::string& key : settings::keys("Drives")) {
        std::string folder = settings::value("Drives", key).value_or("");
        // A key of one letter, "D", becomes "D:"; a longer one is taken as a path such as
        // "D:\Data". Keys that do not parse and empty folders are skipped.
        auto windows = parseAbsolute(key.size() == 1 ? key + ":" : key);
        if (!windows || folder.empty())
            continue;
        if (folder.front() != '/')
            folder = settings::folder() + "/" + folder;
        // makeOnUse stays false here, so mapPath does not create a folder that the settings name.
        table.mounts.push_back({*windows, normalPosix(folder)});
    }
    // An entry adds a drive, or a folder to one: drive C: stays in the
    // user's data folder until an entry names C: itself, since the program
    // keeps its settings, work files and printer set-up there.
    const bool driveCNamed = std::any_of(table.mounts.begin(), table.mounts.end(), [](const Mount& m) {
        return m.windows.drive == 'C' && m.windows.components.empty();
    });
    if (!driveCNamed) {
        table.mounts.push_back({{'C', {}}, settings::dataFolder() + "/drive_c", true});
        // What the program offers to keep in the person's documents lands in
        // their own documents folder.
        const WindowsPath documentsPath{'C', {"Users", settings::userName(), "Documents"}};
        const bool documentsNamed =
            std::any_of(table.mounts.begin(), table.mounts.end(),
                        [&](const Mount& m) { return sameName(format(m.windows), format(documentsPath)); });
        struct stat documents {};
        const std::string folder = settings::documentsFolder();
        // Added only when the folder exists and no entry has claimed that Windows path; otherwise
        // Documents is an ordinary folder of the default drive.
        if (!documentsNamed && stat(folder.c_str(), &documents) == 0 && S_ISDIR(documents.st_mode))
            table.mounts.push_back({documentsPath, normalPosix(folder)});
    }
    // The program's own folder must have a Windows path: when the settings
    // name no module path and no entry holds the executable, its folder
    // appears as C:\Program Files\Mavlet.
    const std::string exe = detail::executablePath();
    // Has to follow the default mounts: an executable below one of them already has a Windows path
    // and needs no mount of its own.
    const bool held = std::any_of(table.mounts.begin(), table.mounts.end(),
                                  [&](const Mount& m) { return coversPosix(m.posix, exe); });
    if (!settings::value("Program", "ModulePath") && !exe.empty() && !held)
        table.mounts.push_back(
            {{'C', {"Program Files", "Mavlet"}}, normalPosix(exe.substr(0, exe.rfind('/')))});
    // Deepest first, which is the order driveMap shows. The sort is stable, so equally deep mounts
    // keep their order and findMount's choice between them stays the same.
    std::stable_sort(table.mounts.begin(), table.mounts.end(), [](const Mount& a, const Mount& b) {
        return a.windows.components.size() > b.windows.components.size();
    });
    makeMountPoints(table.mounts);
    return table.mounts;
}

// Begins as the process's directory, translated on first use, or "C:\" when that has no Windows
// path. Afterwards SetCurrentDirectoryA assigns through this reference.
WindowsPath& currentDirectory() {
    static std::optional<WindowsPath> current;
    if (!current) {
        char buffer[PATH_MAX];
        std::optional<std::string> windows;
        // unmapPath does without fullPath, which would call back into this function before current
        // is set.
        if (getcwd(buffer, sizeof buffer) != nullptr)
            windows = unmapPath(buffer);
        current = windows ? parseAbsolute(*windows) : std::nullopt;
        if (!current)
            current = WindowsPath{'C', {}};
    }
    return *current;
}

// From "C:\Work", "a.txt" and "C:a.txt" both give "C:\Work\a.txt", and "\a.txt" gives "C:\a.txt".
// "D:a.txt" gives "D:\a.txt", because one current directory is kept, not one for each drive.
// Leaves the last error alone; callers set it.
std::optional<WindowsPath> fullPath(std::string_view text) {
    std::string path(text);
    std::replace(path.begin(), path.end(), '/', '\\');
    // Slashes are already turned, so "//server" counts as a network path too.
    if (path.empty() || path.rfind("\\\\", 0) == 0)
        return std::nullopt; // nothing, or a network path
    WindowsPath result = currentDirectory();
    std::string_view rest = path;
    if (path.size() >= 2 && isDriveLetter(path[0]) && path[1] == ':') {
        const char drive = upper(path[0]);
        if (drive != result.drive)
            result = WindowsPath{drive, {}};
        rest.remove_prefix(2);
    }
    if (!rest.empty() && rest.front() == '\\')
        result.components.clear();
    if (!appendComponents(result, rest))
        return std::nullopt;
    return result;
}

// Makes a folder of the path space and the missing folders above it.
void makeFolder(const std::string& windowsFolder) {
    const auto path = fullPath(windowsFolder);
    if (!path)
        return;
    if (const Mount* mount = findMount(mounts(), *path))
        walk(mount->posix, path->components, mount->windows.components.size(), true);
}

std::string settingFolder(const char* key, const char* fallback) {
    const auto value = settings::value("Folders", key);
    const auto path = fullPath(value && !value->empty() ? *value : fallback);
    // The fallback is dereferenced unchecked, so it must be a valid path with a drive, as both
    // callers pass. A setting that is missing, empty or malformed ends up there as well.
    return format(path ? *path : *fullPath(fallback));
}

} // namespace

std::vector<DriveMapping> driveMap() {
    std::vector<DriveMapping> map;
    for (const Mount& mount : mounts()) {
        std::string windows = format(mount.windows);
        if (mount.windows.components.empty())
            windows.pop_back(); // "C:" for a whole drive
        map.push_back({windows, mount.posix});
    }
    return map;
}

// Settles the text only: the disk and the mounts are not consulted for the path, and no last error
// is set.
std::optional<std::string> fullWindowsPath(std::string_view windowsPath) {
    const auto path = fullPath(windowsPath);
    if (!path)
        return std::nullopt;
    return format(*path);
}

// The path need not exist: names missing on the disk come back as given, so a caller can create a
// file there.
std::optional<std::string> mapPath(std::string_view windowsPath) {
    const auto path = fullPath(windowsPath);
    if (!path) {
        SetLastError(windowsPath.empty() ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_NAME);
        return std::nullopt;
    }
    // The vector behind mounts() is not const, so makeOnUse may be changed through this pointer;
    // findMount merely takes it as const.
    Mount* mount = const_cast<Mount*>(findMount(mounts(), *path));
    if (mount == nullptr) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return std::nullopt;
    }
    if (mount->makeOnUse) {
        detail::makeFolders(mount->posix);
        // Cleared after one attempt, so later paths skip the mkdir calls until the table is
        // rebuilt.
        mount->makeOnUse = false;
    }
    return walk(mount->posix, path->components, mount->windows.components.size());
}

// Like mapPath, but keeps the caller's spelling below the mount: it neither searches the disk for
// another case nor creates the default drive.
std::optional<std::string> spelledPath(std::string_view windowsPath) {
    const auto path = fullPath(windowsPath);
    if (!path) {
        SetLastError(windowsPath.empty() ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_NAME);
        return std::nullopt;
    }
    const Mount* mount = findMount(mounts(), *path);
    if (mount == nullptr) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return std::nullopt;
    }
    return spelt(mount->posix, path->components, mount->windows.components.size());
}

std::optional<std::string> unmapPath(std::string_view posixPath) {
    if (posixPath.empty() || posixPath.front() != '/')
        return std::nullopt;
    const std::string path = normalPosix(std::string(posixPath));
    const Mount* best = nullptr;
    for (const Mount& mount : mounts()) {
        // The longest POSIX root wins. With "D:" at "/data" and "C:\Work" at "/data/work",
        // "/data/work/a.txt" becomes "C:\Work\a.txt".
        if (coversPosix(mount.posix, path) && (best == nullptr || mount.posix.size() > best->posix.size()))
            best = &mount;
    }
    if (best == nullptr)
        return std::nullopt;
    WindowsPath result = best->windows;
    // Empty for the mount's own folder, else it starts with a slash, whose empty first part
    // appendComponents skips.
    std::string rest = path.substr(best->posix == "/" ? 0 : best->posix.size());
    // A POSIX name may hold "\\", which a Windows name cannot.
    if (rest.find('\\') != std::string::npos)
        return std::nullopt;
    // A name the code page cannot hold would lead back to a different file, so such a path has no
    // Windows form. Neither has one with a character like ":" or "?", which appendComponents
    // refuses.
    bool lossy = false;
    rest = utf8ToAnsi(rest, &lossy);
    std::replace(rest.begin(), rest.end(), '/', '\\');
    if (lossy || !appendComponents(result, rest))
        return std::nullopt;
    return format(result);
}

std::string windowsDirectory() {
    return settingFolder("Windows", "C:\\WINDOWS");
}

std::string tempDirectory() {
    return settingFolder("Temp", "C:\\TEMP");
}

namespace detail {

std::optional<std::string> resolvePath(std::string_view windowsPath) {
    return mapPath(windowsPath);
}

DWORD notFoundError(const std::string& posixPath) {
    // For "/x" this is empty, and the root is checked instead.
    const std::string parent = posixPath.substr(0, posixPath.rfind('/'));
    struct stat info {};
    const bool folder = stat(parent.empty() ? "/" : parent.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    return folder ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

// Takes the errno value as an argument because the stat behind ENOENT may overwrite errno itself.
DWORD errorFromErrno(int error, const std::string& posixPath) {
    switch (error) {
    case ENOENT:
        return notFoundError(posixPath);
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
        return ERROR_ACCESS_DENIED;
    case EEXIST:
        return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY:
        return ERROR_DIR_NOT_EMPTY;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return ERROR_DISK_FULL;
    case ENAMETOOLONG:
        return ERROR_INVALID_NAME;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    default:
        return ERROR_GEN_FAILURE;
    }
}

bool isReadOnlyFile(const std::string& posixPath) {
    struct stat info {};
    // The owner's write bit stands for the attribute, whoever runs the program. Folders and
    // missing files answer false.
    return stat(posixPath.c_str(), &info) == 0 && S_ISREG(info.st_mode) && !(info.st_mode & S_IWUSR);
}

DWORD copyOut(std::string_view text, LPSTR buffer, DWORD size) {
    // The size counts the zero: "C:\TEMP\" has 8 characters, so a size of 8 answers 9 and writes
    // nothing, while 9 writes it and answers 8.
    if (buffer == nullptr || size <= text.size())
        return static_cast<DWORD>(text.size() + 1);
    text.copy(buffer, text.size());
    buffer[text.size()] = '\0';
    return static_cast<DWORD>(text.size());
}

std::optional<std::string> findEntry(const std::string& folder, std::string_view name) {
    struct stat info {};
    const std::string exact = folder + (folder == "/" ? "" : "/") + std::string(name);
    if (lstat(exact.c_str(), &info) == 0)
        return std::string(name);
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return std::nullopt;
    std::optional<std::string> best;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view entryName = entry->d_name;
        // readdir gives no fixed order, so the smallest name is taken to make the choice
        // repeatable: for "readme", "README" comes before "Readme".
        if (sameName(entryName, name) && (!best || entryName < *best))
            best = std::string(entryName);
    }
    closedir(dir);
    return best;
}

std::string executablePath() {
    char buffer[PATH_MAX];
    // readlink writes no closing zero, so the string is built from the length; a failure gives -1
    // and an empty answer.
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : std::string();
}

bool makeFolders(const std::string& posixPath) {
    // The search starts past the leading slash: "/a/b" makes "/a", then the whole path once no
    // slash is left. EEXIST lets levels already there pass; after another error errno is still
    // mkdir's, which CreateMutexA reports.
    for (std::size_t slash = posixPath.find('/', 1);; slash = posixPath.find('/', slash + 1)) {
        const std::string folder = posixPath.substr(0, slash);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

} // namespace detail
} // namespace win32

DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
    return win32::detail::copyOut(win32::format(win32::currentDirectory()), buffer, size);
}

BOOL SetCurrentDirectoryA(LPCSTR path) {
    if (path == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto windows = win32::fullPath(path);
    // mapPath sets the last error for a path neither call can resolve, so the return below adds
    // none.
    const auto posix = win32::mapPath(path);
    if (!windows || !posix)
        return FALSE;
    struct stat info {};
    if (stat(posix->c_str(), &info) != 0) {
        SetLastError(win32::detail::errorFromErrno(errno, *posix));
        return FALSE;
    }
    if (!S_ISDIR(info.st_mode)) {
        SetLastError(ERROR_DIRECTORY);
        return FALSE;
    }
    // Reached only after every check, so a failed call keeps the old directory. The process's own
    // directory is not changed, and POSIX calls with relative paths do not follow this one.
    win32::currentDirectory() = *windows;
    return TRUE;
}

DWORD GetTempPathA(DWORD size, LPSTR buffer) {
    const std::string folder = win32::tempDirectory();
    // The folder is made before its name is handed out, so a caller can create files in it at
    // once.
    win32::makeFolder(folder);
    return win32::detail::copyOut(folder.back() == '\\' ? folder : folder + "\\", buffer, size);
}

DWORD GetWindowsDirectoryA(LPSTR buffer, UINT size) {
    // Unlike GetTempPathA, this creates nothing and adds no trailing backslash.
    return win32::detail::copyOut(win32::windowsDirectory(), buffer, size);
}
