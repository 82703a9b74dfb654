#pragma once

#include "glyphs/tree/GlyphVisitor.h"

namespace ControlMgmt {

class FieldEdit;

// Decides which kind of control the field editor puts over a form-field
// glyph and calls that maker of the editor: an edit box or combo box for an
// editable text field, a check box or radio button for an editable mark,
// and a read-only control for everything else. A disabled glyph is never
// editable; open-all makes protected fields editable.
class CreateEditGlyphVisitor : public GlyphMgmt::GlyphVisitor {
public:
    // The editor outlives the visitor.
    CreateEditGlyphVisitor(FieldEdit* editor, bool openAll);
    ~CreateEditGlyphVisitor() override;

    void visitFormField(GlyphMgmt::FormFieldGlyph* glyph) override;
    void visitFormFieldCheckBox(GlyphMgmt::FormFieldCheckBoxGlyph* glyph) override;
    void visitFormFieldText(GlyphMgmt::FormFieldTextGlyph* glyph) override;
    void visitFormRadioButton(GlyphMgmt::FormRadioButtonGlyph* glyph) override;
    // The plain radio buttons of screens get no editor.
    void visitRadioButton(GlyphMgmt::RadioButtonGlyph* glyph) override;

    // Open-all, or a field that is neither calculated, carried, itemized nor
    // tentative.
    bool isEditable(GlyphMgmt::FormFieldGlyph* glyph) const;
    // A field with a restricted or unrestricted list of values.
    bool isListField(GlyphMgmt::FormFieldGlyph* glyph) const;

private:
    FieldEdit* m_editor;
    bool m_openAll;
};

} // namespace ControlMgmt
