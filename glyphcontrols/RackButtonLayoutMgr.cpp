/*
 * Works out where the buttons of a rack go and how much room the rack asks for. Measuring and
 * placing both start from the places that hold a button, so an empty place takes neither room nor
 * gap. layoutContainer reserves the widths of the right and middle groups, settles collisions
 * between groups, then walks the buttons once with a moving left edge per group. The minimum and
 * maximum sizes go through preferredLayoutSize, so asking a rack for them updates its preferred
 * size too.
 */
#include "glyphcontrols/RackButtonLayoutMgr.h"

#include <algorithm>
#include <vector>

#include "datatier/base/StringUtils.h"
#include "toolkit/controls/DIBLabelButton.h"
#include "glyphcontrols/ButtonRackDescriptor.h"
#include "glyphcontrols/DIBLabelButtonRack.h"

namespace ControlMgmt {

namespace {

constexpr int MiddleKind = 0;
constexpr int LeftKind = 1;
constexpr int RightKind = 2;
constexpr int AnyKind = -1;
// A middle "Delete" button stands this far to the left of the middle group,
// apart from the buttons that lead on.
constexpr int DeleteOffset = 70;

// The shown places of the rack that hold a button, in order.
std::vector<const ButtonRackDescriptor*> shownEntries(MvcMgmt::MvcContainer* container) {
    std::vector<const ButtonRackDescriptor*> shown;
    // The cast gives null for a null container or one that is not a rack; the empty list then
    // leaves the callers' loops nothing to do.
    auto* rack = dynamic_cast<DIBLabelButtonRack*>(container);
    if (!rack)
        return shown;
    const auto& entries = rack->getButtons();
    // Places past the rack's button count are left out, and the size check keeps the index inside
    // the list.
    for (unsigned short i = 0; i < rack->getButtonCount() && i < entries.size(); ++i)
        if (entries[i]->getButton())
            shown.push_back(entries[i]);
    return shown;
}

} // namespace

int RackButtonLayoutMgr::groupWidth(MvcMgmt::MvcContainer* container, int kind) const {
    int width = 0;
    // Widths 50 and 60 with a gap of 5 give 120, not 115; a group without buttons gives 0.
    for (const ButtonRackDescriptor* entry : shownEntries(container))
        if (kind == AnyKind || entry->getKind() == kind)
            width += entry->getButton()->getWidth() + m_gap;
    return width;
}

int RackButtonLayoutMgr::getTotalWidth(MvcMgmt::MvcContainer* container) {
    return groupWidth(container, AnyKind);
}

int RackButtonLayoutMgr::getRightGroupWidth(MvcMgmt::MvcContainer* container) {
    return groupWidth(container, RightKind);
}

int RackButtonLayoutMgr::getMiddleGroupWidth(MvcMgmt::MvcContainer* container) {
    return groupWidth(container, MiddleKind);
}

void RackButtonLayoutMgr::layoutContainer(MvcMgmt::MvcContainer* container) {
    const std::vector<const ButtonRackDescriptor*> shown = shownEntries(container);
    const GraphicsMgmt::Rect bounds = container->getBounds();
    GraphicsMgmt::Rect right = bounds;
    GraphicsMgmt::Rect left = bounds;
    GraphicsMgmt::Rect middle = bounds;
    // With bounds from 10 to 590, one right button of 81 and a gap of 13, the group starts at 590
    // - 94 = 496 and its button ends at 577, one gap short of the edge.
    right.left += right.getWidth() - getRightGroupWidth(container);
    const int middleWidth = getMiddleGroupWidth(container);
    middle.left += (middle.getWidth() - middleWidth) / 2;
    // A centred middle group that would touch the right one moves left as a whole. middleWidth
    // already ends in a gap, so this leaves at least two gaps between the groups.
    if (middle.left + middleWidth >= right.left) {
        middle.right = right.left - m_gap;
        middle.left = middle.right - middleWidth;
    }

    // When the left group would run into a centred middle group, the middle
    // group starts after it and its buttons share the room up to the right
    // group.
    int spacing = m_gap;
    const int n = static_cast<int>(shown.size());
    if (n > 3) {
        int middleCount = 0;
        int middleButtons = 0;
        for (const ButtonRackDescriptor* entry : shown)
            if (entry->getKind() == MiddleKind) {
                ++middleCount;
                middleButtons += entry->getButton()->getWidth();
            }
        if (middleCount > 1) {
            const int lastWidth = shown.back()->getButton()->getWidth();
            if (left.left + lastWidth > middle.left) {
                const int room = right.left - (left.left + lastWidth);
                // The spare room is split into one share more than there are buttons: three
                // buttons totalling 180 in a room of 300 give 120 / 4 = 30. Buttons that fill or
                // exceed the room get 0, so the spacing never turns negative.
                spacing = room > middleButtons ? (room - middleButtons) / (middleCount + 1) : 0;
                middle.left = left.left + lastWidth + spacing + 2;
            }
        }
    }

    for (const ButtonRackDescriptor* entry : shown) {
        DIBLabelButton* button = entry->getButton();
        const int width = button->getWidth();
        const int height = button->getHeight();
        // A column moves only left.top; the group positions worked out above play no part in it.
        if (m_vertical) {
            button->setLocation(left.left, left.top);
            left.top += height + m_gap;
        } else if (entry->getKind() == LeftKind) {
            // A button 22 high in a rack 40 high goes (40 - 22) / 2 = 9 below the top; one 50 high
            // starts 5 above it.
            button->setLocation(left.left, left.top + (left.getHeight() - height) / 2);
            left.left += width + m_gap;
        } else if (entry->getKind() == MiddleKind) {
            const int y = middle.top + (middle.getHeight() - height) / 2;
            if (Utils::MVStringUtils::stricmp(entry->getLabel(), "delete") == 0) {
                // middle.left stays put, so the next middle button takes this start: with the edge
                // at 198, Delete goes to 128 and its follower to 198. Delete's width still counts
                // in the centring.
                button->setLocation(middle.left - DeleteOffset, y);
            } else {
                button->setLocation(middle.left, y);
                middle.left += width + spacing;
            }
        } else {
            button->setLocation(right.left, right.top + (right.getHeight() - height) / 2);
            right.left += width + m_gap;
        }
    }
}

const GraphicsMgmt::Size& RackButtonLayoutMgr::preferredLayoutSize(MvcMgmt::MvcContainer* container) {
    int width = 0;
    int height = 0;
    for (const ButtonRackDescriptor* entry : shownEntries(container)) {
        const DIBLabelButton* button = entry->getButton();
        if (m_vertical) {
            width = std::max(width, button->getWidth());
            height += m_gap + button->getHeight();
        } else {
            height = std::max(height, button->getHeight());
            width += m_gap + button->getWidth();
        }
    }
    // Only a rack has its stored size replaced; another container answers with the one it already
    // had.
    if (dynamic_cast<DIBLabelButtonRack*>(container))
        container->setPreferredSize(width, height);
    return container->getPreferredSizeValue();
}

const GraphicsMgmt::Size& RackButtonLayoutMgr::minimumLayoutSize(MvcMgmt::MvcContainer* container) {
    if (dynamic_cast<DIBLabelButtonRack*>(container)) {
        // Measures again instead of reading the stored preferred size, so the result follows the
        // buttons held now.
        const GraphicsMgmt::Size size = preferredLayoutSize(container);
        container->setMinimumSize(size.width, size.height);
    }
    return container->getMinimumSizeValue();
}

const GraphicsMgmt::Size& RackButtonLayoutMgr::maximumLayoutSize(MvcMgmt::MvcContainer* container) {
    if (dynamic_cast<DIBLabelButtonRack*>(container)) {
        const GraphicsMgmt::Size size = preferredLayoutSize(container);
        container->setMaximumSize(size.width, size.height);
    }
    return container->getMaximumSizeValue();
}

} // namespace ControlMgmt
