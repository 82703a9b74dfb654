#pragma once

#include "toolkit/mvc/MvcContainer.h"

namespace GlyphMgmt {

class GlyphVisitor;

// The node of every page the program draws itself. A glyph is a toolkit
// container whose children are glyphs, held in reading order: painting, hit
// testing, visiting and output all follow that order. Every bounds rectangle
// of a tree is in the page's coordinates; a child's rectangle is not relative
// to its parent and need not lie inside it.
class Glyph : public MvcMgmt::MvcContainer {
public:
    Glyph();
    ~Glyph() override;

    // Paints every visible child, in child order.
    void paint(GraphicsMgmt::Graphics& graphics) override;
    // Sets the rectangle only: a glyph has no window to move and no layout
    // manager to wake.
    void setBounds(int x, int y, int width, int height) override;
    using MvcMgmt::MvcComponent::setBounds;

    // Walks the children: enterChild, then the child's accept. The kinds
    // override it to call their own visit around (or instead of) that walk.
    virtual void accept(GlyphVisitor& visitor);
    // Inside the bounds, right and bottom excluded.
    virtual bool containsPoint(const GraphicsMgmt::Point& point) const;
    // Rows store the offset; other glyphs ignore it.
    virtual void setBaselineOffset(int offset);
    // The baseline of the row the glyph stands in: the parent glyph's, 0 at
    // the root.
    virtual int getBaseline() const;
    // The hit test of glyphs that are never reported themselves; null here.
    virtual Glyph* getChildAt(const GraphicsMgmt::Point& point);

    // The tree takes ownership of the glyph.
    void appendChild(Glyph* glyph);
    // Throws MavletException when the key is taken.
    void appendChildWithKey(Glyph* glyph, int key);
    // Removes (and releases) the first child that is this glyph, if any.
    void removeChild(Glyph* glyph);

    // Null at the root and under a parent that is no glyph (a viewport).
    Glyph* getParentGlyph() const;
    // Throws MavletException for a position not below the child count.
    Glyph* getChildGlyph(int index) const;
    // -1 when the glyph is not a child of this one.
    int indexOfChild(const Glyph* glyph) const;
    // The child under the key, else the first grandchild under it (by the
    // order of their parents); null when neither exists.
    Glyph* findChildWithKey(int key) const;

    // Moves the glyph and every descendant, shown or hidden.
    void moveBy(int dx, int dy);
    // The union of the visible children's bounds; the glyph's own bounds
    // when no child is visible.
    GraphicsMgmt::Rect getChildrenBounds() const;

    void setPaintSuppressed(bool suppressed) { m_paintSuppressed = suppressed; }
    bool isPaintSuppressed() const { return m_paintSuppressed; }
    void setHitTestChildrenOnly(bool childrenOnly) { m_hitTestChildrenOnly = childrenOnly; }
    bool isHitTestChildrenOnly() const { return m_hitTestChildrenOnly; }

    // The deepest visible glyph under the point (page coordinates), the
    // first in child order winning where glyphs overlap; null for none. The
    // result is borrowed from the tree.
    Glyph* getGlyphAt(const GraphicsMgmt::Point& point);

private:
    // A control or picture the owning screen covers with a real control
    // draws nothing while this is set.
    bool m_paintSuppressed = false;
    // The hit test asks getChildAt and never reports this glyph itself.
    bool m_hitTestChildrenOnly = false;
};

SMARTPOINTERS_DECLARE_PTR(GlyphPtr, Glyph);

} // namespace GlyphMgmt
