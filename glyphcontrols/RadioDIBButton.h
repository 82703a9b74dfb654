#pragma once

#include <memory>
#include <vector>

#include "toolkit/mvc/MvcContainer.h"

namespace Primitives {
class MVImmutableTopicIdentifier;
}

namespace ControlMgmt {

class RadioButtonLayoutMgr;
class RadioDIBBtnDescriptor;
class Viewport;

// A group of bitmap push buttons of which at most one is latched: the
// steps of a tab of the main window, the tabs of the state returns. Each
// button stands for an interview topic. When the group is given less width
// than its buttons need and its descriptors carry compact descriptors, it
// replaces its buttons by the compact ones once and for all.
//
// A click reaches the parent window as the button's command; its
// controllers latch the button (selectButton, setSelected) and act on its
// topic (getButtonTopic). The group handles no event.
class RadioDIBButton : public MvcMgmt::MvcContainer {
public:
    using DescriptorList = std::vector<RadioDIBBtnDescriptor*>;

    // Takes the list, its descriptors and their compact descriptors over,
    // and makes one button per descriptor, in order, as children keyed by
    // their control ids, gap pixels apart.
    RadioDIBButton(DescriptorList* descriptors, short gap, Viewport* parent);
    ~RadioDIBButton() override;

    using MvcMgmt::MvcComponent::setBounds;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void setVisible(bool visible) override;
    // The sizes of all buttons, hidden ones included, with a gap after each
    // along the row or column.
    int getHeight() const override;
    int getWidth() const override;
    // Narrower than the full buttons need, and with compact descriptors:
    // the compact buttons take the full ones' places for good, and the
    // selected one is latched again (MavletException "Accessing NULL
    // pointer" when none is selected, after the switch).
    void setBounds(int x, int y, int width, int height) override;
    // Enables every button; the group's own flag keeps its value.
    void setEnabled(bool enabled) override;

    virtual short getGap() const { return m_gap; }
    virtual void setVertical();
    virtual void setHorizontal();
    virtual bool isVertical() const { return m_vertical; }
    // Latches the button of the first descriptor (compact ones included)
    // standing for the topic, and releases the one latched before. A topic
    // no descriptor stands for throws MavletException "Accessing NULL
    // pointer" and changes nothing.
    virtual void setSelected(const Primitives::MVImmutableTopicIdentifier& topic);
    // The same by control id; an id no button has throws and changes
    // nothing.
    virtual void selectButton(short buttonId);
    // -1 when none is latched.
    virtual short getSelectedId() const { return m_selectedId; }
    // Owners fill in the topics through it after construction.
    virtual DescriptorList* getDescriptors() const { return m_descriptors; }
    // The topic of the latched button, of the button with that id; the
    // topic 0 when there is none.
    virtual const Primitives::MVImmutableTopicIdentifier& getSelectedTopic() const;
    virtual const Primitives::MVImmutableTopicIdentifier& getButtonTopic(short buttonId) const;

    // Makes the descriptor's button (and, hidden and unsized, its compact
    // button) in the parent's window.
    void addButton(RadioDIBBtnDescriptor* descriptor, Viewport* parent);

private:
    // Latches the child under buttonId after releasing the latched one;
    // throws with `method` before anything changes when either is missing.
    void latch(short buttonId, const char* method);
    void switchToCompact();

    bool m_vertical = false;
    DescriptorList* m_descriptors;
    std::vector<MvcMgmt::MvcComponentPtr> m_compactButtons;
    bool m_fullSet = false;
    unsigned short m_count = 0;
    short m_gap;
    short m_selectedId = -1;
    std::unique_ptr<RadioButtonLayoutMgr> m_layout;
};

} // namespace ControlMgmt
