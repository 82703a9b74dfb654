#pragma once

#include <string>

#include "core/smartpointers/CountedPtr.h"

namespace ImportMgmt {

// Writes an Auto Entry response (W-2, 1099 and 1098 records) into the return.
class ATRMapper {
public:
    virtual ~ATRMapper() = default;

    // True when the response was imported.
    virtual bool mapResponse(const std::string& responseText) = 0;
};

SMARTPOINTERS_DECLARE_PTR(ATRMapperPtr, ATRMapper);

} // namespace ImportMgmt
