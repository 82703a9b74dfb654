#pragma once

#include <string>

#include "commands/RetailCmd.h"
#include "datatier/base/Primitives.h"
#include "datatier/io/FileName.h"
#include "datatier/model/TaxReturnHandle.h"

namespace MvcMgmt {
class MvcPresentationModel;
}
namespace PersistanceMgmt {
class XMLParser;
}

namespace UIRetailCmdMgmt {

// Hands a summary of the return to the finance program: an XML file with
// the return's main amounts and tax tips chosen from its entries, copied
// with its style sheet into the finance program's web cache and opened
// there. When the finance program cannot show it, the user is told why and
// where the summary is.
class OpenMoneyTaxSummaryCmd : public RetailCmd {
public:
    OpenMoneyTaxSummaryCmd(MvcMgmt::MvcPresentationModel* model, const DataMgmt::TaxReturnHandle& taxReturn)
        : RetailCmd(1212, "OpenMoneyTaxSummaryCmd", 1), m_model(model), m_return(taxReturn) {}

    void writeSummaryXml(const IOMgmt::FileNamePtr& file);
    // The key's field in the return's form series; invalid when it has none.
    Primitives::MVImmutableIdentifier findSummaryFieldId(const std::string& key) const;
    std::string getSummaryValue(const std::string& key) const;
    void addTaxTips(PersistanceMgmt::XMLParser& writer);
    void writeTaxTip(PersistanceMgmt::XMLParser& writer, const std::string& text);
    void writeTipText(PersistanceMgmt::XMLParser& writer, const std::string& element,
                      const std::string& text);
    // Thousands commas dropped; the leading number, 0 when there is none.
    static float parseAmount(const std::string& text);
    bool copyToMoney(const IOMgmt::FileNamePtr& file);
    bool openInMoney(const std::string& name);

protected:
    void act() override;

private:
    // The form of the return's series: form 1, 55 or 87.
    const Primitives::MVImmutableFormIdentifier& seriesUsed() const;
    // A field of copy 1 of a form; empty when the return holds no such form
    // or field.
    std::string fieldText(const Primitives::MVImmutableFormIdentifier& form,
                          const Primitives::MVImmutableIdentifier& field) const;
    float fieldAmount(const Primitives::MVImmutableFormIdentifier& form,
                      const Primitives::MVImmutableIdentifier& field) const {
        return parseAmount(fieldText(form, field));
    }

    MvcMgmt::MvcPresentationModel* m_model;
    DataMgmt::TaxReturnHandle m_return;
    int m_tipCounter = 0;
};

} // namespace UIRetailCmdMgmt
