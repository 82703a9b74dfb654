#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "datatier/io/FileName.h"

namespace IOMgmt {

// One line of a text file of the installation, with its 1-based number.
struct TextLine {
    int number;
    std::string text;
};

// The lines of a text, without line ends; blank lines and lines whose first
// non-blank character is "#" are left out.
std::vector<TextLine> readTextLines(std::istream& in);

// The same from a file; throws MavletException naming the file when it cannot be read.
std::vector<TextLine> readTextLines(const FileName& file);

// Splits on blanks (space or tab), dropping empty pieces.
std::vector<std::string> splitWords(const std::string& text);

} // namespace IOMgmt
