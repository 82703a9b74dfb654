#include "glyphcontrols/DIBLabelButtonRack.h"

#include <algorithm>
#include <stdexcept>

#include "datatier/base/MavletException.h"
#include "datatier/base/StringUtils.h"
#include "toolkit/controls/DIBLabelButton.h"
#include "glyphcontrols/ButtonRackDescriptor.h"
#include "glyphcontrols/RackButtonLayoutMgr.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Font.h"

namespace ControlMgmt {

namespace {

const char* const ClassName = "DIBLabelButtonRack";
const char* const EmptyLabel = "Empty";

// Pool types are written as unsigned 16-bit numbers.
std::string typeText(short type) {
    return std::to_string(static_cast<unsigned short>(type));
}

[[noreturn]] void throwNoPool(short type) {
    throw Exceptions::MavletException("A button pool with type " + typeText(type) + " does not exist.",
                                      ClassName, "getButtonTypeFromPool");
}

[[noreturn]] void throwPoolExhausted(short type) {
    throw Exceptions::MavletException("Not enought buttons in button pool of type " + typeText(type),
                                      ClassName, "getButtonTypeFromPool");
}

// Task buttons (pool type 0) have their own label colour; every other type
// is a navigation button.
int labelColorOf(short poolType) {
    return poolType == 0 ? GraphicsMgmt::ColorId_TaskButtons : GraphicsMgmt::ColorId_NavButtons;
}

bool sameLabel(const std::string& a, const std::string& b) {
    return Utils::MVStringUtils::stricmp(a, b) == 0;
}

} // namespace

DIBLabelButtonRack::DIBLabelButtonRack(unsigned short capacity, unsigned short gap, Viewport*)
    : m_capacity(capacity), m_gap(gap), m_layout(std::make_unique<RackButtonLayoutMgr>()) {
    m_layout->setHorizontal();
    m_layout->setGap(gap);
    setLayout(m_layout.get());
    m_entries.reserve(capacity);
    for (unsigned short i = 0; i < capacity; ++i)
        m_entries.push_back(new ButtonRackDescriptor(EmptyLabel, EmptyLabel, this));
}

DIBLabelButtonRack::~DIBLabelButtonRack() {
    for (ButtonRackDescriptor* entry : m_entries)
        delete entry;
    setLayout(nullptr);
}

void DIBLabelButtonRack::paint(GraphicsMgmt::Graphics&) {}

void DIBLabelButtonRack::setVisible(bool visible) {
    for (unsigned short i = 0; i < m_shownCount; ++i)
        if (DIBLabelButton* button = m_entries[i]->getButton())
            button->setVisible(visible);
    invalidate();
}

int DIBLabelButtonRack::getHeight() const {
    int height = 0;
    for (unsigned short i = 0; i < m_shownCount; ++i) {
        const DIBLabelButton* button = m_entries[i]->getButton();
        if (!button)
            continue;
        height = m_vertical ? height + button->getHeight() + m_gap : std::max(height, button->getHeight());
    }
    return height;
}

int DIBLabelButtonRack::getWidth() const {
    int width = 0;
    for (unsigned short i = 0; i < m_shownCount; ++i) {
        const DIBLabelButton* button = m_entries[i]->getButton();
        if (!button)
            continue;
        width = m_vertical ? std::max(width, button->getWidth()) : width + button->getWidth() + m_gap;
    }
    return width;
}

void DIBLabelButtonRack::setBounds(int x, int y, int width, int height) {
    MvcComponent::setBounds(x, y, width, height);
}

void DIBLabelButtonRack::setEnabled(bool enabled) {
    for (unsigned short i = 0; i < m_shownCount; ++i)
        m_entries[i]->setEnabled(enabled);
}

void DIBLabelButtonRack::updateButtons() {
    for (unsigned short i = 0; i < m_shownCount; ++i)
        if (DIBLabelButton* button = m_entries[i]->getButton())
            button->setVisible(m_entries[i]->isShown());
}

void DIBLabelButtonRack::setButtons(unsigned short count,
                                    std::vector<GlyphMgmt::CompiledButtonInfo> descriptions) {
    checkButtons(count, descriptions);
    clearHighlight();
    m_shownCount = count;
    for (unsigned short i = 0; i < count; ++i) {
        ButtonRackDescriptor& entry = *m_entries[i];
        const GlyphMgmt::CompiledButtonInfo& description = descriptions[i];
        const auto style = static_cast<short>(description.getStyle());
        entry.describe(description.getAltLabel(), description.getLabel(), description.getId());
        entry.setShown(true);
        if (!entry.getPoolEntry() || entry.getPoolType() != style) {
            entry.releaseButton();
            entry.setPoolEntry(getButtonTypeFromPool(style));
        }
        entry.setKind(description.getKind());
        entry.fitButton(m_gap);
    }
    for (unsigned short i = count; i < m_capacity; ++i) {
        ButtonRackDescriptor& entry = *m_entries[i];
        entry.setLabel(EmptyLabel);
        entry.setAltLabel(EmptyLabel);
        entry.setShown(false);
        entry.releaseButton();
    }
    invalidate();
}

void DIBLabelButtonRack::checkButtons(unsigned short count,
                                      const std::vector<GlyphMgmt::CompiledButtonInfo>& descriptions) {
    if (count > m_capacity)
        throw Exceptions::MavletException("The rack has " + std::to_string(m_capacity) + " places, not " +
                                              std::to_string(count) + ".",
                                          ClassName, "setButtons");
    if (descriptions.size() < count)
        throw std::out_of_range("setButtons: fewer button descriptions than buttons");
    // Play the exchange through on the free counts of the pools: a place
    // gives its button back before it borrows another.
    std::map<short, int> free;
    for (const auto& [type, pool] : m_pools)
        free[type] = static_cast<int>(
            std::count_if(pool.begin(), pool.end(), [](const auto& entry) { return !entry->isInUse(); }));
    for (unsigned short i = 0; i < count; ++i) {
        const auto style = static_cast<short>(descriptions[i].getStyle());
        const ButtonRackDescriptor& entry = *m_entries[i];
        if (entry.getPoolEntry() && entry.getPoolType() == style)
            continue;
        if (entry.getPoolEntry())
            ++free[entry.getPoolType()];
        if (!m_pools.count(style))
            throwNoPool(style);
        if (free[style] == 0)
            throwPoolExhausted(style);
        --free[style];
    }
}

void DIBLabelButtonRack::clearHighlight() {
    if (m_highlighted < 0)
        return;
    ButtonRackDescriptor& entry = *m_entries[m_highlighted];
    entry.setHighlight(false, GraphicsMgmt::Color(labelColorOf(entry.getPoolType())));
    m_highlighted = -1;
}

const ButtonRackDescriptor* DIBLabelButtonRack::findById(short buttonId) const {
    for (const ButtonRackDescriptor* entry : m_entries)
        if (entry->getPoolEntry() && entry->getButtonId() == buttonId)
            return entry;
    return nullptr;
}

std::string DIBLabelButtonRack::getButtonLabel(short buttonId) const {
    const ButtonRackDescriptor* entry = findById(buttonId);
    return entry ? entry->getLabel() : "";
}

std::string DIBLabelButtonRack::getButtonCommand(short buttonId) const {
    const ButtonRackDescriptor* entry = findById(buttonId);
    return entry ? entry->getAltLabel() : "";
}

short DIBLabelButtonRack::getButtonItemId(short buttonId) const {
    const ButtonRackDescriptor* entry = findById(buttonId);
    return entry ? entry->getItemId() : -1;
}

std::string DIBLabelButtonRack::getLabelAt(unsigned short index) const {
    return index < m_entries.size() ? m_entries[index]->getLabel() : "";
}

void DIBLabelButtonRack::highlightButton(std::string label, bool keepFocus) {
    if (m_shownCount > 0) {
        int chosen = -1;
        if (label.empty()) {
            // The second place: the first is the way back.
            if (m_capacity > 1 && m_entries[1]->getPoolEntry())
                chosen = 1;
        } else {
            for (int i = 0; i < m_capacity; ++i)
                if (m_entries[i]->getPoolEntry() && sameLabel(m_entries[i]->getLabel(), label)) {
                    chosen = i;
                    break;
                }
        }
        if (chosen >= 0) {
            ButtonRackDescriptor& entry = *m_entries[chosen];
            const GraphicsMgmt::Color color = entry.getPoolType() == 0
                                                  ? m_textColor
                                                  : GraphicsMgmt::Color(GraphicsMgmt::ColorId_NavButtons);
            entry.setHighlight(true, color);
            m_highlighted = chosen;
            if (!keepFocus)
                focusDefaultButton();
        }
    }
    validate();
}

void DIBLabelButtonRack::setButtonEnabled(std::string label, bool enabled) {
    for (unsigned short i = 0; i < m_shownCount; ++i)
        if (sameLabel(m_entries[i]->getLabel(), label)) {
            m_entries[i]->setEnabled(enabled);
            return;
        }
}

void DIBLabelButtonRack::createButtonPool(short firstId, unsigned short count, short type, Viewport* parent,
                                          std::string bitmapName, short leftCap, short rightCapStart,
                                          short stateWidth, int fontId) {
    if (m_pools.count(type))
        throw Exceptions::MavletException("A button pool with type " + typeText(type) + " already exists.",
                                          ClassName, "createButtonPool");
    std::vector<std::unique_ptr<BtnPoolDesc>> pool;
    const GraphicsMgmt::Color label(labelColorOf(type));
    const GraphicsMgmt::Color disabled(GraphicsMgmt::ColorId_DisabledGray);
    for (unsigned short i = 0; i < count; ++i) {
        const auto id = static_cast<short>(firstId + i);
        auto* button = new DIBLabelButton(EmptyLabel, bitmapName, leftCap, rightCapStart, stateWidth,
                                          static_cast<unsigned short>(id), parent);
        pool.push_back(std::make_unique<BtnPoolDesc>(id, button, type));
        button->setFont(GraphicsMgmt::Font(fontId));
        button->setNormalTextColor(label);
        button->setPressedTextColor(label);
        button->setHotTextColor(label);
        button->setFocusTextColor(label);
        button->setDisabledTextColor(disabled);
        button->setVisible(false);
    }
    if (!m_pools.emplace(type, std::move(pool)).second)
        throw Exceptions::MavletException("Error trying to add key " + typeText(type), ClassName,
                                          "createButtonPool");
}

BtnPoolDesc* DIBLabelButtonRack::getButtonTypeFromPool(short type) {
    const auto pool = m_pools.find(type);
    if (pool == m_pools.end())
        throwNoPool(type);
    for (const auto& entry : pool->second)
        if (!entry->isInUse()) {
            entry->setInUse(true);
            return entry.get();
        }
    throwPoolExhausted(type);
}

void DIBLabelButtonRack::focusEntry(int index) {
    if (DIBLabelButton* button = m_entries[index]->getButton())
        button->requestFocus();
}

void DIBLabelButtonRack::focusDefaultButton() {
    if (m_shownCount == 0)
        return;
    m_focusIndex = m_highlighted >= 0 ? m_highlighted : m_shownCount - 1;
    focusEntry(m_focusIndex);
}

int DIBLabelButtonRack::currentFocus() {
    if (m_focusIndex >= m_shownCount)
        m_focusIndex = -1;
    return m_focusIndex;
}

bool DIBLabelButtonRack::focusPreviousButton() {
    if (m_shownCount == 0)
        return false;
    const int current = currentFocus();
    if (current == 0) {
        m_focusIndex = -1;
        return false;
    }
    m_focusIndex = current < 0 ? m_shownCount - 1 : current - 1;
    focusEntry(m_focusIndex);
    return true;
}

bool DIBLabelButtonRack::focusNextButton() {
    if (m_shownCount == 0)
        return false;
    const int current = currentFocus();
    if (current == m_shownCount - 1) {
        m_focusIndex = -1;
        return false;
    }
    m_focusIndex = current < 0 ? 0 : current + 1;
    focusEntry(m_focusIndex);
    return true;
}

} // namespace ControlMgmt
