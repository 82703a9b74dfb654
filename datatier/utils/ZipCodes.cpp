#include "datatier/utils/ZipCodes.h"

#include <map>
#include <utility>
#include <vector>

#include "datatier/base/StringUtils.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/TextLines.h"

namespace Utils {

namespace {

using Ranges = std::vector<std::pair<long, long>>;

// "350-352" or "569"; false for anything else.
bool parseRange(const std::string& word, std::pair<long, long>& range) {
    const std::size_t dash = word.find('-');
    bool okFirst = false, okLast = false;
    range.first = strToNum(word.substr(0, dash), okFirst);
    range.second = dash == std::string::npos ? range.first : strToNum(word.substr(dash + 1), okLast);
    return okFirst && (dash == std::string::npos || okLast);
}

// The table of the current installation, read on first use and again when
// the installation folder changes.
const std::map<int, Ranges>& table() {
    static std::string loadedFrom;
    static std::map<int, Ranges> ranges;
    const IOMgmt::FileNamePtr file =
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getZipCodeTableFile();
    if (file->getDisplayName(-1) == loadedFrom)
        return ranges;
    loadedFrom.clear();
    ranges.clear();
    for (const IOMgmt::TextLine& line : IOMgmt::readTextLines(*file)) {
        const std::vector<std::string> words = IOMgmt::splitWords(line.text);
        bool ok = false;
        const long state = words.empty() ? 0 : strToNum(words[0], ok);
        if (!ok)
            continue;
        Ranges& stateRanges = ranges[static_cast<int>(state)];
        std::pair<long, long> range;
        for (std::size_t i = 2; i < words.size(); ++i)
            if (parseRange(words[i], range))
                stateRanges.push_back(range);
    }
    loadedFrom = file->getDisplayName(-1);
    return ranges;
}

} // namespace

bool zipInRange(StateType state, long prefix3, long /*zip5*/) {
    const auto& ranges = table();
    const auto found = ranges.find(state);
    if (found == ranges.end())
        return true;
    for (const auto& range : found->second)
        if (prefix3 >= range.first && prefix3 <= range.second)
            return true;
    return false;
}

} // namespace Utils
