#pragma once

#include <string>

// What an import brought in is known by its source: the file it read, by its
// full path, so that two files of one name in two folders are two sources,
// and the same file imported again is the same one. Sources that are not
// files (an Auto Entry partner's forms) are named by a text that no path
// can be (it holds no drive), which is compared the same way.
namespace ImportMgmt::ImportSources {

// The full Windows path of the file a source names: a name without its
// folder is taken in the current folder, as the importers open it. A text
// that names no file so ("Auto Entry from ...") stays as it is.
std::string fullPathOf(const std::string& file);

// The file's name without its folder.
std::string fileNameOf(const std::string& source);

// Whether a source kept in the return (a row's, a W-2's, a heading of the
// import record) is the source of the import now, whatever the case of its
// letters. Returns kept the file's name alone before they kept its path: a
// source kept so is the file of that name, whichever its folder.
bool isSameSource(const std::string& kept, const std::string& source);

// Whether the source was kept by its file's name alone.
bool isNameAlone(const std::string& kept);

} // namespace ImportMgmt::ImportSources
