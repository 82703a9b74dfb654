#pragma once

#include <string>
#include <vector>

#include "datatier/import/GleanaryMapper.h"
#include "datatier/model/TaxDataStoreHandle.h"

namespace ImportMgmt {

// Reads the donation-valuation program's data file and writes its donations
// of the tax year into the federal return: each cash donation into a row of
// the charitable-contributions worksheet (form 152: organization, date and
// amount, 30 rows), each noncash donation into a copy of the noncash
// contributions form (208). The file is XML:
//
//   <GleanaryData Release="2006" DataVersion="1">
//     <TaxYear Year="2006">
//       <CashDonation><Organization/><Date/><Amount/></CashDonation>
//       <NoncashDonation><Organization/><Date/><Description/><Value/></NoncashDonation>
//     </TaxYear>
//   </GleanaryData>
//
// Rows and copies that an earlier import of this program's data wrote and
// the user left as they were are replaced; what the user entered or changed
// is kept. The file is read and checked whole before anything is written.
class GleanaryFileMapper : public GleanaryMapper {
public:
    struct Donation {
        std::string organization;
        std::string date;
        std::string description;
        long long cents = 0;
    };

    explicit GleanaryFileMapper(const DataMgmt::TaxDataStoreHandle& store) : m_store(store) {}

    void loadDocument(const XmlDom::XmlNodePtr& document, const std::string& fileName) override;
    std::string getFileVersion() const override { return m_dataVersion; }
    std::string getFileTaxYear() const override { return m_release; }
    int getBlankCashEntries() const override;
    int getNoncashBalance() const override;
    bool canImportDirectly() const override;
    bool hasData() const override { return m_hasData; }
    std::string getRelease() const override { return m_release; }
    std::string getDataVersion() const override { return m_dataVersion; }
    DataMgmt::TaxDataStore& getTaxDataStore() override;
    bool importGleanaryData() override;

    const std::vector<Donation>& getCashDonations() const { return m_cash; }
    const std::vector<Donation>& getNoncashDonations() const { return m_noncash; }

    static constexpr int kCashForm = 152;
    static constexpr int kNoncashForm = 208;
    static constexpr int kCashRows = 30;

private:
    // The rows of form 152 and the copies of form 208 the import may fill,
    // in order.
    std::vector<int> freeCashRows() const;
    std::vector<int> freeNoncashCopies() const;

    DataMgmt::TaxDataStoreHandle m_store;
    std::string m_fileName;
    std::string m_release;
    std::string m_dataVersion;
    bool m_loaded = false;
    bool m_hasData = false;
    std::vector<Donation> m_cash;
    std::vector<Donation> m_noncash;
};

} // namespace ImportMgmt
