#pragma once

#include <iosfwd>
#include <memory>
#include <string>

// The data tier's only way to the disk. Every path is a Windows-form path of
// the platform's path space; the functions go through the platform's kernel
// calls, which map drive letters to folders of this machine.
namespace IOMgmt::Disk {

bool isFile(const std::string& path);
bool isDirectory(const std::string& path);
bool isReadOnly(const std::string& path);

// Creates the folder and every missing folder above it; true when it exists afterwards.
bool createDirectories(const std::string& path);
bool deleteFile(const std::string& path);

// Whether a new file can be created in the folder (made and removed again).
bool canCreateFileIn(const std::string& folder);

// Moves `from` over `to` in one step, so that `to` is either the old or the
// complete new file, never a half-written one.
bool replaceFile(const std::string& from, const std::string& to);

// Binary streams; null when the file cannot be opened. Output truncates.
std::unique_ptr<std::istream> openInput(const std::string& path);
std::unique_ptr<std::ostream> openOutput(const std::string& path);

// The running program's path ("...\Mavlet.exe") and the temporary folder, both
// without a trailing separator for the folder.
std::string programPath();
std::string temporaryFolder();

} // namespace IOMgmt::Disk
