#pragma once

#include "glyphs/tree/Glyph.h"

namespace GlyphMgmt {

// The shapes of a form page. Here they are the kinds the visitors tell
// apart; their outlines and colours come with the form layout.
class ShapeGlyph : public Glyph {
public:
    ShapeGlyph();
    ~ShapeGlyph() override;

    void accept(GlyphVisitor& visitor) override;
};

class FormTriangleGlyph : public ShapeGlyph {
public:
    FormTriangleGlyph();
    ~FormTriangleGlyph() override;

    void accept(GlyphVisitor& visitor) override;
};

class FormCircleGlyph : public ShapeGlyph {
public:
    FormCircleGlyph();
    ~FormCircleGlyph() override;

    void accept(GlyphVisitor& visitor) override;
};

class FormRectangleGlyph : public ShapeGlyph {
public:
    FormRectangleGlyph();
    ~FormRectangleGlyph() override;

    void accept(GlyphVisitor& visitor) override;
};

class FormSquareGlyph : public ShapeGlyph {
public:
    FormSquareGlyph();
    ~FormSquareGlyph() override;

    void accept(GlyphVisitor& visitor) override;
};

} // namespace GlyphMgmt
