#pragma once

#include <map>
#include <string>

#include "toolkit/graphics/FontImp.h"

namespace GraphicsMgmt {

// The house fonts, by id. Several ids end up as the same face, style and
// size; each still has a font of its own.
enum FontId {
    FontId_NormalFont = 1,
    FontId_ItalicFont = 2,
    FontId_BoldFont = 3,
    FontId_LargeFont = 4,
    FontId_RVBoldFont = 5,
    FontId_ValueFont = 6,
    FontId_SmallFont = 7,
    FontId_SpecialFont = 8,
    FontId_SmallSpecialFont = 9,
    FontId_MonospaceFont = 10,
    FontId_H0Font = 11,
    FontId_H1Font = 12,
    FontId_H2Font = 13,
    FontId_H3Font = 14,
    FontId_H4Font = 15,
    FontId_H5Font = 16,
    FontId_KBFont = 17,
    FontId_BoldKBFont = 18,
    FontId_SmallKBFont = 19,
    FontId_SmallBoldKBFont = 20,
    FontId_NavBtnFont = 21,
    FontId_ActionBtnFont = 22,
    FontId_FormBtnFont = 23,
    FontId_TinyFont = 24,
    FontId_TinyBoldFont = 25,
    FontId_ErrorCheckBoldFont = 26,
    FontId_BigKBFont = 27,
    FontId_VHLFont = 28,
};

// The one table of house fonts, made once at start-up by the main
// presentation model from the registered font factory. Fonts taken from it
// share its bodies and outlive it.
class FontPool {
public:
    // Calls every creator of the factory once.
    FontPool();
    FontPool(const FontPool&) = delete;
    FontPool& operator=(const FontPool&) = delete;
    virtual ~FontPool();

    // The pool being alive, or null.
    static FontPool* getInstance();

    // Throws MavletException for an id the table does not hold.
    FontImpPtr getFont(int fontId);

private:
    std::map<int, FontImpPtr> m_fonts;
    std::map<int, std::string> m_names;
};

} // namespace GraphicsMgmt
