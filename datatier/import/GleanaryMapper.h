#pragma once

#include "core/smartpointers/CountedPtr.h"

namespace ImportMgmt {

// Writes the donation-valuation program's data into the return.
class GleanaryMapper {
public:
    virtual ~GleanaryMapper() = default;

    // True when the data was imported.
    virtual bool importGleanaryData() = 0;
};

SMARTPOINTERS_DECLARE_PTR(GleanaryMapperPtr, GleanaryMapper);

} // namespace ImportMgmt
