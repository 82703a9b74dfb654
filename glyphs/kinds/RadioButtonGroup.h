#pragma once

#include <cstdint>
#include <vector>

#include "core/smartpointers/CountedPtr.h"
#include "glyphs/tree/Glyph.h"

namespace GlyphMgmt {

class RadioButtonGroupItem;

// One group of radio buttons, shared by its buttons. The buttons are kept in
// the order they were made and are not owned; the group is used only while
// its page's tree lives.
class RadioButtonGroupInfo {
public:
    explicit RadioButtonGroupInfo(std::uint8_t groupId) : m_groupId(groupId) {}
    RadioButtonGroupInfo(const RadioButtonGroupInfo&) = delete;
    RadioButtonGroupInfo& operator=(const RadioButtonGroupInfo&) = delete;
    virtual ~RadioButtonGroupInfo();

    void addItem(RadioButtonGroupItem* item) { m_items.push_back(item); }
    // Every button of the group unselected.
    void clearSelection();
    std::uint8_t getGroupId() const { return m_groupId; }

private:
    std::uint8_t m_groupId;
    std::vector<RadioButtonGroupItem*> m_items;
};

SMARTPOINTERS_DECLARE_PTR(RadioButtonGroupInfoPtr, RadioButtonGroupInfo);

// The radio-group side of a radio button glyph: it joins its group when made,
// and selecting it unselects the rest of the group. Nothing is repainted;
// the caller repaints.
class RadioButtonGroupItem {
public:
    explicit RadioButtonGroupItem(const RadioButtonGroupInfoPtr& groupInfo);
    virtual ~RadioButtonGroupItem();

    virtual bool isSelected() const = 0;
    virtual void setSelected(bool selected) = 0;

    const RadioButtonGroupInfoPtr& getGroupInfo() const { return m_groupInfo; }

protected:
    // What both kinds of radio glyph do: selecting first unselects every
    // button of the group, this one included.
    bool selectedFlag() const { return m_selected; }
    void storeSelection(bool selected);

private:
    RadioButtonGroupInfoPtr m_groupInfo;
    bool m_selected = false;
};

// A radio button of a screen: a circle, with a black dot when selected.
class RadioButtonGlyph : public Glyph, public RadioButtonGroupItem {
public:
    explicit RadioButtonGlyph(const RadioButtonGroupInfoPtr& groupInfo);
    ~RadioButtonGlyph() override;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void accept(GlyphVisitor& visitor) override;
    // A box around the glyph, wider to the right where the label stands.
    bool containsPoint(const GraphicsMgmt::Point& point) const override;

    bool isSelected() const override { return selectedFlag(); }
    void setSelected(bool selected) override { storeSelection(selected); }
    std::uint8_t getGroupId() const { return getGroupInfo()->getGroupId(); }
};

} // namespace GlyphMgmt
