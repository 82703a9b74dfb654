#pragma once

#include <optional>
#include <string>

namespace Utils {

// Compares two versions as numbers, dotted part by part ("2006.10.0" is
// newer than "2006.9.3"; a missing part counts as 0). Negative, 0 or
// positive as offered is older than, the same as or newer than installed;
// nothing when either is not made of decimal parts. An empty installed
// version (none known) is older than every readable offer.
std::optional<int> compareVersions(const std::string& offered, const std::string& installed);

} // namespace Utils
