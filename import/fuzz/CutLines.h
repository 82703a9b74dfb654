#pragma once

// A plain reading of which records of a TXF text the reader must refuse, for
// the fuzz targets to hold the reader's answers against: a line is a run of
// bytes of 32 and above, ended by any control byte; a line is the rest of a
// line cut in two when no line end (CR or LF) stands between it and the line
// before. The header runs up to its '^' line; each record up to its own; a
// last line that the text ends in the middle of is dropped. A record is
// refused when one of its lines, or that dropped last line, is such a rest.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace fuzztest {

struct TextLine {
    char code;
    bool cutBefore;  // the rest of a line cut in two
    bool terminated; // a control byte follows it
};

inline std::vector<TextLine> textLines(const std::uint8_t* data, std::size_t size) {
    std::vector<TextLine> lines;
    std::size_t at = 0;
    bool seenText = false;
    bool lineEndInGap = false;
    while (at < size) {
        if (data[at] < 32) {
            lineEndInGap = lineEndInGap || data[at] == '\n' || data[at] == '\r';
            ++at;
            continue;
        }
        const char code = static_cast<char>(data[at]);
        const bool cut = seenText && !lineEndInGap;
        while (at < size && data[at] >= 32)
            ++at;
        lines.push_back({code, cut, at < size});
        seenText = true;
        lineEndInGap = false;
    }
    return lines;
}

// Whether each record the reader answers is refused; nothing when the text
// does not open (its first line is no V line).
inline std::optional<std::vector<bool>> refusedRecords(const std::uint8_t* data, std::size_t size) {
    const std::vector<TextLine> lines = textLines(data, size);
    if (lines.empty() || (lines[0].code != 'V' && lines[0].code != 'v'))
        return std::nullopt;
    std::size_t next = 0;
    while (next < lines.size() && lines[next].code != '^')
        ++next;
    ++next;
    std::vector<bool> refused;
    bool taken = false;
    bool cut = false;
    for (; next < lines.size(); ++next) {
        const TextLine& line = lines[next];
        if (!line.terminated) {
            // Dropped: the text ends in its middle.
            if (taken)
                refused.push_back(cut || line.cutBefore);
            return refused;
        }
        taken = true;
        cut = cut || line.cutBefore;
        if (line.code == '^') {
            refused.push_back(cut);
            taken = cut = false;
        }
    }
    if (taken)
        refused.push_back(cut);
    return refused;
}

} // namespace fuzztest
