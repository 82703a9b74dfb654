#include "datatier/persistence/Settings.h"

#include <istream>
#include <optional>
#include <ostream>
#include <sstream>

#include "datatier/base/MavletException.h"
#include "datatier/io/SafeFiles.h"
#include "datatier/persistence/WholeFile.h"
#include "platform/win32/kernel/PathSpace.h"

#include <sys/stat.h>

namespace PersistanceMgmt {

namespace {

std::string escape(const std::string& text, bool isKey) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '=' && isKey)
            out += "\\=";
        else
            out += c;
    }
    return out;
}

// Decodes from `at` up to an unescaped "=" (key) or the end (value); false on a bad escape.
bool unescape(const std::string& line, std::size_t& at, bool isKey, std::string& out) {
    while (at < line.size()) {
        const char c = line[at++];
        if (c == '=' && isKey)
            return true;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (at >= line.size())
            return false;
        const char e = line[at++];
        if (e == '\\' || e == '=')
            out += e;
        else if (e == 'n')
            out += '\n';
        else if (e == 'r')
            out += '\r';
        else
            return false;
    }
    return !isKey;
}

bool validValue(Setting::Type type, const std::string& value) {
    if (type == Setting::Boolean)
        return value == "0" || value == "1";
    if (type == Setting::Integer) {
        std::size_t digits = (!value.empty() && value[0] == '-') ? 1 : 0;
        if (digits == value.size() || value.size() > 11)
            return false;
        for (std::size_t i = digits; i < value.size(); ++i)
            if (value[i] < '0' || value[i] > '9')
                return false;
        const long long number = std::stoll(value);
        return number >= -2147483648LL && number <= 2147483647LL;
    }
    return true;
}

} // namespace

Settings readSettings(std::istream& in) {
    Settings settings;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() < 3 || line[0] == '#' || line[1] != ' ')
            continue;
        const char type = line[0];
        if (type != Setting::Boolean && type != Setting::Integer && type != Setting::String)
            continue;
        std::size_t at = 2;
        std::string key, value;
        if (!unescape(line, at, true, key) || key.empty() || !unescape(line, at, false, value))
            continue;
        if (!validValue(static_cast<Setting::Type>(type), value))
            continue;
        settings[key] = Setting{static_cast<Setting::Type>(type), value};
    }
    return settings;
}

void writeSettings(std::ostream& out, const Settings& settings) {
    out << "# Mavlet 2006 settings\n";
    for (const auto& [key, setting] : settings)
        out << static_cast<char>(setting.type) << ' ' << escape(key, true) << '='
            << escape(setting.value, false) << '\n';
}

Settings readSettingsFile(const IOMgmt::FileName& file) {
    std::string bytes;
    switch (IOMgmt::SafeFiles::readRegular(file.getDisplayName(-1), WholeFile::kDefaultLimit, bytes)) {
    case IOMgmt::SafeFiles::ReadStatus::Read:
        break;
    case IOMgmt::SafeFiles::ReadStatus::Missing:
        return Settings();
    default:
        throw Exceptions::MavletException("The settings file " + file.getDisplayName(-1) + " cannot be read.",
                                          "Settings", "readSettingsFile");
    }
    std::istringstream in(bytes);
    return readSettings(in);
}

namespace {

// Whether the file is already what writing these bytes would leave: a
// regular file of its owner's alone holding exactly them. A start that
// changes no setting then writes nothing.
bool holdsAlready(const std::string& path, const std::string& bytes) {
    const std::optional<std::string> native = win32::mapPath(path);
    struct stat info {};
    if (!native || ::lstat(native->c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        (info.st_mode & 07777) != IOMgmt::SafeFiles::kOwnerOnly ||
        static_cast<unsigned long long>(info.st_size) != bytes.size())
        return false;
    std::string held;
    return IOMgmt::SafeFiles::readRegular(path, bytes.size(), held) == IOMgmt::SafeFiles::ReadStatus::Read &&
           held == bytes;
}

} // namespace

void writeSettingsFile(const IOMgmt::FileName& file, const Settings& settings) {
    std::ostringstream out;
    writeSettings(out, settings);
    const std::string path = file.getDisplayName(-1);
    if (holdsAlready(path, out.str()))
        return;
    if (!IOMgmt::SafeFiles::writeReplacing(path, out.str()))
        throw Exceptions::MavletException("The settings file " + path + " cannot be written.", "Settings",
                                          "writeSettingsFile");
}

} // namespace PersistanceMgmt
