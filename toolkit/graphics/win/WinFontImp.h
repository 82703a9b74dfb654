#pragma once

#include "platform/mfc/CGdiObject.h"
#include "toolkit/graphics/FontImp.h"

namespace GraphicsMgmtImp {

// A font as a GDI font made from a logical-font description. A font whose
// creation failed has no GDI handle and selects nothing.
class WinFontImp : public GraphicsMgmt::FontImp {
public:
    // Keeps a copy of the description and makes the GDI font from it.
    explicit WinFontImp(const LOGFONTA& description);

    // The face of the description: the mapped name ("Arial" for "Helvetica").
    std::string getFaceName() const override;
    // Selects the font into the graphics context's device context for the
    // reading and the previous font back.
    void getMetrics(const GraphicsMgmt::Graphics& graphics,
                    GraphicsMgmt::FontMetrics& metrics) const override;
    int getFontId() const override { return m_fontId; }
    void setFontId(int fontId) override { m_fontId = fontId; }

    const LOGFONTA& getLogFont() const { return m_description; }
    CFont& getCFont() { return m_font; }

private:
    LOGFONTA m_description;
    mutable CFont m_font;
    int m_fontId = -1;
};

} // namespace GraphicsMgmtImp
