/*
 * Ties one labelled item of a button rack to a button borrowed from the rack's pool. The
 * descriptor keeps the labels and item id itself, so they outlast the button, which is reached
 * through a pool entry that may be null. Highlighting can swap that entry for one of another type,
 * and releasing it hides the button and marks the entry free for reuse.
 */
#include "glyphcontrols/ButtonRackDescriptor.h"

#include "toolkit/controls/DIBLabelButton.h"
#include "glyphcontrols/DIBLabelButtonRack.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/ColorPool.h"

namespace ControlMgmt {

namespace {

// The pool type whose buttons take the place of a highlighted button of type 2.
constexpr short HighlightedRightType = 3;

} // namespace

BtnPoolDesc::BtnPoolDesc(short id, DIBLabelButton* button, short type)
    : m_id(id), m_button(button), m_type(type) {}

// The pool entry owns its button; descriptors only borrow it and must not delete it.
BtnPoolDesc::~BtnPoolDesc() {
    delete m_button;
}

ButtonRackDescriptor::ButtonRackDescriptor(std::string altLabel, std::string label, DIBLabelButtonRack* rack)
    : m_label(std::move(label)), m_altLabel(std::move(altLabel)), m_rack(rack) {}

DIBLabelButton* ButtonRackDescriptor::getButton() const {
    return m_poolEntry ? m_poolEntry->getButton() : nullptr;
}

short ButtonRackDescriptor::getButtonId() const {
    return m_poolEntry ? m_poolEntry->getId() : -1;
}

short ButtonRackDescriptor::getPoolType() const {
    return m_poolEntry ? m_poolEntry->getType() : -1;
}

void ButtonRackDescriptor::describe(const std::string& altLabel, const std::string& label, short itemId) {
    m_altLabel = altLabel;
    m_label = label;
    m_itemId = itemId;
}

void ButtonRackDescriptor::setEnabled(bool enabled) {
    if (DIBLabelButton* button = getButton())
        button->setEnabled(enabled);
}

// The flag is ignored: any call applies the highlight colours, and without a pool entry nothing
// happens.
void ButtonRackDescriptor::setHighlight(bool, const GraphicsMgmt::Color& color) {
    if (!m_poolEntry)
        return;
    if (m_poolEntry->getType() == 2) {
        // The new button is taken before the old one goes back, so that a
        // pool that has none left changes nothing.
        BtnPoolDesc* replacement = m_rack->getButtonTypeFromPool(HighlightedRightType);
        releaseButton();
        m_poolEntry = replacement;
        fitButton(2);
        m_poolEntry->getButton()->setVisible(true);
    }
    // Fetched only after the possible swap, so the colours go to the button now held and not to
    // the one just released.
    DIBLabelButton* button = m_poolEntry->getButton();
    const int hot =
        m_poolEntry->getType() == 0 ? GraphicsMgmt::ColorId_White : GraphicsMgmt::ColorId_DarkBlue;
    button->setNormalTextColor(color);
    button->setPressedTextColor(color);
    button->setHotTextColor(GraphicsMgmt::Color(hot));
    button->setDisabledTextColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_DisabledGray));
    button->setFocusTextColor(color);
}

void ButtonRackDescriptor::releaseButton() {
    if (!m_poolEntry)
        return;
    m_poolEntry->setInUse(false);
    m_poolEntry->getButton()->setVisible(false);
    m_poolEntry = nullptr;
}

// Needs a pool entry, as it is used without a check. The extra pixels widen the measured label: 80
// with an extra of 2 gives 82.
void ButtonRackDescriptor::fitButton(int extra) {
    DIBLabelButton* button = m_poolEntry->getButton();
    button->setLabel(m_label);
    const int width = button->measureLabel(m_label) + extra;
    button->setParent(m_rack);
    const int height = button->getHeight();
    button->setSize(width, height);
    // Equal preferred, minimum and maximum sizes pin the button to its label, leaving a layout no
    // room to stretch or shrink it.
    button->setPreferredSize(width, height);
    button->setMinimumSize(width, height);
    button->setMaximumSize(width, height);
}

} // namespace ControlMgmt
