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
    // The partner the responses come from (-1 when not known): each W-2 it
    // sends keeps its id, so that Auto Entry of that W-2 later knows whom to
    // ask.
    virtual void setPartnerId(long partnerId) { (void)partnerId; }
    // The partner's name: what a record that names no payer or lender is
    // known by in the return.
    virtual void setPartnerName(const std::string& name) { (void)name; }
    // The W-2 copy a W-2 run was started from (0 when none): the request
    // asked for that person's W-2s, so a W-2 that comes as a new copy is
    // that person's too (the taxpayer's or the spouse's).
    virtual void setW2Copy(int copy) { (void)copy; }
};

SMARTPOINTERS_DECLARE_PTR(ATRMapperPtr, ATRMapper);

} // namespace ImportMgmt
