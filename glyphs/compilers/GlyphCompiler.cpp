/*
 * Walks a display list in order and hands each item to this compiler's handleItem or to the nested
 * compiler that holds the current section. The container is set before the first item because
 * interpreters build into it, and the root gets the focus order after the last.
 */
#include "glyphs/compilers/GlyphCompiler.h"

#include "datatier/model/DisplayList.h"
#include "glyphs/tree/TopLevelGlyph.h"

namespace GlyphMgmt {

GlyphCompiler::GlyphCompiler()
    : m_tabStops(new GlyphTabStops()), m_hotSpots(new GlyphHotSpots()),
      m_fontTranslator(new GlyphFontTranslator()) {}

GlyphCompiler::~GlyphCompiler() {
    // Null once a section has ended through endNestedCompiler, so nothing is deleted twice.
    delete m_nestedCompiler;
}

void GlyphCompiler::compile(TopLevelGlyph* root, DataMgmt::DisplayList* list) {
    setCurrentContainer(root);
    list->getData();
    const int count = list->getItemCount();
    // The caller holds the list, and with it its items.
    for (int i = 0; i < count; ++i)
        dispatchItem(list->itemAt(i).get());
    root->setTabStops(getTabStops());
}

void GlyphCompiler::handleItem(DataMgmt::DisplayItem*) {}

void GlyphCompiler::setCurrentContainer(Glyph* glyph) {
    m_currentContainer = glyph;
}

void GlyphCompiler::setOrigin(int x, int y) {
    m_origin = GraphicsMgmt::Point(x, y);
}

void GlyphCompiler::dispatchItem(DataMgmt::DisplayItem* item) {
    if (m_nestedCompiler != nullptr && item->getOpcode() != m_nestedEndOpcode)
        m_nestedCompiler->handleItem(item);
    else
        handleItem(item);
}

void GlyphCompiler::beginNestedCompiler(GlyphCompiler* nested, int endOpcode) {
    m_nestedCompiler = nested;
    m_nestedEndOpcode = endOpcode;
}

// Without deleteNested the pointer is just forgotten here; a caller that has no copy of it must
// call getNestedCompiler first.
void GlyphCompiler::endNestedCompiler(bool deleteNested) {
    if (deleteNested)
        delete m_nestedCompiler;
    m_nestedCompiler = nullptr;
}

int GlyphCompiler::translateFont(int fontId) const {
    return m_fontTranslator.isNull() ? fontId : m_fontTranslator->translateFont(fontId);
}

} // namespace GlyphMgmt
