/*
 * Ties a list box to a form field: ListBoxGlyph handles rows, selection mode and font, while the
 * handle kept here tells which field the choices belong to.
 */
#include "glyphs/kinds/FormFieldListBoxGlyph.h"

#include "glyphs/tree/GlyphVisitor.h"

namespace GlyphMgmt {

FormFieldListBoxGlyph::FormFieldListBoxGlyph(const DataMgmt::FormFieldHandle& field, int visibleRows,
                                             bool multiSelect, const int& fontId)
    : ListBoxGlyph(visibleRows, multiSelect, fontId), m_field(field) {}

FormFieldListBoxGlyph::~FormFieldListBoxGlyph() = default;

void FormFieldListBoxGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitFormFieldListBox(this);
}

} // namespace GlyphMgmt
