#pragma once

#include "datatier/model/FormFieldHandle.h"
#include "glyphs/kinds/ListBoxGlyph.h"

namespace GlyphMgmt {

// A list box showing the choices of a form field.
class FormFieldListBoxGlyph : public ListBoxGlyph {
public:
    FormFieldListBoxGlyph(const DataMgmt::FormFieldHandle& field, int visibleRows, bool multiSelect,
                          const int& fontId);
    ~FormFieldListBoxGlyph() override;

    void accept(GlyphVisitor& visitor) override;

    DataMgmt::FormFieldHandle getFormFieldHandle() const { return m_field; }

private:
    DataMgmt::FormFieldHandle m_field;
};

} // namespace GlyphMgmt
