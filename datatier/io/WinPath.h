#pragma once

#include <string>

// Text operations on the Windows-form paths the data tier keeps ("C:\dir\name.ext").
// Nothing here touches the disk.
namespace IOMgmt::WinPath {

constexpr char kSeparator = '\\';

// Turns every "/" into "\"; nothing else changes.
std::string normalize(const std::string& path);

bool endsWithSeparator(const std::string& path);

// Position just after the folder part: after the last "\" or after a drive
// "X:" with no separator; 0 when the path has no folder part.
std::size_t folderEnd(const std::string& path);

// "C:\a\b.txt" gives "C:\a\" with the separator and "C:\a" without; the root
// "C:\" keeps its separator either way, since "C:" would name the current
// folder of the drive.
std::string folderPart(const std::string& path, bool withSeparator);

// The last component ("b.txt"); "" for a path ending with a separator.
std::string lastComponent(const std::string& path);

// folder + "\" + name, without doubling a separator the folder already has.
std::string join(const std::string& folder, const std::string& name);

// Whether text can be one component of a file name: not empty, not "." or
// "..", and free of the characters Windows refuses (control characters and
// < > : " / \ | ? *). Names derived from outside input pass through this so
// that they cannot reach another folder.
bool isValidComponent(const std::string& text);

// Shortens the path to at most width characters by putting "..." in place of
// the middle folders ("C:\...\Returns\Smith.m06"); a negative width or a path
// that fits leaves it as it is.
std::string shorten(const std::string& path, int width);

} // namespace IOMgmt::WinPath
