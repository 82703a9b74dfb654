#include "glyphs/kinds/FormFieldGlyph.h"

#include <algorithm>
#include <cstdio>

#include "datatier/cmd/EditCmd.h"
#include "glyphs/kinds/ClickBox.h"
#include "glyphs/tree/GlyphVisitor.h"
#include "toolkit/graphics/ColorPool.h"

namespace GlyphMgmt {

using GraphicsMgmt::Color;

namespace {

constexpr short EditMessage = 1169;

} // namespace

FormFieldGlyph::FormFieldGlyph(const DataMgmt::FormFieldHandle& field, const GraphicsMgmt::Point& logPos,
                               const int& logWidth)
    : m_field(field), m_logPos(logPos), m_logWidth(logWidth) {}

FormFieldGlyph::~FormFieldGlyph() = default;

void FormFieldGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitFormField(this);
}

void FormFieldGlyph::buildFieldIdText(const Primitives::MVImmutableIdentifier& id, std::uint8_t length,
                                      std::string& out) {
    out.clear();
    if (length == 0)
        return;
    out.assign(length - 1u, '.');
    out += 'x';
    char digits[24];
    std::snprintf(digits, sizeof digits, "%ld", static_cast<long>(id.getImmutableID()));
    const std::size_t shown = std::min<std::size_t>(length, std::char_traits<char>::length(digits));
    out.replace(0, shown, digits, shown);
}

void FormFieldGlyph::update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr& message) {
    if (message.isNull() || message->getId() != EditMessage)
        return;
    const auto* edit = dynamic_cast<const CmdMgmt::EditCmd*>(message.get());
    if (edit != nullptr && edit->getFormFieldHandle() == m_field)
        notify(message);
}

std::string FormFieldGlyph::getValueText() const {
    const Primitives::StringPtr value = m_field.getData(false);
    return value.isNull() ? std::string() : *value;
}

Color FormFieldGlyph::getBackgroundColor() const {
    return Color(m_field.isCalculated() ? GraphicsMgmt::ColorId_FormFieldCalculated
                                        : GraphicsMgmt::ColorId_FormField);
}

Color FormFieldGlyph::getTextColor() const {
    if (m_field.isOverridden())
        return Color(GraphicsMgmt::ColorId_FormFieldOverrideText);
    if (m_field.isImported())
        return Color(GraphicsMgmt::ColorId_FormFieldImportedText);
    if (m_field.isLLYLoaded())
        return Color(GraphicsMgmt::ColorId_FormFieldLLYText);
    return Color(GraphicsMgmt::ColorId_FormFieldText);
}

FormFieldTextGlyph::~FormFieldTextGlyph() = default;

void FormFieldTextGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitFormFieldText(this);
}

FormFieldCheckBoxGlyph::~FormFieldCheckBoxGlyph() = default;

void FormFieldCheckBoxGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitFormFieldCheckBox(this);
}

bool FormFieldCheckBoxGlyph::containsPoint(const GraphicsMgmt::Point& point) const {
    return clickBoxContains(getBounds(), point);
}

FormRadioButtonGlyph::FormRadioButtonGlyph(const DataMgmt::FormFieldHandle& field,
                                           const RadioButtonGroupInfoPtr& groupInfo)
    : FormFieldGlyph(field, GraphicsMgmt::Point(0, 0), 0), RadioButtonGroupItem(groupInfo) {}

FormRadioButtonGlyph::~FormRadioButtonGlyph() = default;

void FormRadioButtonGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitFormRadioButton(this);
}

bool FormRadioButtonGlyph::containsPoint(const GraphicsMgmt::Point& point) const {
    return clickBoxContains(getBounds(), point);
}

} // namespace GlyphMgmt
