/*
 * Paints form fields as value boxes, check boxes and radio buttons, and reports edits of their
 * field. Each paint first drops out when the glyph is not visible, then reads the value from the
 * field handle, so no glyph has to be told about a change before it is drawn again. The shared
 * base supplies value, colours and the filter on edit messages; the subclasses add the drawing
 * and, for the two kinds of button, a larger click area.
 */
#include "glyphs/kinds/FormFieldGlyph.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "datatier/cmd/EditCmd.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/properties/DisplayValuePairs.h"
#include "glyphs/kinds/ClickBox.h"
#include "glyphs/kinds/ImageGlyph.h"
#include "glyphs/tree/GlyphVisitor.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/TextFormat.h"

namespace GlyphMgmt {

using GraphicsMgmt::Color;
using GraphicsMgmt::Graphics;
using GraphicsMgmt::Rect;

namespace {

constexpr short EditMessage = 1169;

// The drop-down marker stands flush with the box's right edge, one pixel
// below its top.
constexpr int DropDownWidth = 14;
constexpr int DropDownHeight = 16;

constexpr int AlignLeft = 1;
constexpr int AlignRight = 2;

bool isList(const DataMgmt::FormFieldHandle& field) {
    return field.isRestrictedList() || field.isUnrestrictedList();
}

// The text a list offers for `value`, or empty when the list has none.
std::string choiceText(const DataMgmt::FormFieldHandle& field, const std::string& value) {
    // An empty value is not looked up, so a choice with an empty code never lends its text to a
    // field without a value.
    if (value.empty())
        return {};
    Properties::DisplayValuePairs pairs;
    field.getTaxFormHandle().getTaxReturnHandle().getFieldDisplayValuePairs(field, pairs);
    // The first pair with the code wins when several share it.
    for (const auto& [display, code] : pairs)
        if (code == value)
            return display;
    return {};
}

std::string idText(const DataMgmt::FormFieldHandle& field) {
    return '#' + std::to_string(field.getID().getImmutableID());
}

void setPenAndFill(Graphics& graphics, const Color& color) {
    graphics.setPenColor(color);
    graphics.setFillColor(color);
}

} // namespace

FormFieldGlyph::FormFieldGlyph(const DataMgmt::FormFieldHandle& field, const GraphicsMgmt::Point& logPos,
                               const int& logWidth)
    : m_field(field), m_logPos(logPos), m_logWidth(logWidth) {}

FormFieldGlyph::~FormFieldGlyph() = default;

void FormFieldGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitFormField(this);
}

// Id 1234 with length 6 starts as ".....x" and becomes "1234.x"; with length 3 the digits cover
// everything and "123" is left.
void FormFieldGlyph::buildFieldIdText(const Primitives::MVImmutableIdentifier& id, std::uint8_t length,
                                      std::string& out) {
    out.clear();
    // Must come before the fill below, where length - 1u would wrap round to a huge count for 0.
    if (length == 0)
        return;
    out.assign(length - 1u, '.');
    out += 'x';
    char digits[24];
    std::snprintf(digits, sizeof digits, "%ld", static_cast<long>(id.getImmutableID()));
    // The smaller of the two lengths keeps the result exactly `length` characters long, however
    // many digits the id has.
    const std::size_t shown = std::min<std::size_t>(length, std::char_traits<char>::length(digits));
    out.replace(0, shown, digits, shown);
}

void FormFieldGlyph::update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr& message) {
    if (message.isNull() || message->getId() != EditMessage)
        return;
    // The id alone does not prove the type: a message with this id that is no EditCmd gives null
    // here and is dropped.
    const auto* edit = dynamic_cast<const CmdMgmt::EditCmd*>(message.get());
    if (edit != nullptr && edit->getFormFieldHandle() == m_field)
        notify(message);
}

std::string FormFieldGlyph::getValueText() const {
    const Primitives::StringPtr value = m_field.getData(false);
    // A field without data gives a null pointer, which callers see as an empty string.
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

FormFieldTextGlyph::FormFieldTextGlyph(const DataMgmt::FormFieldHandle& field,
                                       const GraphicsMgmt::Point& logPos, const int& logWidth)
    : FormFieldGlyph(field, logPos, logWidth), m_text(idText(field)),
      m_fontId(GraphicsMgmt::FontId_ValueFont) {
    // Other fields keep a null pointer, which paint() also uses to decide whether to leave room
    // for the marker.
    if (isList(field))
        m_dropDownImage = std::make_unique<ImageGlyph>("dropdown");
}

FormFieldTextGlyph::~FormFieldTextGlyph() = default;

void FormFieldTextGlyph::paint(Graphics& graphics) {
    const Rect bounds = getBounds();
    // Returning here leaves m_text alone, so getText() may lag behind the field until the box is
    // next painted in view.
    if (!graphics.isRectVisible(bounds))
        return;
    const DataMgmt::FormFieldHandle field = getFormFieldHandle();
    m_text = getValueText();
    graphics.setFont(GraphicsMgmt::Font(m_fontId));
    graphics.setTextColor(getTextColor());

    const bool printing = graphics.getImpPtr()->isPrinting();
    const bool text = field.isText();
    const bool list = isList(field);
    Rect box = bounds;
    if (printing) {
        // The printed value has no border around it, so the box is reduced by its own margin, one
        // pixel for text and two for other fields.
        const int inset = text ? 1 : 2;
        box.shrink(0, inset, 0, inset);
    } else {
        setPenAndFill(graphics, getBackgroundColor());
        graphics.drawBorder(bounds);
        if (list && !field.isCalculated() && m_dropDownImage) {
            // Placed anew from the current bounds at each paint, so the marker follows the box
            // when it moves. With the right edge at 200 and the top at 50 it starts at 186, 51.
            m_dropDownImage->setBounds(bounds.right - DropDownWidth, bounds.top + 1, DropDownWidth,
                                       DropDownHeight);
            m_dropDownImage->paint(graphics);
        }
        box.shrink(2, 1, 2, 1);
    }
    // A list field wide enough for its choice's text shows that text
    // rather than the code it stores; a narrow box keeps the code.
    std::string shown = m_text;
    if (list && !printing) {
        const std::string choice = choiceText(field, m_text);
        // A list box 100 pixels wide has 96 left inside its border and 82 beside the marker: a
        // choice text 82 wide is shown, one of 83 leaves the code standing.
        const int room = box.getWidth() - (m_dropDownImage ? DropDownWidth : 0);
        if (!choice.empty() && graphics.getTextExtent(choice).width <= room)
            shown = choice;
    }
    GraphicsMgmt::TextFormat format;
    // Text is left-aligned everywhere. A list is left-aligned on screen, but when printed it
    // follows the rule for other values and goes right unless it is a text field.
    format.setHorizontalAlignment(text || (list && !printing) ? AlignLeft : AlignRight);
    // A value prints as it stands: an ampersand in a payer's name is no
    // mnemonic's mark.
    format.setLiteral(true);
    graphics.drawText(box, shown, format);

    const int markerY = bounds.top + getYPadding();
    // Tentative is tested first, so a value that is both tentative and itemized shows just the
    // star.
    if (field.isTentative()) {
        // A text value begins at the left, so its star goes to the right edge, moved in by its own
        // width to stay inside the box.
        const int x = text ? bounds.right - graphics.getTextExtent("*").width : bounds.left;
        graphics.drawString(x, markerY, "*");
    } else if (field.isItemized()) {
        graphics.drawString(bounds.left, markerY, "=");
    }
    if (printing) {
        graphics.setPenColor(Color(GraphicsMgmt::ColorId_Gray));
        graphics.drawLine(bounds.left, bounds.bottom - 2, bounds.right, bounds.bottom - 2, 0);
    }
}

void FormFieldTextGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitFormFieldText(this);
}

FormFieldCheckBoxGlyph::~FormFieldCheckBoxGlyph() = default;

void FormFieldCheckBoxGlyph::paint(Graphics& graphics) {
    const Rect bounds = getBounds();
    if (!graphics.isRectVisible(bounds))
        return;
    const bool overridden = getFormFieldHandle().isOverridden();
    setPenAndFill(graphics, Color(overridden ? GraphicsMgmt::ColorId_FormFieldOverrideText
                                             : GraphicsMgmt::ColorId_FormBorders));
    // The frame has to be drawn before the box, which is laid over it.
    graphics.drawRect(bounds);
    // An overridden box keeps a frame in the override colour around it.
    Rect inner = bounds;
    // A box from 0 to 13 is reduced to 1 to 11 in both directions, leaving the frame visible on
    // all sides. Without an override the inner box has the full bounds.
    if (overridden)
        inner.shrink(1, 1, 2, 2);
    setPenAndFill(graphics, getBackgroundColor());
    graphics.drawBorder(inner);
    if (isChecked()) {
        graphics.setPenColor(getTextColor());
        // The cross runs between the corners of the full bounds, not of the inner box, so it also
        // crosses an override frame.
        graphics.drawLine(bounds.left, bounds.top, bounds.right, bounds.bottom);
        graphics.drawLine(bounds.left, bounds.bottom, bounds.right, bounds.top);
    }
}

void FormFieldCheckBoxGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitFormFieldCheckBox(this);
}

bool FormFieldCheckBoxGlyph::containsPoint(const GraphicsMgmt::Point& point) const {
    // A box from 100, 50 to 113, 63 takes clicks from 92 to 128 across and from 45 to 68 down.
    return clickBoxContains(getBounds(), point);
}

// The button is given no logical place or width of its own: getLogPos() returns 0, 0 and
// getLogWidth() 0.
FormRadioButtonGlyph::FormRadioButtonGlyph(const DataMgmt::FormFieldHandle& field,
                                           const RadioButtonGroupInfoPtr& groupInfo)
    : FormFieldGlyph(field, GraphicsMgmt::Point(0, 0), 0), RadioButtonGroupItem(groupInfo) {}

FormRadioButtonGlyph::~FormRadioButtonGlyph() = default;

void FormRadioButtonGlyph::paint(Graphics& graphics) {
    const Rect bounds = getBounds();
    if (!graphics.isRectVisible(bounds))
        return;
    Rect around = bounds;
    around.inflate(2, 2, 3, 3);
    setPenAndFill(graphics, Color(GraphicsMgmt::ColorId_InterviewBackground));
    // Clearing the area first removes a dot from an earlier paint when the value is no longer "X".
    // Bounds from 10 to 22 are cleared from 8 to 25.
    graphics.fillRect(around.left, around.top, around.right, around.bottom);
    graphics.setPenColor(Color(GraphicsMgmt::ColorId_Black));
    graphics.drawOval(bounds.left, bounds.top, bounds.right, bounds.bottom);
    // The selection must be set from the field before it is tested below. A button out of view
    // returns earlier and keeps its old selection.
    setSelected(getValueText() == "X");
    if (isSelected()) {
        graphics.setFillColor(Color(GraphicsMgmt::ColorId_Black));
        Rect dot = bounds;
        // Three pixels off each side leave a dot 6 wide in a ring 12 wide.
        dot.inset(3, 3);
        graphics.drawOval(dot.left, dot.top, dot.right, dot.bottom);
    }
}

void FormRadioButtonGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitFormRadioButton(this);
}

bool FormRadioButtonGlyph::containsPoint(const GraphicsMgmt::Point& point) const {
    return clickBoxContains(getBounds(), point);
}

} // namespace GlyphMgmt
