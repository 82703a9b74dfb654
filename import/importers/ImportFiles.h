#pragma once

#include <string>

namespace ImportMgmt {

// Whether the file a person chose to import (a Windows path) holds nothing:
// no byte at all, or only blanks and line ends. False for a file that
// cannot be read (that is another message).
bool isEmptyFile(const std::string& path);

// What an import says of such a file, naming it.
std::string emptyFileText(const std::string& path);

} // namespace ImportMgmt
