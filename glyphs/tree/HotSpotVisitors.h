#pragma once

#include "glyphs/kinds/HyperLinkInfo.h"
#include "glyphs/tree/FormSyncInfo.h"
#include "glyphs/tree/GlyphVisitor.h"

namespace GraphicsMgmt {
class Graphics;
}

namespace GlyphMgmt {

// The visitors the hot spots run over one clicked or hovered glyph. The text
// and picture visits climb one level to the parent glyph, so that a word of
// a link reaches the hypertext glyph that holds it.

// Finds the link a word or picture belongs to.
class GetHyperlinkGlyphVisitor : public GlyphVisitor {
public:
    void visitImage(ImageGlyph* glyph) override;
    void visitText(TextGlyph* glyph) override;
    void visitHypertext(HypertextGlyph* glyph, bool begin) override;

    HyperLinkInfoPtr getLinkInfo() const { return m_linkInfo; }
    HypertextGlyph* getHypertext() const { return m_hypertext; }

private:
    HyperLinkInfoPtr m_linkInfo;
    HypertextGlyph* m_hypertext = nullptr;
    bool m_climbing = false;
};

// Reads a go-to-form button's jump target.
class GetFormSyncGlyphVisitor : public GlyphVisitor {
public:
    void visitFormSyncButton(FormSyncButtonGlyph* glyph) override;

    FormSyncInfoPtr getFormSyncInfo() const { return m_formSyncInfo; }

private:
    FormSyncInfoPtr m_formSyncInfo;
};

// Reads a go-to-form button's error-check target.
class GetFormAuditSyncGlyphVisitor : public GlyphVisitor {
public:
    void visitFormSyncButton(FormSyncButtonGlyph* glyph) override;

    FormAuditSyncInfoPtr getFormAuditSyncInfo() const { return m_formAuditSyncInfo; }

private:
    FormAuditSyncInfoPtr m_formAuditSyncInfo;
};

// Shows a go-to-form button selected or normal. The id it is made with has
// no effect.
class ClickedGlyphVisitor : public GlyphVisitor {
public:
    ClickedGlyphVisitor(int id, bool selected) : m_selected(selected) {}

    void visitText(TextGlyph* glyph) override;
    void visitFormSyncButton(FormSyncButtonGlyph* glyph) override;

private:
    bool m_selected;
    bool m_climbing = false;
};

// Shows a go-to-form button under the mouse or normal, repainting it at once
// on the graphics context when there is one.
class MouseOverGlyphVisitor : public GlyphVisitor {
public:
    MouseOverGlyphVisitor(GraphicsMgmt::Graphics* graphics, bool over) : m_graphics(graphics), m_over(over) {}

    void visitFormSyncButton(FormSyncButtonGlyph* glyph) override;

private:
    GraphicsMgmt::Graphics* m_graphics;
    bool m_over;
};

} // namespace GlyphMgmt
