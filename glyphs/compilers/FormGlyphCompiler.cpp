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

// Form pages are only read here, so the layout's own lists serve.
FormGlyph* FormGlyphCompiler::compileForm() {
    return compileFrom(getTaxFormHandle()->getDisplayListToRead().get());
}

FormGlyph* FormGlyphCompiler::compileFilingForm() {
    return compileFrom(getTaxFormHandle()->getFilingDisplayListToRead().get());
}

FormGlyph* FormGlyphCompiler::compileFrom(DataMgmt::DisplayList* list) {
    const DataMgmt::TaxFormHandle form = *getTaxFormHandle();
    // The page goes to the caller only when it is complete: an exception of
    // the data tier takes it down again.
    auto page = std::make_unique<FormGlyph>(form);
    setTopGlyph(page.get());
    if (list == nullptr)
        page->setTabStops(getTabStops());
    else
        compile(page.get(), list);
    return page.release();
}

} // namespace GlyphMgmt
