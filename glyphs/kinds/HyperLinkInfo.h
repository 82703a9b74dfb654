#pragma once

#include <cstdint>
#include <string>

#include "core/smartpointers/CountedPtr.h"

namespace GlyphMgmt {

// Where a link leads: the id given with the link and its target (a data-tier
// link, a help page or a web address). A null HyperLinkInfoPtr is no link.
class HyperLinkInfo {
public:
    HyperLinkInfo(std::uint16_t linkId, const std::string& link) : m_linkId(linkId), m_link(link) {}
    virtual ~HyperLinkInfo() = default;

    std::uint16_t getLinkId() const { return m_linkId; }
    std::string getLink() const { return m_link; }

private:
    std::uint16_t m_linkId;
    std::string m_link;
};

SMARTPOINTERS_DECLARE_PTR(HyperLinkInfoPtr, HyperLinkInfo);

} // namespace GlyphMgmt
