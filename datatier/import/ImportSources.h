#pragma once

#include <string>

// What an import brought in is known by its source: the file it read, known
// by the file itself rather than by the spelling of its path. The source is
// the file's full path with every link on it followed and every name spelt
// as the disk has it, so that a file reached through a link, or typed in
// other letter case, is the file it stands for; two files whose names differ
// only in letter case are two files, as the file system holds them. Sources
// that are not files (an Auto Entry partner's forms) are named by a text that
// no path can be (it holds a colon past the drive), which is compared as it
// stands.
namespace ImportMgmt::ImportSources {

// The full Windows path of the file a source names, links followed: a name
// without its folder is taken in the current folder, as the importers open
// it. A file that is not there (or not within the program's drives once its
// links are followed) keeps the full path it was named by; a text that names
// no file so ("Auto Entry: ...") stays as it is.
std::string fullPathOf(const std::string& file);

// The file's name without its folder.
std::string fileNameOf(const std::string& source);

// Whether a source kept in the return (a row's, a W-2's, a heading of the
// import record) is the source of the import now: the same file, however
// either path reaches it. Returns kept the file's name alone before they
// kept its path: a source kept so is the file of that name, whichever its
// folder and whatever the case of its letters.
bool isSameSource(const std::string& kept, const std::string& source);

// Whether the source was kept by its file's name alone.
bool isNameAlone(const std::string& kept);

} // namespace ImportMgmt::ImportSources
