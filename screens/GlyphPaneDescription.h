#pragma once

// What a pane paints that a person points at or clicks, for the description
// of its window (platform/win32/user/WindowTree.h) that tests driving the
// program from outside read to know where to click: the links of a glyph
// page, by their text, its go-to buttons, by the message they go to, and
// pictures painted without a window of their own, by their key. None of
// these has a window of its own to describe it.

#include <functional>
#include <string>
#include <vector>

#include "glyphs/tree/Glyph.h"
#include "glyphs/tree/GlyphHotSpots.h"
#include "toolkit/graphics/Rect.h"

namespace ControlMgmt {
class Viewport;
}

namespace UIMgmt::GlyphPaneDescription {

// A picture the pane paints: its key, its place in the pane, and the text
// the pane draws over it (empty for none).
struct Picture {
    int key;
    GraphicsMgmt::Rect bounds;
    std::string text;
};

// The pane's page and hot spots as they are when the description is asked
// for (a null page when the pane shows none), and the pictures it shows.
struct Source {
    std::function<GlyphMgmt::GlyphPtr()> page;
    std::function<GlyphMgmt::GlyphHotSpotsPtr()> hotSpots;
    std::function<std::vector<Picture>()> pictures;
};

// A pane is described while it is listed: from its construction to its
// destruction.
void add(ControlMgmt::Viewport* pane, Source source);
void remove(ControlMgmt::Viewport* pane);

} // namespace UIMgmt::GlyphPaneDescription
