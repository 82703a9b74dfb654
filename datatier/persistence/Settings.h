#pragma once

#include <iosfwd>
#include <map>
#include <string>

#include "datatier/io/FileName.h"

namespace PersistanceMgmt {

// One named setting with the type of its first write and its value as text
// (Boolean "1" or "0", Integer in decimal, String as it is).
struct Setting {
    enum Type : char { Boolean = 'B', Integer = 'I', String = 'S' };
    Type type;
    std::string value;

    bool operator==(const Setting& other) const { return type == other.type && value == other.value; }
};

using Settings = std::map<std::string, Setting>;

// The settings file: one setting a line, "<type> <key>=<value>", the type a
// letter B, I or S. In keys and values a backslash starts an escape: "\\",
// "\n" and "\r" stand for a backslash, a line feed and a carriage return,
// "\=" for an "=" of the key. Blank lines and lines starting with "#" are
// comments; a line that does not read is skipped, so a damaged file loses
// only its damaged lines.
Settings readSettings(std::istream& in);
void writeSettings(std::ostream& out, const Settings& settings);

// An absent file reads as no settings; one that is not a regular file or
// is too large throws MavletException.
Settings readSettingsFile(const IOMgmt::FileName& file);
// Replaces the file through a unique temporary file beside it (owner-only),
// making the folder when missing; throws MavletException when the file
// cannot be written, leaving the old file as it was.
void writeSettingsFile(const IOMgmt::FileName& file, const Settings& settings);

} // namespace PersistanceMgmt
