#pragma once

#include <string>

#include "datatier/import/ATRMapper.h"
#include "datatier/model/TaxDataStoreHandle.h"

namespace ImportMgmt {

// Writes the records of an Auto Entry response into the federal return:
// each W-2 as a new W-2 copy; 1099-INT and 1099-OID interest and 1099-DIV
// dividends on Schedule B; qualified dividends, 1099-B gains, 1099-R
// distributions and 1099-MISC other income on Form 1040; 1098 mortgage
// interest on Schedule A. Amounts add to what the return holds. A response
// holding an amount that is not a number, or more W-2s than the return can
// take, changes nothing: every record is read and checked before the first
// entry is written. A W-2 keeps the id of the partner it came from; a W-2
// that partner sent before for the same employer is replaced, not added a
// second time.
class ATRResponseMapper : public ATRMapper {
public:
    explicit ATRResponseMapper(const DataMgmt::TaxDataStoreHandle& store) : m_store(store) {}

    bool mapResponse(const std::string& responseText) override;
    void setPartnerId(long partnerId) override { m_partnerId = partnerId; }

private:
    DataMgmt::TaxDataStoreHandle m_store;
    long m_partnerId = -1;
};

} // namespace ImportMgmt
