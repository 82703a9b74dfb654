#pragma once

#include <cstdint>
#include <string>

#include "import/money/TaxImportListenerCallback.h"
#include "import/txf/TxfReader.h"

namespace ImportMgmt {

// Turns the finance program's exported tax-line transactions into the TXF
// records a TXF file would give and hands them to the import mapper. Values
// of a record can come in several calls; a record waits for the rest until
// its last value or the first transaction of another refnum arrives.
class MoneyTXFProcessor : public MavletCOMSupport::TaxImportListenerCallback, public TXFImportProcessor {
public:
    // The mapper is the import's; not owned.
    explicit MoneyTXFProcessor(ImportMapper* mapper);

    bool onTaxLineTransaction(long refnum, long copy, long line, long valueKind, std::string valueText,
                              long summary, std::string detailText, long ignored1, bool valid,
                              long ignored2) override;

    // The export ended: a record still waiting for values goes on as it
    // stands.
    void endExport();
    // The record once it is complete, null while it waits for more values.
    TxfRecord* buildRecord(long refnum, long copy, long line, long valueKind, const std::string& valueText,
                           long summary, const std::string& detailText);
    // Digits only, one thousands comma, at most two decimals: "-1234.567"
    // gives "1,234.56".
    static std::string formatAmount(const std::string& text);

private:
    void clearRecord();
    void setValue(int index, const std::string& text);
    std::string signedAmount(const std::string& text) const;

    TxfRecord m_building;
    std::int32_t m_pendingRefnum = 0;
};

} // namespace ImportMgmt
