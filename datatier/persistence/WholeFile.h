#pragma once

#include <cstddef>
#include <string>

#include "datatier/io/SafeFiles.h"

// Whole files for the data tier's own formats, read and replaced through
// IOMgmt::SafeFiles: only regular files of a bounded size are read, and a
// file is written under a unique temporary name beside it, flushed to the
// disk and then moved over the old one in one step, so that a crash, a
// power failure, a full disk or a second writer leaves either the old file
// or the complete new one.
namespace PersistanceMgmt::WholeFile {

// The most a file of the data tier's own is read to, unless told otherwise.
constexpr std::size_t kDefaultLimit = std::size_t{64} << 20;

// False when the file cannot be opened or read, is not a regular file or
// holds more than the limit.
bool read(const std::string& path, std::string& bytes, std::size_t limit = kDefaultLimit);

using ReplaceStep = IOMgmt::SafeFiles::ReplaceStep;

// Writes the bytes, making the folder when missing. False when any step
// failed; the temporary file is then removed and the old file left as it was.
bool writeReplacing(const std::string& path, const std::string& bytes);
bool writeReplacing(const std::string& path, const std::string& bytes, const ReplaceStep& replace);

} // namespace PersistanceMgmt::WholeFile
