#pragma once

#include "toolkit/graphics/FontPool.h"

namespace GlyphReportMgmt {

// What the reports share of their look: the fonts they write in and the width
// of their buttons.
inline constexpr int NormalFont = GraphicsMgmt::FontId_NormalFont;
inline constexpr int BoldFont = GraphicsMgmt::FontId_BoldFont;
inline constexpr int ButtonWidth = 70;

} // namespace GlyphReportMgmt
