#pragma once

namespace UIMgmt {

// A pane measures its glyph page this much narrower than itself, and scrolls
// over the fallback extent in a direction the page measures no size in.
inline constexpr int MeasureMargin = 20;
inline constexpr int FallbackExtent = 100;

} // namespace UIMgmt
