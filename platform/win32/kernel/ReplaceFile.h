#pragma once

// Replacing a file's contents in one step: the bytes go to a new file beside
// it, under a unique name made exclusively, which is flushed to the disk and
// then moved over the file, and the folder is flushed after it. A reader, a
// crash or a second writer finds the old contents or the new, never part of
// either, and no temporary file is left behind. Paths here are POSIX paths.

#include <string>
#include <string_view>

namespace win32::files {

// Writes every byte to the descriptor; false on an error.
bool writeAll(int descriptor, std::string_view bytes);

// Waits until the folder's entries are on the disk, so that after a power
// failure a renamed file is found under its new name. False when the disk
// reported an error.
bool folderReachesDisk(const std::string& posixFolder);

// Sixteen hexadecimal digits from the system's random source; "" when it
// gives none.
std::string randomSuffix();

// The folder part of a POSIX path ("." for a bare name).
std::string folderOf(const std::string& posixPath);

// Replaces the file's contents with the bytes, as above. A link is followed:
// the file it names is replaced. An existing file keeps its permissions; a
// new one gets those the process's file-creation mask leaves of 0666. False,
// with the file as it was, when any step failed or the path names a folder.
bool replaceFile(const std::string& posixPath, std::string_view bytes);

} // namespace win32::files
