#pragma once

#include <functional>
#include <string>

// Whole files for the data tier's own formats. A file is written to
// "<name>.tmp", flushed to the disk and then moved over the old one in one
// step, so that a crash, a power failure or a full disk leaves either the
// old file or the complete new one.
namespace PersistanceMgmt::WholeFile {

// False when the file cannot be opened or read.
bool read(const std::string& path, std::string& bytes);

// Moves the written temporary file over the target; true when done.
using ReplaceStep = std::function<bool(const std::string& temporary, const std::string& target)>;

// Writes the bytes, making the folder when missing. False when any step
// failed; the temporary file is then removed and the old file left as it was.
bool writeReplacing(const std::string& path, const std::string& bytes);
bool writeReplacing(const std::string& path, const std::string& bytes, const ReplaceStep& replace);

} // namespace PersistanceMgmt::WholeFile
