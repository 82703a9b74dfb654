#include "datatier/io/TextLines.h"

#include <istream>
#include <memory>

#include "datatier/base/MavletException.h"

namespace IOMgmt {

std::vector<TextLine> readTextLines(std::istream& in) {
    std::vector<TextLine> lines;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        const std::size_t first = text.find_first_not_of(" \t");
        if (first == std::string::npos || text[first] == '#')
            continue;
        lines.push_back({number, text});
    }
    return lines;
}

std::vector<TextLine> readTextLines(const FileName& file) {
    std::unique_ptr<std::istream> in(file.makeInputStream());
    if (!in)
        throw Exceptions::MavletException("The file " + file.getDisplayName(-1) + " cannot be read.",
                                          "TextLines", "readTextLines");
    return readTextLines(*in);
}

std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while ((at = text.find_first_not_of(" \t", at)) != std::string::npos) {
        const std::size_t end = text.find_first_of(" \t", at);
        words.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end;
    }
    return words;
}

} // namespace IOMgmt
