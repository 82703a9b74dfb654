#include "datatier/model/PageMacros.h"

#include <cstdlib>

#include "datatier/efile/EFileMgrHandle.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/FormCatalog.h"
#include "datatier/model/FormLines.h"
#include "datatier/model/Formatter.h"
#include "datatier/model/StateFiling.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/utils/Installation.h"

namespace DataMgmt {

namespace {

constexpr int kFirstNameField = 1;
constexpr int kRefundField = 183;
constexpr int kAmountOwedField = 186;
constexpr int kW2Form = 52;

// A field of copy 1 of a form of the store's federal return; null when any of them is missing.
FormFieldPtr federalField(const TaxReturnHandle& taxReturn, int formId, int fieldId) {
    const TaxReturnPtr federal = taxReturn.getTaxDataStoreHandle().getBody()->findReturn(kFederalReturn);
    if (federal.isNull())
        return FormFieldPtr();
    const TaxFormPtr form = federal->findCopy(formId, 1);
    return form.isNull() ? FormFieldPtr() : form->findField(fieldId);
}

std::string federalText(const TaxReturnHandle& taxReturn, int formId, int fieldId) {
    const FormFieldPtr field = federalField(taxReturn, formId, fieldId);
    return field.isNull() ? "" : field->getDesc()->getFormatter()->toDisplayText(field->getValue());
}

std::string balanceText(const TaxReturnHandle& taxReturn) {
    const FormFieldPtr owed = federalField(taxReturn, FormLines::Form1040, kAmountOwedField);
    if (!owed.isNull() && Formatter::toAmount(owed->getValue()) > 0)
        return "Amount you owe: $" + federalText(taxReturn, FormLines::Form1040, kAmountOwedField);
    const FormFieldPtr refund = federalField(taxReturn, FormLines::Form1040, kRefundField);
    if (!refund.isNull() && Formatter::toAmount(refund->getValue()) > 0)
        return "Refund: $" + federalText(taxReturn, FormLines::Form1040, kRefundField);
    return "Refund: $0";
}

std::string moneyText(const TaxReturnHandle& taxReturn, int fieldId) {
    const FormFieldPtr field = federalField(taxReturn, FormLines::Form1040, fieldId);
    const long amount = field.isNull() ? 0 : Formatter::toAmount(field->getValue());
    const std::string dollars =
        Formatter(kEditCode_Amount, 0).toDisplayText(std::to_string(std::labs(amount)));
    return (amount < 0 ? "-$" : "$") + dollars;
}

std::string w2Count(const TaxReturnHandle& taxReturn) {
    const TaxReturnPtr federal = taxReturn.getTaxDataStoreHandle().getBody()->findReturn(kFederalReturn);
    return std::to_string(federal.isNull() ? 0 : federal->getCopies(kW2Form).size());
}

// The state a status page's state part tells of: the state return the
// program prepares while it concerns the filer (its return, else the
// filer's state it prepares, else the first it can prepare), otherwise the
// first of the filer's states it does not prepare.
std::string stateHeading(const TaxReturnHandle& taxReturn) {
    const TaxDataStoreHandle store = taxReturn.getTaxDataStoreHandle();
    if (!preparedStateConcernsFiler(store))
        return stateReturnHeading(statesNotPreparedHere(store).front());
    for (const TaxReturnPtr& state : store.getBody()->getReturns())
        if (state->getDesc()->id != kFederalReturn)
            return state->getDesc()->displayName + " return";
    for (const FilerState& state : filerStates(store))
        if (state.filing == FilerState::kPreparedHere)
            return stateReturnHeading(state);
    for (const TaxReturnDescPtr& type : store.getBody()->getCatalog()->getReturnDescs())
        if (type->id != kFederalReturn)
            return type->displayName + " return";
    return "State return";
}

std::string stateStatus(const TaxReturnHandle& taxReturn, const EFileMgmt::EFileMgrHandle& efile) {
    const TaxDataStoreHandle store = taxReturn.getTaxDataStoreHandle();
    if (preparedStateConcernsFiler(store))
        return efile.getStateStatusText();
    std::string text;
    for (const std::string& sentence : stateFilingSentences(statesNotPreparedHere(store).front()))
        text += (text.empty() ? "" : " ") + sentence;
    return text;
}

} // namespace

std::string pageMacroText(const TaxReturnHandle& taxReturn, int macro) {
    taxReturn.body("getDynamicText");
    switch (macro) {
    case kPageMacro_FirstName:
        return federalText(taxReturn, FormLines::TaxpayerForm, kFirstNameField);
    case kPageMacro_ReturnName:
        return taxReturn.getDisplayName();
    case kPageMacro_Balance:
        return balanceText(taxReturn);
    case kPageMacro_TaxYear:
        return Utils::Installation().getTaxYearStr();
    case kPageMacro_FileName: {
        const Primitives::TaxDataStoreIDPtr id = taxReturn.getTaxDataStoreHandle().getID();
        return id->isTemporary() ? "Untitled" : id->getFileName()->getShortName();
    }
    case kPageMacro_W2Count:
        return w2Count(taxReturn);
    case kPageMacro_NameAfterComma: {
        // A sentence that greets by name still reads when there is none yet.
        const std::string name = federalText(taxReturn, FormLines::TaxpayerForm, kFirstNameField);
        return name.empty() ? "" : ", " + name;
    }
    case kPageMacro_EFileStatus:
    case kPageMacro_StateEFileStatus: {
        EFileMgmt::EFileMgrHandle efile;
        efile.setTaxDataStoreHdl(taxReturn.getTaxDataStoreHandle());
        return macro == kPageMacro_EFileStatus ? efile.getStatusText() : stateStatus(taxReturn, efile);
    }
    case kPageMacro_StateHeading:
        return stateHeading(taxReturn);
    case kPageMacro_Agi:
        return moneyText(taxReturn, FormLines::F1040::Agi);
    case kPageMacro_TotalTax:
        return moneyText(taxReturn, FormLines::F1040::TotalTax);
    case kPageMacro_Refund:
        return moneyText(taxReturn, kRefundField);
    case kPageMacro_AmountOwed:
        return moneyText(taxReturn, kAmountOwedField);
    default:
        return "";
    }
}

} // namespace DataMgmt
