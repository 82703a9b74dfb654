#pragma once

#include "toolkit/graphics/ColorImp.h"

namespace GraphicsMgmt {

// A colour handle. It never changes after construction; copies share the
// body the registered colour factory made.
class Color {
public:
    // Black; every default colour shares the one body the factory made.
    Color();
    // The components go to the factory unchanged; only their low bytes count.
    Color(int red, int green, int blue);
    // Shares the body of the colour pool's entry; an id the pool does not
    // hold throws as ColorPool::getColor does.
    explicit Color(int colorId);
    Color(const Color&) = default;
    Color& operator=(const Color&) = default;
    virtual ~Color() = default;

    // For back-ends, which know the concrete body they made.
    const ColorImpPtr& getImpPtr() const { return m_imp; }

private:
    ColorImpPtr m_imp;
};

} // namespace GraphicsMgmt
