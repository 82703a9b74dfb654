#pragma once

#include "toolkit/graphics/FontPool.h"

namespace WizardMgmt {

// The fonts the import wizards' pages write in: headings, body text and the
// body's bold emphasis.
inline constexpr int Heading = GraphicsMgmt::FontId_H1Font;
inline constexpr int Body = GraphicsMgmt::FontId_SmallKBFont;
inline constexpr int Emphasis = GraphicsMgmt::FontId_SmallBoldKBFont;

} // namespace WizardMgmt
