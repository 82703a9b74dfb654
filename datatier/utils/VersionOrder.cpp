/*
 * Compares dotted versions number by number: versionParts parses each text, and compareVersions
 * gives 1 when the offered version is newer, -1 when older, 0 when equal, and no value when a text
 * cannot be parsed.
 */
#include "datatier/utils/VersionOrder.h"

#include <algorithm>
#include <vector>

namespace Utils {

namespace {

// The decimal parts of a version, none when a part is not a number.
std::optional<std::vector<long long>> versionParts(const std::string& version) {
    std::vector<long long> parts;
    std::size_t at = 0;
    for (;;) {
        const std::size_t dot = version.find('.', at);
        const std::string part = version.substr(at, dot == std::string::npos ? std::string::npos : dot - at);
        // The nine-digit limit keeps std::stoll within range. Empty parts are refused, so "", "1."
        // and "1..2" all fail.
        if (part.empty() || part.size() > 9 || part.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        parts.push_back(std::stoll(part));
        if (dot == std::string::npos)
            return parts;
        at = dot + 1;
    }
}

} // namespace

std::optional<int> compareVersions(const std::string& offered, const std::string& installed) {
    const std::optional<std::vector<long long>> mine = versionParts(offered);
    if (!mine)
        return std::nullopt;
    // Checked after the offered version is parsed, so a malformed offer gives no result even when
    // nothing is installed.
    if (installed.empty())
        return 1;
    const std::optional<std::vector<long long>> theirs = versionParts(installed);
    if (!theirs)
        return std::nullopt;
    for (std::size_t i = 0; i < std::max(mine->size(), theirs->size()); ++i) {
        // Missing parts count as 0: "1.2" equals "1.2.0", and "1.10" is newer than "1.9" because
        // 10 > 9.
        const long long a = i < mine->size() ? (*mine)[i] : 0;
        const long long b = i < theirs->size() ? (*theirs)[i] : 0;
        if (a != b)
            return a < b ? -1 : 1;
    }
    return 0;
}

} // namespace Utils
