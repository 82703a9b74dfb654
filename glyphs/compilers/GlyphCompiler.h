#pragma once

#include "glyphs/compilers/GlyphFontTranslator.h"
#include "glyphs/tree/GlyphHotSpots.h"
#include "glyphs/tree/GlyphTabStops.h"
#include "toolkit/graphics/Point.h"

namespace DataMgmt {
class DisplayItem;
class DisplayList;
} // namespace DataMgmt

namespace GlyphMgmt {

class Glyph;
class TopLevelGlyph;

// Turns a display list into a glyph tree, item by item. The interpreters
// derive from it and read the items in handleItem; the frame keeps what they
// share: the container new glyphs go into, the origin of positioned glyphs,
// the focus order and hot spots collected, the font translation, and a
// nested compiler that items are routed to for a section (from the item
// that begins the section to the end opcode, which the outer compiler
// itself receives). A compiler serves one page; the tree outlives it, and
// the focus order and hot spots live on in shares taken from it.
class GlyphCompiler {
public:
    GlyphCompiler();
    GlyphCompiler(const GlyphCompiler&) = delete;
    GlyphCompiler& operator=(const GlyphCompiler&) = delete;
    // Also deletes a nested compiler whose section a malformed list never
    // ended.
    virtual ~GlyphCompiler();

    // Makes the root the current container, routes every item of the list
    // and hands the root a share of the focus order.
    virtual void compile(TopLevelGlyph* root, DataMgmt::DisplayList* list);
    // Interprets one item; an item the interpreter does not know is ignored.
    virtual void handleItem(DataMgmt::DisplayItem* item);
    virtual void setCurrentContainer(Glyph* glyph);
    virtual void setOrigin(int x, int y);

    // To the nested compiler while there is one, unless the item ends its
    // section; to this compiler otherwise.
    void dispatchItem(DataMgmt::DisplayItem* item);
    // Routes the items from now on to the nested compiler, which this
    // compiler owns until the section ends.
    void beginNestedCompiler(GlyphCompiler* nested, int endOpcode);
    // Stops the routing; with deleteNested the nested compiler is deleted,
    // without it the caller takes it back.
    void endNestedCompiler(bool deleteNested);
    GlyphCompiler* getNestedCompiler() const { return m_nestedCompiler; }

    int translateFont(int fontId) const;
    void setFontTranslator(const GlyphFontTranslatorPtr& translator) { m_fontTranslator = translator; }
    GlyphFontTranslatorPtr getFontTranslator() const { return m_fontTranslator; }
    GlyphTabStopsPtr getTabStops() const { return m_tabStops; }
    GlyphHotSpotsPtr getHotSpots() const { return m_hotSpots; }

protected:
    Glyph* getCurrentContainer() const { return m_currentContainer; }
    const GraphicsMgmt::Point& getOrigin() const { return m_origin; }

private:
    Glyph* m_currentContainer = nullptr;
    GraphicsMgmt::Point m_origin;
    GlyphTabStopsPtr m_tabStops;
    GlyphHotSpotsPtr m_hotSpots;
    GlyphFontTranslatorPtr m_fontTranslator;
    GlyphCompiler* m_nestedCompiler = nullptr;
    int m_nestedEndOpcode = 0;
};

} // namespace GlyphMgmt
