/*
 * Stores a compiled button's values as given, with no checks or conversion. Copying is member by
 * member, so a copy has its own label strings and can be relabelled separately.
 */
#include "glyphs/compilers/CompiledButtonInfo.h"

namespace GlyphMgmt {

CompiledButtonInfo::CompiledButtonInfo(const std::string& label, const std::string& altLabel, std::int16_t id,
                                       std::int16_t position, int kind, int style)
    : m_label(label), m_altLabel(altLabel), m_position(position), m_id(id), m_kind(kind), m_style(style) {}

CompiledButtonInfo::CompiledButtonInfo(const CompiledButtonInfo& other) = default;

CompiledButtonInfo& CompiledButtonInfo::operator=(const CompiledButtonInfo& other) = default;

CompiledButtonInfo::~CompiledButtonInfo() = default;

} // namespace GlyphMgmt
