#include "glyphs/kinds/ShapeGlyphs.h"

#include "glyphs/tree/GlyphVisitor.h"

namespace GlyphMgmt {

ShapeGlyph::ShapeGlyph() = default;
ShapeGlyph::~ShapeGlyph() = default;
void ShapeGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitShape(this);
}

FormTriangleGlyph::FormTriangleGlyph() = default;
FormTriangleGlyph::~FormTriangleGlyph() = default;
void FormTriangleGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitFormTriangle(this);
}

FormCircleGlyph::FormCircleGlyph() = default;
FormCircleGlyph::~FormCircleGlyph() = default;
void FormCircleGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitFormCircle(this);
}

FormRectangleGlyph::FormRectangleGlyph() = default;
FormRectangleGlyph::~FormRectangleGlyph() = default;
void FormRectangleGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitFormRectangle(this);
}

FormSquareGlyph::FormSquareGlyph() = default;
FormSquareGlyph::~FormSquareGlyph() = default;
void FormSquareGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitFormSquare(this);
}

} // namespace GlyphMgmt
