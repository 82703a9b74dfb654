/*
 * Builds a group of buttons from its descriptors, keeps one of them latched and swaps in narrower
 * ones when room runs short. The children are keyed by control id, while the compact buttons wait
 * hidden in a separate list until setBounds calls for them. Both ways of selecting end in latch,
 * which records the id in m_selectedId; the topic getters search the descriptors, not the buttons.
 * Owners must therefore fill in the topics before selecting by topic.
 */
#include "glyphcontrols/RadioDIBButton.h"

#include <algorithm>

#include "datatier/base/MavletException.h"
#include "datatier/base/Primitives.h"
#include "toolkit/controls/DIBButton.h"
#include "glyphcontrols/RadioButtonLayoutMgr.h"
#include "glyphcontrols/RadioDIBBtnDescriptor.h"

namespace ControlMgmt {

namespace {

// What the topic getters answer when no button matches.
const Primitives::MVImmutableTopicIdentifier NoTopic(0);

const char* const ClassName = "RadioDIBButton";

[[noreturn]] void throwNullPointer(const char* method) {
    throw Exceptions::MavletException("Accessing NULL pointer", ClassName, method);
}

// Sets the current size and all three layout sizes alike, so the button's size hints leave no
// range to stretch or shrink in.
void sizeButton(MvcMgmt::MvcComponent& button, const RadioDIBBtnDescriptor& descriptor) {
    const int width = descriptor.getWidth();
    const int height = descriptor.getHeight();
    button.setSize(width, height);
    button.setPreferredSize(width, height);
    button.setMinimumSize(width, height);
    button.setMaximumSize(width, height);
}

// Calls `visit` on the descriptor and then on each compact descriptor
// linked behind it, until `visit` answers true; answers whether it did.
template <class Visit> bool anyInChain(RadioDIBBtnDescriptor* descriptor, Visit visit) {
    // The walk ends at a null link or a match, so a chain must not loop back on itself.
    for (; descriptor; descriptor = descriptor->getCompact())
        if (visit(*descriptor))
            return true;
    return false;
}

} // namespace

RadioDIBButton::RadioDIBButton(DescriptorList* descriptors, short gap, Viewport* parent)
    : m_descriptors(descriptors), m_gap(gap), m_layout(std::make_unique<RadioButtonLayoutMgr>()) {
    m_layout->setHorizontal();
    m_layout->setGap(static_cast<unsigned short>(gap));
    // The container gets a plain pointer; m_layout keeps ownership, which is why the destructor
    // has to detach it.
    setLayout(m_layout.get());
    m_count = static_cast<unsigned short>(descriptors->size());
    for (RadioDIBBtnDescriptor* descriptor : *descriptors)
        addButton(descriptor, parent);
    m_fullSet = true;
}

RadioDIBButton::~RadioDIBButton() {
    for (RadioDIBBtnDescriptor* descriptor : *m_descriptors)
        while (descriptor) {
            // The link is read before the delete, since it goes with the descriptor. Each
            // descriptor may stand in one chain only, or it would be deleted twice.
            RadioDIBBtnDescriptor* compact = descriptor->getCompact();
            delete descriptor;
            descriptor = compact;
        }
    delete m_descriptors;
    // The members are destroyed after this body and the base class after them, so without this the
    // base would be left with a pointer to a destroyed layout.
    setLayout(nullptr);
}

// Leaves m_descriptors alone: the topic searches find a button only if its descriptor is in that
// list as well.
void RadioDIBButton::addButton(RadioDIBBtnDescriptor* descriptor, Viewport* parent) {
    auto* button = new DIBButton(descriptor->getBitmapName(),
                                 static_cast<unsigned short>(descriptor->getButtonId()), parent);
    addWithKey(MvcMgmt::MvcComponentPtr(button), descriptor->getButtonId());
    sizeButton(*button, *descriptor);
    button->setClientData(static_cast<std::uintptr_t>(descriptor->getValue()));
    // Only the first compact link gets a button; links further down the chain are searched and
    // deleted but never shown.
    if (RadioDIBBtnDescriptor* compact = descriptor->getCompact()) {
        auto* compactButton = new DIBButton(compact->getBitmapName(),
                                            static_cast<unsigned short>(compact->getButtonId()), parent);
        compactButton->setClientData(static_cast<std::uintptr_t>(compact->getValue()));
        // Kept in the order the descriptors are added, which switchToCompact relies on. Not being
        // a child yet, the button counts in neither the layout nor the group's width.
        m_compactButtons.push_back(MvcMgmt::MvcComponentPtr(compactButton));
        compactButton->setVisible(false);
    }
}

void RadioDIBButton::paint(GraphicsMgmt::Graphics&) {}

void RadioDIBButton::setVisible(bool visible) {
    // Reaches only the present children, so compact buttons still waiting stay hidden when the
    // group is shown.
    for (MvcMgmt::MvcComponentIter it = getComponents(); !it.isDone(); it.advance())
        it.nextField()->setVisible(visible);
    MvcComponent::setVisible(visible);
    invalidate();
}

int RadioDIBButton::getHeight() const {
    int height = 0;
    for (MvcMgmt::MvcComponentIter it = getComponents(); !it.isDone(); it.advance()) {
        const int child = it.nextField()->getHeight();
        // Two buttons 22 high with a gap of 4 need 52 in a column but 22 in a row.
        height = m_vertical ? height + child + m_gap : std::max(height, child);
    }
    return height;
}

int RadioDIBButton::getWidth() const {
    int width = 0;
    for (MvcMgmt::MvcComponentIter it = getComponents(); !it.isDone(); it.advance()) {
        const int child = it.nextField()->getWidth();
        width = m_vertical ? std::max(width, child) : width + child + m_gap;
    }
    return width;
}

void RadioDIBButton::setBounds(int x, int y, int width, int height) {
    MvcComponent::setBounds(x, y, width, height);
    // getWidth() is what the children need, not the width just set. Three buttons of 50 with a gap
    // of 5 need 165: a width of 165 keeps them, 164 switches. m_fullSet stops a second switch.
    if (!m_compactButtons.empty() && m_fullSet && getWidth() > width)
        switchToCompact();
    invalidate();
}

void RadioDIBButton::switchToCompact() {
    // A descriptor without a compact picture keeps its full button.
    std::vector<MvcMgmt::MvcComponentPtr> kept;
    // The full buttons are fetched by key before removeAll takes the children away. An empty
    // pointer stands in for each one to be replaced, so kept has the same indexes as the
    // descriptor list.
    for (RadioDIBBtnDescriptor* descriptor : *m_descriptors)
        kept.push_back(descriptor->getCompact() ? MvcMgmt::MvcComponentPtr()
                                                : getWithKey(descriptor->getButtonId()));
    removeAll();
    std::size_t nextCompact = 0;
    for (std::size_t i = 0; i < m_descriptors->size(); ++i) {
        const RadioDIBBtnDescriptor* descriptor = (*m_descriptors)[i];
        if (const RadioDIBBtnDescriptor* compact = descriptor->getCompact()) {
            // nextCompact moves on only for descriptors with a compact one, matching the order in
            // addButton. The links must be set before addButton runs, as a later one has no button
            // here and at() throws std::out_of_range.
            const MvcMgmt::MvcComponentPtr button = m_compactButtons.at(nextCompact++);
            addWithKey(button, compact->getButtonId());
            sizeButton(*button, *compact);
            button->setVisible(true);
        } else if (!kept[i].isNull()) {
            addWithKey(kept[i], descriptor->getButtonId());
        }
    }
    // Set before the lookup below, which can throw, so that a later setBounds does not switch
    // again.
    m_fullSet = false;
    // m_selectedId is not translated, so the selected compact button has to carry the same id as
    // the full one.
    auto* selected = dynamic_cast<DIBButton*>(getWithKey(m_selectedId).get());
    if (!selected)
        throwNullPointer("setSelected");
    selected->setChecked(true);
}

void RadioDIBButton::setEnabled(bool enabled) {
    for (MvcMgmt::MvcComponentIter it = getComponents(); !it.isDone(); it.advance())
        it.nextField()->setEnabled(enabled);
}

void RadioDIBButton::setVertical() {
    // The group's flag steers its measuring and the layout's flag the placing, so both must change
    // together. Neither call moves a button; that waits for the next layout.
    m_vertical = true;
    m_layout->setVertical();
}

void RadioDIBButton::setHorizontal() {
    m_vertical = false;
    m_layout->setHorizontal();
}

void RadioDIBButton::latch(short buttonId, const char* method) {
    auto* next = dynamic_cast<DIBButton*>(getWithKey(buttonId).get());
    DIBButton* previous = nullptr;
    if (m_selectedId != -1) {
        previous = dynamic_cast<DIBButton*>(getWithKey(m_selectedId).get());
        if (!previous)
            throwNullPointer(method);
    }
    if (!next)
        throwNullPointer(method);
    // Releasing comes before latching because both can be the same button: selecting the latched
    // one again leaves it latched, while the reverse order would release it.
    if (previous)
        previous->setChecked(false);
    next->setChecked(true);
    m_selectedId = buttonId;
}

void RadioDIBButton::setSelected(const Primitives::MVImmutableTopicIdentifier& topic) {
    // Stays -1 when no topic matches; latch then finds no button under that key and throws.
    short buttonId = -1;
    for (RadioDIBBtnDescriptor* descriptor : *m_descriptors)
        if (anyInChain(descriptor, [&](const RadioDIBBtnDescriptor& candidate) {
                if (candidate.getTopicId().getImmutableID() != topic.getImmutableID())
                    return false;
                buttonId = candidate.getButtonId();
                return true;
            }))
            break;
    latch(buttonId, "setSelected: MVTopicID &id");
}

void RadioDIBButton::selectButton(short buttonId) {
    latch(buttonId, "setSelected");
}

const Primitives::MVImmutableTopicIdentifier& RadioDIBButton::getSelectedTopic() const {
    // With nothing latched the id is -1, which normally matches no descriptor and so gives the
    // topic 0.
    return getButtonTopic(m_selectedId);
}

const Primitives::MVImmutableTopicIdentifier& RadioDIBButton::getButtonTopic(short buttonId) const {
    const Primitives::MVImmutableTopicIdentifier* topic = &NoTopic;
    for (RadioDIBBtnDescriptor* descriptor : *m_descriptors)
        if (anyInChain(descriptor, [&](const RadioDIBBtnDescriptor& candidate) {
                if (candidate.getButtonId() != buttonId)
                    return false;
                // The answer refers to the topic inside the descriptor, so it changes with
                // setTopicId and must not be used after the group is destroyed.
                topic = &candidate.getTopicId();
                return true;
            }))
            break;
    return *topic;
}

} // namespace ControlMgmt
