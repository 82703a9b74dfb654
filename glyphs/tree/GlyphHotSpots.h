#pragma once

#include <utility>
#include <vector>

#include "core/smartpointers/CountedPtr.h"

namespace GraphicsMgmt {
class Graphics;
}

namespace GlyphMgmt {

class FormAuditSyncInfoPtr;
class FormSyncInfoPtr;
class Glyph;
class HyperLinkInfoPtr;
class HypertextGlyph;

// The clickable glyphs of a page, each with an id: 3 a word or picture of a
// link, 4 a go-to-form button. The window hit-tests the mouse to a glyph and
// asks here what that glyph does. Every look-up compares glyph pointers in
// registration order; a glyph not registered has id -1 and no target. The
// glyphs are borrowed from the page's tree, which the hot spots must not
// outlive.
class GlyphHotSpots {
public:
    GlyphHotSpots() = default;
    GlyphHotSpots(const GlyphHotSpots&) = delete;
    GlyphHotSpots& operator=(const GlyphHotSpots&) = delete;
    virtual ~GlyphHotSpots();

    void addHotSpot(Glyph* glyph, int id);
    int getHotSpotId(const Glyph* glyph) const;
    // The link of the hypertext the glyph belongs to.
    HyperLinkInfoPtr getHyperLinkInfo(Glyph* glyph) const;
    HypertextGlyph* getHypertextGlyph(Glyph* glyph) const;
    // The jump targets of a go-to-form button.
    FormSyncInfoPtr getFormSyncInfo(Glyph* glyph) const;
    FormAuditSyncInfoPtr getFormAuditSyncInfo(Glyph* glyph) const;
    // Shows the glyph clicked (selected) or not, once per registration.
    void markClicked(Glyph* glyph, int id, bool selected);
    // Shows the glyph under the mouse or not, once per registration; with a
    // graphics context a button repaints at once.
    void markMouseOver(Glyph* glyph, GraphicsMgmt::Graphics* graphics, bool over);

private:
    bool isRegistered(const Glyph* glyph) const;

    std::vector<std::pair<Glyph*, int>> m_hotSpots;
};

SMARTPOINTERS_DECLARE_PTR(GlyphHotSpotsPtr, GlyphHotSpots);

} // namespace GlyphMgmt
