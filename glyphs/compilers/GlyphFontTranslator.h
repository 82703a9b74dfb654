#pragma once

#include "core/smartpointers/CountedPtr.h"

namespace GlyphMgmt {

// Maps the font ids of a display list to the font pool's ids. This one
// leaves every id as it is; the page kinds that draw fonts by indent level
// give their compilers translators of their own.
class GlyphFontTranslator {
public:
    GlyphFontTranslator() = default;
    GlyphFontTranslator(const GlyphFontTranslator&) = delete;
    GlyphFontTranslator& operator=(const GlyphFontTranslator&) = delete;
    virtual ~GlyphFontTranslator();

    virtual int translateFont(int fontId);
};

SMARTPOINTERS_DECLARE_PTR(GlyphFontTranslatorPtr, GlyphFontTranslator);

// The font of reports and interview pages at an indent level: at level 0
// the normal and bold fonts become the keyboard fonts, deeper levels draw
// normal text big, and levels below 0 draw small. Ids other than the
// normal, bold and keyboard fonts pass unchanged, and a translated id
// translates to itself.
int translateFontForIndentLevel(int level, int fontId);

} // namespace GlyphMgmt
