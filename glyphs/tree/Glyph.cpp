#include "glyphs/tree/Glyph.h"

#include "glyphs/tree/GlyphVisitor.h"

namespace GlyphMgmt {

using GraphicsMgmt::Point;
using GraphicsMgmt::Rect;
using MvcMgmt::MvcComponentPtr;

namespace {

// Every child of a glyph is a glyph.
Glyph* asGlyph(const MvcComponentPtr& child) {
    return static_cast<Glyph*>(child.get());
}

} // namespace

Glyph::Glyph() = default;

Glyph::~Glyph() = default;

void Glyph::paint(GraphicsMgmt::Graphics& graphics) {
    // By position over the live list, each child held while it paints.
    for (int i = 0; i < getComponentCount(); ++i) {
        const MvcComponentPtr child = getComponent(i);
        if (child->isVisible())
            child->paint(graphics);
    }
}

void Glyph::setBounds(int x, int y, int width, int height) {
    // The component's body also marks this container for layout, which a
    // glyph never has; nothing outside the glyph is touched.
    MvcMgmt::MvcComponent::setBounds(x, y, width, height);
}

void Glyph::accept(GlyphVisitor& visitor) {
    // A visit may insert glyphs behind the current child (a dynamic text
    // putting in its words), or take out words behind it; walking the live
    // list by position visits what is there. No visit takes out the child
    // being visited, so it is not held here: a layout pass walks every glyph
    // of a page several times.
    for (std::size_t i = 0; i < componentCount(); ++i) {
        Glyph* glyph = asGlyph(componentAt(i));
        visitor.enterChild(glyph);
        glyph->accept(visitor);
    }
}

bool Glyph::containsPoint(const Point& point) const {
    return getBounds().contains(point);
}

void Glyph::setBaselineOffset(int) {}

int Glyph::getBaseline() const {
    const Glyph* parent = getParentGlyph();
    return parent == nullptr ? 0 : parent->getBaseline();
}

Glyph* Glyph::getChildAt(const Point&) {
    return nullptr;
}

void Glyph::appendChild(Glyph* glyph) {
    addComponent(MvcComponentPtr(glyph));
}

void Glyph::appendChildWithKey(Glyph* glyph, int key) {
    const MvcComponentPtr child(glyph);
    addWithKey(child, key);
}

void Glyph::removeChild(Glyph* glyph) {
    for (int i = 0; i < getComponentCount(); ++i) {
        const MvcComponentPtr child = getComponent(i);
        if (child.get() == glyph) {
            remove(child);
            return;
        }
    }
}

Glyph* Glyph::getParentGlyph() const {
    return dynamic_cast<Glyph*>(getParent());
}

Glyph* Glyph::getChildGlyph(int index) const {
    return asGlyph(getComponent(index));
}

int Glyph::indexOfChild(const Glyph* glyph) const {
    for (int i = 0; i < getComponentCount(); ++i)
        if (getComponent(i).get() == glyph)
            return i;
    return -1;
}

Glyph* Glyph::findChildWithKey(int key) const {
    const MvcComponentPtr keyed = getWithKey(key);
    if (!keyed.isNull())
        return asGlyph(keyed);
    for (int i = 0; i < getComponentCount(); ++i) {
        const MvcComponentPtr grandchild = asGlyph(getComponent(i))->getWithKey(key);
        if (!grandchild.isNull())
            return asGlyph(grandchild);
    }
    return nullptr;
}

void Glyph::moveBy(int dx, int dy) {
    Rect bounds = getBounds();
    bounds.offsetBy(dx, dy);
    setBounds(bounds.left, bounds.top, bounds.getWidth(), bounds.getHeight());
    for (int i = 0; i < getComponentCount(); ++i)
        asGlyph(getComponent(i))->moveBy(dx, dy);
}

Rect Glyph::getChildrenBounds() const {
    Rect united;
    bool any = false;
    for (int i = 0; i < getComponentCount(); ++i) {
        const MvcComponentPtr child = getComponent(i);
        if (!child->isVisible())
            continue;
        if (any)
            united.unionWith(united, child->getBounds());
        else
            united = child->getBounds();
        any = true;
    }
    return any ? united : getBounds();
}

Glyph* Glyph::getGlyphAt(const Point& point) {
    if (m_hitTestChildrenOnly)
        return getChildAt(point);
    for (int i = 0; i < getComponentCount(); ++i) {
        Glyph* child = asGlyph(getComponent(i));
        if (!child->isVisible() || !child->containsPoint(point))
            continue;
        if (Glyph* hit = child->getGlyphAt(point))
            return hit;
        if (!child->isHitTestChildrenOnly())
            return child;
    }
    return isVisible() && containsPoint(point) ? this : nullptr;
}

} // namespace GlyphMgmt
