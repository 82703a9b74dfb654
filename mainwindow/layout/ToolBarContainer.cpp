/*
 * Sorts button descriptors into a primary and a secondary list, places the bar's keyed children by
 * them, and paints the bar's edges and separators. A descriptor holds no button: layout and
 * showing look the child up by the descriptor's id and pass over an id that has no child. A
 * separator is painted rather than being a child; layout stores its rectangle in the descriptor
 * and paint draws from there, so layout has to run before paint can show a separator in its place.
 */
#include "mainwindow/layout/ToolBarContainer.h"

#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Graphics.h"

using GraphicsMgmt::Color;
using GraphicsMgmt::Rect;
using GraphicsMgmt::Size;

namespace UIMgmt {

namespace {

constexpr int CentredAlignment = 1;
constexpr int PrimaryKind = 2;

// Pen and fill get the same colour so that the rectangle's outline matches its inside. Both stay
// changed afterwards; paint puts the caller's colours back at its end.
void fillEdge(GraphicsMgmt::Graphics& graphics, int colorId, int left, int top, int right, int bottom) {
    const Color color(colorId);
    graphics.setPenColor(color);
    graphics.setFillColor(color);
    graphics.drawRect(left, top, right, bottom);
}

void line(GraphicsMgmt::Graphics& graphics, int colorId, int x1, int y1, int x2, int y2) {
    graphics.setPenColor(Color(colorId));
    graphics.drawLine(x1, y1, x2, y2);
}

void deleteList(ToolBarBtnList* list) {
    if (list == nullptr)
        return;
    // The list holds plain pointers, so deleting it alone would leave the descriptors behind. The
    // next alternate is read before the delete because the link lives in the object being deleted.
    for (ToolBarBtnDescriptor* entry : *list) {
        while (entry != nullptr) {
            ToolBarBtnDescriptor* next = entry->getAlternate();
            delete entry;
            entry = next;
        }
    }
    delete list;
}

// Calls `action` with the descriptor and then each alternate of its chain.
template <class Action> void forChain(ToolBarBtnDescriptor* descriptor, Action action) {
    // The link is read after the action has run, so an action must not delete the descriptor it is
    // given.
    for (; descriptor != nullptr; descriptor = descriptor->getAlternate())
        action(descriptor);
}

// The top of a child of this height in the row `r`.
int rowTop(const Rect& r, const ToolBarBtnDescriptor& descriptor, int height) {
    if (descriptor.getAlignment() != CentredAlignment)
        return r.top;
    // Half of the spare height goes above the child: a 21-pixel child in a 30-pixel row starts 4
    // pixels down, as 9 / 2 drops the remainder.
    return r.top + static_cast<std::int16_t>((r.getHeight() - height) / 2);
}

Rect separatorRect(const Rect& r, int x, std::int16_t gap) {
    // The gap is the length the line keeps, not the space around it: in a 30-pixel row with a gap
    // of 20, off is 5 and the line runs from top + 5 to bottom - 5.
    const std::uint16_t off = static_cast<std::uint16_t>((r.getHeight() - gap) / 2);
    return Rect(x, r.top + off, x + 1, r.bottom - off);
}

// Places the chain's children at the x that `xFor` gives for each width;
// answers the width of the last child placed.
template <class XFor>
int placeChain(MvcMgmt::MvcContainer& bar, ToolBarBtnDescriptor* descriptor, const Rect& r, XFor xFor) {
    // Stays 0 if no id in the chain has a child. Visibility is not looked at, so hidden alternates
    // are placed too; a chain of widths 80 and 60 answers 60.
    int lastWidth = 0;
    forChain(descriptor, [&](ToolBarBtnDescriptor* d) {
        MvcMgmt::MvcComponentPtr child = bar.getWithKey(d->getId());
        if (child.isNull())
            return;
        child->setLocation(xFor(child->getWidth()), rowTop(r, *d, child->getHeight()));
        lastWidth = child->getWidth();
    });
    return lastWidth;
}

} // namespace

ToolBarBtnDescriptor::ToolBarBtnDescriptor(std::uint16_t id, std::uint16_t position, int kind, int alignment,
                                           bool shown)
    : m_id(id), m_position(position), m_kind(kind), m_alignment(alignment), m_shown(shown) {}

ToolBarContainer::ToolBarContainer() {
    // With zero insets paint draws no edges, so the edge flags, though true from the start, matter
    // only once the insets are positive.
    setInsets(GraphicsMgmt::Insets(0, 0, 0, 0));
}

ToolBarContainer::~ToolBarContainer() {
    deleteList(m_primary);
    deleteList(m_secondary);
}

void ToolBarContainer::setBounds(int x, int y, int width, int height) {
    MvcComponent::setBounds(x, y, width, height);
}

void ToolBarContainer::addButton(ToolBarBtnDescriptor* descriptor) {
    // A reference to the member pointer, so that a list created below is stored in the bar itself.
    // Kind and position decide the place at this moment; changing them on the descriptor later
    // does not move it.
    ToolBarBtnList*& list = descriptor->getKind() == PrimaryKind ? m_primary : m_secondary;
    if (list == nullptr)
        list = new ToolBarBtnList;
    for (auto it = list->begin(); it != list->end(); ++it) {
        ToolBarBtnDescriptor* entry = *it;
        if (entry->getPosition() == descriptor->getPosition()) {
            // One alternate per place: the newest replaces (and frees) the
            // one before it.
            delete entry->getAlternate();
            entry->setAlternate(descriptor);
            return;
        }
        // The list is kept in ascending position, so the first larger one marks the spot: adding
        // 20 to 10 and 30 inserts it before 30.
        if (entry->getPosition() > descriptor->getPosition()) {
            list->insert(it, descriptor);
            return;
        }
    }
    list->push_back(descriptor);
}

void ToolBarContainer::setVisible(bool visible) {
    if (!visible) {
        // Hiding goes through the children, showing through the descriptors. A child without a
        // descriptor is therefore hidden here but not shown again by the other branch.
        for (MvcMgmt::MvcComponentIter it = getComponents(); !it.isDone(); it.advance())
            it.nextField()->setVisible(false);
    } else {
        for (ToolBarBtnList* list : {m_primary, m_secondary}) {
            if (list == nullptr)
                continue;
            for (ToolBarBtnDescriptor* entry : *list) {
                if (entry->isSeparator())
                    continue;
                forChain(entry, [this](ToolBarBtnDescriptor* d) {
                    MvcMgmt::MvcComponentPtr child = getWithKey(d->getId());
                    if (!child.isNull())
                        child->setVisible(d->isShown());
                });
            }
        }
    }
    MvcContainer::setVisible(visible);
    invalidate();
}

void ToolBarContainer::paint(GraphicsMgmt::Graphics& graphics) {
    // Kept for the end of the method, because the helpers below change the colours of the caller's
    // graphics.
    const Color pen = graphics.getPenColor();
    const Color fillColor = graphics.getFillColor();
    graphics.setPenColor(Color(GraphicsMgmt::ColorId_ToolBarBackground));
    graphics.setFillColor(Color(GraphicsMgmt::ColorId_ToolBarBackground));

    const Rect b = getBounds();
    const GraphicsMgmt::Insets& insets = getInsets();
    if (!insets.isEmpty()) {
        if (insets.top > 0)
            line(graphics, GraphicsMgmt::ColorId_White, b.left, b.top, b.right, b.top);
        if (insets.left > 0 && m_leftEdge) {
            // The wider fill comes first and the next one covers its outer column, leaving one
            // pixel of each colour. In the other order the outer line would be lost. The right
            // edge mirrors this.
            fillEdge(graphics, GraphicsMgmt::ColorId_AppBackground, b.left, b.top, b.left + 2, b.bottom);
            fillEdge(graphics, GraphicsMgmt::ColorId_PersistentNavBackground, b.left, b.top, b.left + 1,
                     b.bottom);
        }
        if (insets.right > 0 && m_rightEdge) {
            fillEdge(graphics, GraphicsMgmt::ColorId_AppBackground, b.right - 2, b.top, b.right, b.bottom);
            fillEdge(graphics, GraphicsMgmt::ColorId_PersistentNavBackground, b.right - 1, b.top, b.right,
                     b.bottom);
        }
        if (insets.bottom > 0) {
            // With both side edges shown, the bottom lines stop 2 pixels short at each end so as
            // not to overwrite them; with either edge off they run the full width.
            const bool edges = m_leftEdge && m_rightEdge;
            const int from = edges ? b.left + 2 : b.left;
            const int to = edges ? b.right - 2 : b.right;
            line(graphics, GraphicsMgmt::ColorId_ToolBarBorder, from, b.bottom - 2, to, b.bottom - 2);
            line(graphics, GraphicsMgmt::ColorId_White, from, b.bottom - 1, to, b.bottom - 1);
        }
    }
    if (m_primary != nullptr) {
        for (ToolBarBtnDescriptor* d : *m_primary) {
            if (!d->isSeparator())
                continue;
            const Rect& r = d->getRect();
            // The second line lies one pixel to the right of the one-pixel rectangle, inside the 4
            // pixels that layout sets aside. Secondary separators are a single line and get 2
            // pixels.
            line(graphics, GraphicsMgmt::ColorId_PrimaryNavBackground, r.left, r.top + 1, r.left,
                 r.bottom - 1);
            line(graphics, GraphicsMgmt::ColorId_White, r.left + 1, r.top + 1, r.left + 1, r.bottom - 1);
        }
    }
    if (m_secondary != nullptr) {
        for (ToolBarBtnDescriptor* d : *m_secondary) {
            if (!d->isSeparator())
                continue;
            const Rect& r = d->getRect();
            line(graphics, GraphicsMgmt::ColorId_PrimaryNavBackground, r.left, r.top, r.left, r.bottom);
        }
    }
    graphics.setPenColor(pen);
    graphics.setFillColor(fillColor);
}

void ToolBarLayoutMgr::layoutContainer(MvcMgmt::MvcContainer* container) {
    auto* bar = dynamic_cast<ToolBarContainer*>(container);
    if (bar == nullptr)
        return;
    // The room still free: the primary group moves its left side inwards, the secondary group its
    // right. Children are placed in the same coordinates as the bar's bounds, not relative to the
    // bar.
    Rect r = bar->getBounds();
    if (!bar->getInsets().isEmpty())
        r.shrink(bar->getInsets());

    if (ToolBarBtnList* primary = bar->getPrimaryButtons()) {
        r.left += bar->getPrimaryButtonSpacing();
        for (ToolBarBtnDescriptor* d : *primary) {
            if (d->isSeparator()) {
                d->setRect(separatorRect(r, r.left, bar->getSeparatorGap()));
                r.left += 4;
                continue;
            }
            // Copied before r.left moves, so that all alternates start at the same x. From 10, a
            // button 80 wide puts the next place at 92.
            const int x = r.left;
            r.left += placeChain(*bar, d, r, [x](int) { return x; }) + 2;
        }
    }
    if (ToolBarBtnList* secondary = bar->getSecondaryButtons()) {
        r.right -= bar->getSecondaryButtonSpacing();
        for (ToolBarBtnDescriptor* d : *secondary) {
            if (d->isSeparator()) {
                // A secondary separator stands against the right edge of
                // the room that is left.
                d->setRect(separatorRect(r, r.right - 1, bar->getSeparatorGap()));
                r.right -= 2;
                continue;
            }
            // Alternates share their right edge here, so x depends on each width: from 200, a
            // child 60 wide goes to 140 and the next right edge is 138.
            const int right = r.right;
            r.right -= placeChain(*bar, d, r, [right](int width) { return right - width; }) + 2;
        }
    }
}

const Size& ToolBarLayoutMgr::preferredLayoutSize(MvcMgmt::MvcContainer* container) {
    int width = 0;
    int height = 0;
    for (MvcMgmt::MvcComponentIter it = container->getComponents(); !it.isDone(); it.advance()) {
        MvcMgmt::MvcComponentPtr child = it.nextField();
        if (child->isVisible())
            width += child->getWidth();
        // Hidden children count for the height though not for the width: a visible 80 by 21 and a
        // hidden 60 by 25 give 80 by 25 before insets. Spacings and separators are not added.
        if (child->getHeight() > height)
            height = child->getHeight();
    }
    const GraphicsMgmt::Insets& insets = container->getInsets();
    container->setPreferredSize(width + insets.left + insets.right, height + insets.top + insets.bottom);
    return container->getPreferredSizeValue();
}

const Size& ToolBarLayoutMgr::minimumLayoutSize(MvcMgmt::MvcContainer* container) {
    container->setMinimumSize(-1, -1);
    return container->getMinimumSizeValue();
}

const Size& ToolBarLayoutMgr::maximumLayoutSize(MvcMgmt::MvcContainer* container) {
    // Works the preferred size out afresh, which also overwrites the one stored in the container.
    container->setMaximumSize(preferredLayoutSize(container));
    return container->getMaximumSizeValue();
}

} // namespace UIMgmt
