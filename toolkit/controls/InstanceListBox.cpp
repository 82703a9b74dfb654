/*
 * Colours list items by their import state and draws a review picture beside those that call for
 * one. Drawing asks getItemImportState, which has resolveItem turn the item into a form copy and
 * perhaps a line, then reads the state from that copy's client properties. The state is looked up
 * anew each time. setReturnAndForm empties the instance map, so setItemInstance has to be called
 * after it.
 */
#include "toolkit/controls/InstanceListBox.h"

#include <algorithm>
#include <string>

#include "datatier/model/SessionProperties.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/topics/TopicHandle.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Graphics.h"

namespace ControlMgmt {

namespace {

const char* const ImportSourceKey = "formprop_import_source";
const char* const ImportSourceTableKey = "formprop_import_source_tbl";
constexpr int ReviewedBit = 4;
constexpr int TextIndent = 10;

// States with the reviewed bit, such as 5 for a reviewed item of source 1, fall outside this range
// and so lose the picture.
bool showsPicture(int state) {
    return state >= 1 && state <= 3;
}

} // namespace

// m_pictureSize is computed from m_reviewPicture, so the header must keep declaring the picture
// first.
InstanceListBox::InstanceListBox(unsigned short id, Viewport* parent)
    : OwnerDrawnListBox(id, parent), m_reviewPicture("lb_reviewMe", false),
      m_pictureSize(m_reviewPicture.getWidth(), m_reviewPicture.getHeight()) {}

InstanceListBox::~InstanceListBox() = default;

GraphicsMgmt::Color InstanceListBox::stateColor(int index) {
    // Dropping the reviewed bit keeps an item's colour after review: 6 & ~4 is 2, still the
    // imported colour.
    switch (getItemImportState(index) & ~ReviewedBit) {
    case 1:
        return GraphicsMgmt::Color(GraphicsMgmt::ColorId_FormFieldLLYText);
    case 2:
    case 3:
        return GraphicsMgmt::Color(GraphicsMgmt::ColorId_FormFieldImportedText);
    default:
        return GraphicsMgmt::Color(GraphicsMgmt::ColorId_FormText);
    }
}

GraphicsMgmt::Color InstanceListBox::getSelectedTextColor(int index) {
    return stateColor(index);
}

GraphicsMgmt::Color InstanceListBox::getSelectedBackgroundColor() {
    return GraphicsMgmt::Color(GraphicsMgmt::ColorId_FieldSelection);
}

GraphicsMgmt::Color InstanceListBox::getTextColor(int index) {
    return stateColor(index);
}

void InstanceListBox::drawItemText(GraphicsMgmt::Graphics& graphics, int index,
                                   const GraphicsMgmt::Rect& rect, bool selected) {
    if (m_showState && showsPicture(getItemImportState(index))) {
        // Two pictures stacked: the upper for an unselected item, the lower
        // for a selected one.
        const int half = m_pictureSize.height / 2;
        // Centres the picture in the row: a height of 20 and a half of 12 give 10 - 6 = 4. A
        // picture taller than the row would give a negative offset, so it starts at the row's top
        // instead.
        const int y = std::max(0, rect.getHeight() / 2 - half / 2);
        m_reviewPicture.draw(
            graphics,
            GraphicsMgmt::Rect(rect.left, rect.top + y, rect.left + m_pictureSize.width, rect.top + y + half),
            GraphicsMgmt::Point(0, selected ? half : 0));
    }
    // The indent applies with or without a picture, so that all texts line up.
    graphics.drawString(rect.left + m_pictureSize.width + TextIndent, rect.top, getString(index));
}

void InstanceListBox::setShowImportState(bool show) {
    m_showState = show;
    // With an empty return getItemImportState answers 0, so the state colours go as well as the
    // picture. Showing the state again needs a new call to setReturnAndForm.
    if (!show)
        m_return = DataMgmt::TaxReturnHandle();
}

void InstanceListBox::setReturnAndForm(const DataMgmt::TaxReturnHandle& taxReturn,
                                       const Primitives::MVImmutableFormIdentifier& form) {
    m_return = taxReturn;
    m_form = form;
    m_instances.clear();
}

void InstanceListBox::setItemInstance(unsigned short index, int instance) {
    m_instances[index] = instance;
}

InstanceListBox::ItemSource InstanceListBox::resolveItem(int index) {
    const auto found = m_instances.find(static_cast<unsigned short>(index));
    const int instance = found == m_instances.end() ? 0 : found->second;
    if (instance < 1)
        return ItemSource{};
    // The item's slot is an untyped pointer, so an item with an instance must hold a TopicHandle
    // or null here.
    const auto* topic = static_cast<const TopicMgmt::TopicHandle*>(getItemObject(index));
    if (topic == nullptr)
        return ItemSource{};
    int copy = 0;
    int line = 0;
    TopicMgmt::TopicHandle(*topic).mapInstanceToFormCopyAndLine(instance, copy, line);
    if (line >= 1)
        return ItemSource{copy, line};
    // Without a line, the instance number itself serves as the copy number and the mapped copy is
    // not used.
    return ItemSource{instance, 0};
}

short InstanceListBox::getItemImportState(int index) {
    if (!m_form.isValid() || m_return.isEmpty())
        return 0;
    const int count = m_return.getFormCount(m_form);
    const ItemSource source = resolveItem(index);
    // Copies count from 1: an item whose instance is not known has no copy.
    if (source.copy < 1 || source.copy > count)
        return 0;
    const DataMgmt::SessionPropertiesPtr properties =
        m_return.getTaxForm(m_form, source.copy).getClientProperties();
    if (source.line >= 1) {
        if (!properties->propertyExists(ImportSourceTableKey))
            return 0;
        const std::string table = properties->getStringProperty(ImportSourceTableKey);
        const auto position = static_cast<std::size_t>(source.line - 1);
        return position < table.size() ? static_cast<short>(table[position] - '0') : 0;
    }
    if (!properties->propertyExists(ImportSourceKey))
        return 0;
    return properties->getMVInt8Property(ImportSourceKey);
}

} // namespace ControlMgmt
