#include "glyphs/compilers/HelpGlyphCompiler.h"

#include <memory>

#include "datatier/model/DisplayList.h"
#include "glyphs/kinds/MarkerGlyphs.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/kinds/ParagraphGlyph.h"
#include "glyphs/kinds/TextGlyph.h"
#include "toolkit/graphics/FontPool.h"

namespace GlyphMgmt {

namespace {

// The picture before every link of a help page.
const char BulletBitmap[] = "hlpBullet";
// How far a link's text stands from its bullet, in indent units.
constexpr std::int16_t BulletIndent = 3;

} // namespace

HelpGlyphCompiler::HelpGlyphFontTranslator::~HelpGlyphFontTranslator() = default;

int HelpGlyphCompiler::HelpGlyphFontTranslator::translateFont(int fontId) {
    return fontId == GraphicsMgmt::FontId_NormalFont ? GraphicsMgmt::FontId_VHLFont : fontId;
}

HelpGlyphCompiler::HelpGlyphCompiler(DataMgmt::DisplayList* displayList,
                                     const DataMgmt::TaxReturnHandle& taxReturn, bool suppressTitleLine)
    : ScreenGlyphCompiler(displayList, taxReturn, 1), m_suppressTitleLine(suppressTitleLine) {}

HelpGlyphCompiler::~HelpGlyphCompiler() = default;

void HelpGlyphCompiler::startPage() {
    setOrigin(0, 0);
    setFontTranslator(GlyphFontTranslatorPtr(new HelpGlyphFontTranslator(this)));
}

HelpGlyph* HelpGlyphCompiler::compileHelp() {
    startPage();
    // The page goes to the caller only when it is complete: an exception of
    // the data tier takes it down again.
    auto page = std::make_unique<HelpGlyph>();
    m_helpGlyph = page.get();
    setPage(page.get());
    beginList('*', 1);
    if (getDisplayList() != nullptr) {
        try {
            compile(page.get(), getDisplayList());
        } catch (...) {
            m_helpGlyph = nullptr;
            setPage(nullptr);
            throw;
        }
    }
    endList();
    return page.release();
}

HelpGlyph* HelpGlyphCompiler::compileHelpText(const std::string& text, int font) {
    startPage();
    m_helpGlyph = new HelpGlyph();
    setPage(m_helpGlyph);
    setCurrentContainer(m_helpGlyph);
    addTextGlyph(new TextGlyph(0, text, translateFont(font), getOrigin(), -1), getCurrentParagraph(), false);
    return m_helpGlyph;
}

void HelpGlyphCompiler::addBullet() {
    addImage(BulletBitmap);
    // The indent goes with the bullet into its paragraph, also for the
    // first link of a page whose title line is not drawn (the compile loop
    // has then made the page the container).
    addToParagraph(new IndentGlyph(BulletIndent, false));
}

void HelpGlyphCompiler::addHelpBullet(const std::string& target, const std::string& text) {
    addBullet();
    addLinkText(GraphicsMgmt::FontId_NormalFont, text, makeHyperLinkInfo(target, 0));
    beginParagraph(0);
}

void HelpGlyphCompiler::handleItem(DataMgmt::DisplayItem* item) {
    switch (item->getOpcode()) {
    case 'L':
        if (m_title.empty()) {
            m_title = item->getText(5);
            if (m_helpGlyph != nullptr)
                m_helpGlyph->setTitle(m_title);
            if (m_suppressTitleLine)
                break;
            beginParagraph(1);
        }
        ScreenGlyphCompiler::handleItem(item);
        break;
    case 'h':
        ScreenGlyphCompiler::handleItem(item);
        addBullet();
        break;
    case ']':
        ScreenGlyphCompiler::handleItem(item);
        beginParagraph(0);
        break;
    default:
        // A help page is text lines and links only.
        break;
    }
}

} // namespace GlyphMgmt
