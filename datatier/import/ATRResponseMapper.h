#pragma once

#include <memory>
#include <string>

#include "datatier/import/ATRMapper.h"
#include "datatier/import/ImportWriterIfc.h"
#include "datatier/model/TaxDataStoreHandle.h"

namespace ImportMgmt {

// Writes the records of an Auto Entry response into the federal return:
// each W-2 on a W-2 copy of its own; 1099-INT and 1099-OID interest and 1099-DIV
// dividends on Schedule B; qualified dividends, 1099-B gains, 1099-R
// distributions and 1099-MISC other income on Form 1040; 1098 mortgage
// interest and points on Schedule A's line 10. A response holding an amount
// that is not a number, or more W-2s than the return can take, changes
// nothing: every record is read and checked before the first entry is
// written. A W-2 keeps the id of the partner it came from; a W-2 that
// partner sent before for the same employer (known by its identification
// number, or by its name when the W-2 has no number) is replaced, not added
// a second time, and a box the person typed that the W-2 does not carry
// stays. A new W-2 copy is the person's whose W-2 the run started from.
// Every W-2 box goes through the import writer, under the employer's name:
// marked imported, each a line of the import report.
//
// Amounts go through the import writer, each under the name of the payer
// or lender whose form it is (the partner's name for a record that names
// none), so that each keeps a home of its own: interest and dividends the
// payer's row of Schedule B (the row an earlier import gave that payer,
// else an empty one), a line the return has once the payer's item of the
// line's itemized list, beside what the user typed and what other sources
// brought in. The same forms imported again replace their own amounts only.
// A 1098's refund of overpaid interest is not imported: whether it is
// income depends on an earlier year's deduction, and the import report
// says so.
class ATRResponseMapper : public ATRMapper {
public:
    // The writer is owned from now on; without one nothing is written.
    ATRResponseMapper(const DataMgmt::TaxDataStoreHandle& store, ImportWriterIfc* writer);
    ~ATRResponseMapper() override;

    bool mapResponse(const std::string& responseText) override;
    void setPartnerId(long partnerId) override { m_partnerId = partnerId; }
    void setPartnerName(const std::string& name) override { m_partnerName = name; }
    void setW2Copy(int copy) override { m_w2Copy = copy; }

private:
    DataMgmt::TaxDataStoreHandle m_store;
    std::unique_ptr<ImportWriterIfc> m_writer;
    long m_partnerId = -1;
    std::string m_partnerName;
    int m_w2Copy = 0;
};

} // namespace ImportMgmt
