#pragma once

#include <cstdint>

#include "datatier/model/FormFieldHandle.h"
#include "glyphs/tree/GlyphVisitor.h"

namespace GlyphMgmt {

// The base of the finders: the first matching glyph after a start glyph in
// the order of the walk. With no start glyph the whole walk counts, the
// root included; otherwise matching begins when the walk enters the start
// glyph, which itself never matches while its descendants can. The root is
// never entered, so a search that starts at the root finds nothing, as does
// one whose start glyph is not in the tree. To find the next match, search
// again from the last one.
class FindGlyphVisitor : public GlyphVisitor {
public:
    explicit FindGlyphVisitor(Glyph* start) : m_start(start), m_passedStart(start == nullptr) {}

    void enterChild(Glyph* glyph) override;

    Glyph* getFoundGlyph() const { return m_found; }

protected:
    // Offers a matching glyph; only the first one after the start is kept.
    void update(Glyph* glyph);

private:
    Glyph* m_start;
    bool m_passedStart;
    Glyph* m_found = nullptr;
};

// Finds the glyph of a form field: text, check-box and radio-button fields.
class FindFormFieldGlyphVisitor : public FindGlyphVisitor {
public:
    FindFormFieldGlyphVisitor(const DataMgmt::FormFieldHandle& formField, Glyph* start)
        : FindGlyphVisitor(start), m_formField(formField) {}

    void visitFormField(FormFieldGlyph* glyph) override;

private:
    DataMgmt::FormFieldHandle m_formField;
};

// Finds an anchor by its id.
class FindAnchorGlyphVisitor : public FindGlyphVisitor {
public:
    FindAnchorGlyphVisitor(int anchorId, Glyph* start)
        : FindGlyphVisitor(start), m_anchorId(static_cast<std::int16_t>(anchorId)) {}

    void visitAnchor(AnchorGlyph* glyph) override;

private:
    std::int16_t m_anchorId;
};

// Finds the next page break that ends a printed page. A form page has two
// kinds of break, one for each way of showing its mini-worksheets; the
// breaks that count are those of the kind that matches the last form
// entered (before any form: the kind of a form without its worksheets).
class FindPageBreakGlyphVisitor : public FindGlyphVisitor {
public:
    explicit FindPageBreakGlyphVisitor(Glyph* start) : FindGlyphVisitor(start) {}

    void visitForm(FormGlyph* glyph, bool begin) override;
    void visitPageBreak(PageBreakGlyph* glyph) override;

private:
    bool m_worksheetsShown = false;
};

} // namespace GlyphMgmt
