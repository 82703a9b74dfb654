#pragma once

#include <string>

#include "toolkit/graphics/FontImp.h"

namespace GraphicsMgmt {

// A font handle; copies share the body the registered font factory made.
class Font {
public:
    // Style bits; bold and italic combine.
    static constexpr char PLAIN = 0;
    static constexpr char BOLD = 1;
    static constexpr char ITALIC = 2;

    // The 8-point "System" face, plain.
    Font();
    // Size in points.
    Font(std::string face, char style, int size);
    // Shares the font pool's font; an id the pool does not hold throws as
    // FontPool::getFont does.
    explicit Font(int fontId);
    Font(const Font&) = default;
    Font& operator=(const Font&) = default;
    virtual ~Font() = default;

    void getMetrics(const Graphics& graphics, FontMetrics& metrics) const;

    // For back-ends, which know the concrete body they made.
    const FontImpPtr& getImpPtr() const { return m_imp; }

private:
    FontImpPtr m_imp;
};

} // namespace GraphicsMgmt
