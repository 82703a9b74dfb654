#pragma once

// Files of the session's drives, set up and read back by Windows path as a
// test needs them: contents, modification times, the read-only attribute.
// Each helper throws std::runtime_error when the path cannot be mapped or
// the file system refuses.

#include <cstdint>
#include <string>
#include <string_view>

namespace testdriver {

// The POSIX path of a Windows path of the session.
std::string posixPath(std::string_view windowsPath);

// Writes the bytes exactly, making the folders on the way.
void writeFile(std::string_view windowsPath, std::string_view bytes);
std::string readFile(std::string_view windowsPath);
bool fileExists(std::string_view windowsPath);
void makeFolder(std::string_view windowsPath);

// Copies an installation (a POSIX folder of the program's files) into the
// program folder C:\Program Files\Mavlet, over what is there.
void installProgramFiles(const std::string& installation);

void setReadOnly(std::string_view windowsPath, bool readOnly);
void setModificationTime(std::string_view windowsPath, std::int64_t secondsSinceEpoch);

} // namespace testdriver
