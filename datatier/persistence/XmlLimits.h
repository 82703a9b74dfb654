#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace XmlDom {

// Bounds on the markup of a document a reader accepts, so that the time and
// memory a document costs stay in proportion to its size whatever it holds.
struct XmlLimits {
    std::size_t depth;      // elements open at once
    std::size_t attributes; // attributes of one element
    std::size_t text;       // bytes of one text or one attribute value
};

// What any XML file of the program's may hold.
inline constexpr XmlLimits kDocumentLimits{256, 256, std::size_t{10} << 20};

// Where and how a document goes beyond its limits.
struct LimitViolation {
    long line;
    std::string reason; // "an element has more than 256 attributes"
};

// Looks over the markup once, before any parser sees it. A document type
// declaration is refused too (it could define entities). Markup that is
// not well-formed is left for the parser to report.
std::optional<LimitViolation> findLimitViolation(std::string_view bytes, const XmlLimits& limits);

} // namespace XmlDom
