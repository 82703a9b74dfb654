#include "glyphs/compilers/FormGlyphCompiler.h"

#include <memory>

#include "datatier/model/TaxFormHandle.h"
#include "glyphs/kinds/FormPageGlyphs.h"

namespace GlyphMgmt {

FormGlyphCompiler::FormGlyphCompiler(const DataMgmt::TaxFormHandle& form)
    : PreformattedGlyphCompiler(form.getTaxReturnHandle()) {
    setTaxForm(&form);
}

FormGlyphCompiler::~FormGlyphCompiler() = default;

void FormGlyphCompiler::handleItem(DataMgmt::DisplayItem* item) {
    PreformattedGlyphCompiler::handleItem(item);
}

FormGlyph* FormGlyphCompiler::compileForm() {
    const DataMgmt::TaxFormHandle form = *getTaxFormHandle();
    // Form pages are only read here, so the layout's own list serves.
    const DataMgmt::DisplayListPtr list = form.getDisplayListToRead();
    // The page goes to the caller only when it is complete: an exception of
    // the data tier takes it down again.
    auto page = std::make_unique<FormGlyph>(form);
    setTopGlyph(page.get());
    if (list.isNull())
        page->setTabStops(getTabStops());
    else
        compile(page.get(), list.get());
    return page.release();
}

} // namespace GlyphMgmt
