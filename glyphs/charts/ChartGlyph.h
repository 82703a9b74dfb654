#pragma once

#include <string>

#include "datatier/model/TaxReturnHandle.h"
#include "glyphs/tree/Glyph.h"

namespace GlyphMgmt {

// A chart of the open return's figures on a screen page. It has no
// children: each paint fetches a fresh report from the data tier and draws
// everything itself inside the glyph's bounds. A new chart is 530 by 220.
class ChartGlyph : public Glyph {
public:
    ChartGlyph(const std::string& name, const DataMgmt::TaxReturnHandle& taxReturn);
    ~ChartGlyph() override;

    void paint(GraphicsMgmt::Graphics& graphics) override = 0;
    void accept(GlyphVisitor& visitor) override;

    // The name the chart was made for.
    const std::string& getName() const { return m_name; }
    DataMgmt::TaxReturnHandle getTaxReturn() const { return m_taxReturn; }

private:
    std::string m_name;
    DataMgmt::TaxReturnHandle m_taxReturn;
};

} // namespace GlyphMgmt
