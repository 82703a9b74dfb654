#include "glyphcontrols/CreateEditGlyphVisitor.h"

#include "datatier/model/FormFieldHandle.h"
#include "glyphs/kinds/FormFieldGlyph.h"
#include "glyphcontrols/FieldEdit.h"

namespace ControlMgmt {

CreateEditGlyphVisitor::CreateEditGlyphVisitor(FieldEdit* editor, bool openAll)
    : m_editor(editor), m_openAll(openAll) {}

CreateEditGlyphVisitor::~CreateEditGlyphVisitor() = default;

void CreateEditGlyphVisitor::visitFormField(GlyphMgmt::FormFieldGlyph* glyph) {
    m_editor->createReadOnlyEditor(glyph);
}

void CreateEditGlyphVisitor::visitFormFieldCheckBox(GlyphMgmt::FormFieldCheckBoxGlyph* glyph) {
    if (glyph->isEnabled() && isEditable(glyph))
        m_editor->createCheckBoxEditor(glyph);
    else
        visitFormField(glyph);
}

void CreateEditGlyphVisitor::visitFormFieldText(GlyphMgmt::FormFieldTextGlyph* glyph) {
    if (!glyph->isEnabled() || !isEditable(glyph))
        visitFormField(glyph);
    else if (isListField(glyph))
        m_editor->createComboBoxEditor(glyph);
    else
        m_editor->createEditBoxEditor(glyph);
}

void CreateEditGlyphVisitor::visitFormRadioButton(GlyphMgmt::FormRadioButtonGlyph* glyph) {
    if (glyph->isEnabled() && isEditable(glyph))
        m_editor->createRadioButtonEditor(glyph);
    else
        visitFormField(glyph);
}

void CreateEditGlyphVisitor::visitRadioButton(GlyphMgmt::RadioButtonGlyph*) {}

bool CreateEditGlyphVisitor::isEditable(GlyphMgmt::FormFieldGlyph* glyph) const {
    if (m_openAll)
        return true;
    const DataMgmt::FormFieldHandle field = glyph->getFormFieldHandle();
    return !field.isCalculated() && !field.isDirectCarry() && !field.isItemized() && !field.isTentative();
}

bool CreateEditGlyphVisitor::isListField(GlyphMgmt::FormFieldGlyph* glyph) const {
    const DataMgmt::FormFieldHandle field = glyph->getFormFieldHandle();
    return field.isRestrictedList() || field.isUnrestrictedList();
}

} // namespace ControlMgmt
