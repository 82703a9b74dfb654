#pragma once

#include <cstdint>
#include <list>

#include "toolkit/mvc/MvcContainer.h"
#include "toolkit/mvc/MvcLayoutMgr.h"

namespace UIMgmt {

// Where one tool-bar button goes: its group (2 = primary, left to right;
// anything else = secondary, right to left), its order in the group, its
// vertical alignment (1 = centred) and whether showing the bar shows it.
// Descriptors with the same position share a place through the alternate
// chain; the id 6042 stands for a separator line.
class ToolBarBtnDescriptor {
public:
    static constexpr std::uint16_t SeparatorId = 6042;

    ToolBarBtnDescriptor(std::uint16_t id, std::uint16_t position, int kind, int alignment, bool shown);
    ToolBarBtnDescriptor(const ToolBarBtnDescriptor&) = delete;
    ToolBarBtnDescriptor& operator=(const ToolBarBtnDescriptor&) = delete;
    virtual ~ToolBarBtnDescriptor() = default;

    virtual std::uint16_t getId() const { return m_id; }
    virtual std::uint16_t getPosition() const { return m_position; }
    virtual int getKind() const { return m_kind; }
    virtual int getAlignment() const { return m_alignment; }
    virtual const GraphicsMgmt::Rect& getRect() const { return m_rect; }
    virtual ToolBarBtnDescriptor* getAlternate() const { return m_alternate; }
    virtual bool isShown() const { return m_shown; }
    virtual void setId(std::uint16_t id) { m_id = id; }
    virtual void setPosition(std::uint16_t position) { m_position = position; }
    virtual void setKind(int kind) { m_kind = kind; }
    virtual void setAlignment(int alignment) { m_alignment = alignment; }
    virtual void setRect(const GraphicsMgmt::Rect& rect) { m_rect = rect; }
    virtual void setShown(bool shown) { m_shown = shown; }
    virtual void setAlternate(ToolBarBtnDescriptor* alternate) { m_alternate = alternate; }

    bool isSeparator() const { return m_id == SeparatorId; }

private:
    std::uint16_t m_id;
    std::uint16_t m_position;
    int m_kind;
    int m_alignment;
    GraphicsMgmt::Rect m_rect;
    bool m_shown;
    ToolBarBtnDescriptor* m_alternate = nullptr;
};

using ToolBarBtnList = std::list<ToolBarBtnDescriptor*>;

// A bar of buttons (its keyed children) placed by their descriptors. The bar
// owns its descriptors and every alternate chained to them.
class ToolBarContainer : public MvcMgmt::MvcContainer {
public:
    ToolBarContainer();
    ~ToolBarContainer() override;

    using MvcMgmt::MvcContainer::setBounds;
    void paint(GraphicsMgmt::Graphics& graphics) override;
    // Hiding hides every button; showing shows exactly those whose
    // descriptors say shown.
    void setVisible(bool visible) override;
    void setBounds(int x, int y, int width, int height) override;

    virtual void setSecondaryButtonSpacing(std::int16_t spacing) { m_secondarySpacing = spacing; }
    virtual void setPrimaryButtonSpacing(std::int16_t spacing) { m_primarySpacing = spacing; }
    virtual void setSeparatorGap(std::int16_t gap) { m_separatorGap = gap; }
    // Takes ownership. A position already taken makes the descriptor that
    // entry's alternate; the entry keeps one alternate, the newest.
    virtual void addButton(ToolBarBtnDescriptor* descriptor);
    // Null while the group is empty.
    virtual ToolBarBtnList* getPrimaryButtons() const { return m_primary; }
    virtual ToolBarBtnList* getSecondaryButtons() const { return m_secondary; }
    virtual std::int16_t getSecondaryButtonSpacing() const { return m_secondarySpacing; }
    virtual std::int16_t getPrimaryButtonSpacing() const { return m_primarySpacing; }
    virtual std::int16_t getSeparatorGap() const { return m_separatorGap; }
    virtual void setRightEdgeVisible(bool visible) { m_rightEdge = visible; }
    virtual void setLeftEdgeVisible(bool visible) { m_leftEdge = visible; }

private:
    ToolBarBtnList* m_primary = nullptr;
    ToolBarBtnList* m_secondary = nullptr;
    std::int16_t m_secondarySpacing = 0;
    std::int16_t m_primarySpacing = 0;
    std::int16_t m_separatorGap = 0;
    bool m_leftEdge = true;
    bool m_rightEdge = true;
};

// Places a ToolBarContainer's buttons: the primary group from the left edge,
// the secondary group from the right edge.
class ToolBarLayoutMgr : public MvcMgmt::MvcLayoutMgr {
public:
    void layoutContainer(MvcMgmt::MvcContainer* container) override;
    // The visible buttons' widths side by side by the tallest button.
    const GraphicsMgmt::Size& preferredLayoutSize(MvcMgmt::MvcContainer* container) override;
    // No minimum: (-1, -1).
    const GraphicsMgmt::Size& minimumLayoutSize(MvcMgmt::MvcContainer* container) override;
    // The preferred size.
    const GraphicsMgmt::Size& maximumLayoutSize(MvcMgmt::MvcContainer* container) override;
};

} // namespace UIMgmt
