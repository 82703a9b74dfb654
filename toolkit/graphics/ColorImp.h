#pragma once

#include "core/smartpointers/CountedPtr.h"

namespace GraphicsMgmt {

// The platform body of a colour, made by the registered colour factory.
class ColorImp {
public:
    virtual ~ColorImp() = default;
    virtual bool equals(const ColorImp& other) const = 0;
};

SMARTPOINTERS_DECLARE_PTR(ColorImpPtr, ColorImp);

} // namespace GraphicsMgmt
