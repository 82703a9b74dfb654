#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/mvc/MvcObserver.h"
#include "datatier/model/FormFieldHandle.h"
#include "glyphs/kinds/RadioButtonGroup.h"
#include "glyphs/tree/Glyph.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/mvc/MvcModel.h"

namespace GlyphMgmt {

class ImageGlyph;

// A glyph bound to one form field: the target the in-place field editor
// opens on. It reads the field's value anew at every paint, and its colours
// tell where the value came from. As an observer of the data tier it passes
// the edits of its own field on to its own observers.
class FormFieldGlyph : public Glyph, public MvcMgmt::MvcObserver, public MvcMgmt::MvcModel {
public:
    // The logical position counts half characters across and display-list
    // rows down; the logical width counts characters.
    FormFieldGlyph(const DataMgmt::FormFieldHandle& field, const GraphicsMgmt::Point& logPos,
                   const int& logWidth);
    ~FormFieldGlyph() override;

    void accept(GlyphVisitor& visitor) override;
    // Fills `out` with length - 1 full stops and an "x", then writes the
    // leading digits of the id over its start: the place holder of a field
    // whose value is not shown.
    virtual void buildFieldIdText(const Primitives::MVImmutableIdentifier& id, std::uint8_t length,
                                  std::string& out);
    // An edit of this glyph's field (message 1169) is passed on at once to
    // this glyph's observers; everything else is ignored.
    void update(MvcMgmt::MvcSubject* subject, const MvcMgmt::MvcMessagePtr& message) override;

    DataMgmt::FormFieldHandle getFormFieldHandle() const { return m_field; }
    // The field's value as the form shows it.
    std::string getValueText() const;
    GraphicsMgmt::Point getLogPos() const { return m_logPos; }
    int getLogWidth() const { return m_logWidth; }
    int getYPadding() const { return m_yPadding; }
    void setYPadding(int padding) { m_yPadding = padding; }

    // Grey for a calculated field, the form field colour otherwise.
    GraphicsMgmt::Color getBackgroundColor() const;
    // By where the value came from: overridden, imported, loaded from last
    // year, typed in (the first that applies).
    GraphicsMgmt::Color getTextColor() const;

private:
    DataMgmt::FormFieldHandle m_field;
    GraphicsMgmt::Point m_logPos;
    int m_logWidth;
    int m_yPadding = 0;
};

// The value box of a form field. On screen it is a sunken box in the
// field's background colour, with a drop-down marker for list fields; when
// printing only the value and a grey underline are drawn. A tentative value
// is marked "*", an itemized one "=".
class FormFieldTextGlyph : public FormFieldGlyph {
public:
    FormFieldTextGlyph(const DataMgmt::FormFieldHandle& field, const GraphicsMgmt::Point& logPos,
                       const int& logWidth);
    ~FormFieldTextGlyph() override;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void accept(GlyphVisitor& visitor) override;

    // The value as last painted; "#" and the field's id before.
    std::string getText() const { return m_text; }
    int getFontId() const { return m_fontId; }
    // From the top to the text's baseline; -1 until the layout sets it.
    int getAscentOffset() const { return m_ascentOffset; }
    void setAscentOffset(int offset) { m_ascentOffset = offset; }
    // The drop-down marker of a list field, null for other fields.
    ImageGlyph* getDropDownImage() const { return m_dropDownImage.get(); }

private:
    std::string m_text;
    int m_fontId;
    int m_ascentOffset = -1;
    std::unique_ptr<ImageGlyph> m_dropDownImage;
};

// A form field shown as a box, checked when its value is "X".
class FormFieldCheckBoxGlyph : public FormFieldGlyph {
public:
    // The edit code of a Boolean field shown as a check box.
    static constexpr int EditCode = 13;

    using FormFieldGlyph::FormFieldGlyph;
    ~FormFieldCheckBoxGlyph() override;

    // A frame (in the override colour for an overridden value) around a
    // sunken box, crossed when checked.
    void paint(GraphicsMgmt::Graphics& graphics) override;
    void accept(GlyphVisitor& visitor) override;
    // A box around the glyph, wider to the right where the label stands.
    bool containsPoint(const GraphicsMgmt::Point& point) const override;

    virtual bool isChecked() const { return getValueText() == "X"; }
};

// One button of a group of radio buttons bound to form fields.
class FormRadioButtonGlyph : public FormFieldGlyph, public RadioButtonGroupItem {
public:
    FormRadioButtonGlyph(const DataMgmt::FormFieldHandle& field, const RadioButtonGroupInfoPtr& groupInfo);
    ~FormRadioButtonGlyph() override;

    // A black ring on the interview background, with a dot when the field's
    // value is "X"; painting also brings the selection up to date.
    void paint(GraphicsMgmt::Graphics& graphics) override;
    void accept(GlyphVisitor& visitor) override;
    // A box around the glyph, wider to the right where the label stands.
    bool containsPoint(const GraphicsMgmt::Point& point) const override;

    bool isSelected() const override { return selectedFlag(); }
    void setSelected(bool selected) override { storeSelection(selected); }
    std::uint8_t getGroupId() const { return getGroupInfo()->getGroupId(); }
};

} // namespace GlyphMgmt
