// Facts about a return that the main window reads from its answers.

#include "datatier/model/DataBodies.h"
#include "datatier/model/TaxReturnHandle.h"

namespace DataMgmt {

namespace {

constexpr int kTaxpayerForm = 92;
constexpr int kFilingExtension = 1206;
constexpr int kMovingOnAfterUpdate = 1209;

// A field of the taxpayer information of the store's federal return (a
// state return follows the federal one); null when the store has none.
FormFieldPtr taxpayerField(const TaxDataStoreHandle& store, int field) {
    const TaxReturnPtr federal = store.getBody()->findReturn(kFederalReturn);
    const TaxFormPtr form = federal.isNull() ? TaxFormPtr() : federal->findCopy(kTaxpayerForm, 1);
    return form.isNull() ? FormFieldPtr() : form->findField(field);
}

} // namespace

bool TaxReturnHandle::isFileExtension() const {
    body("isFileExtension");
    const FormFieldPtr box = taxpayerField(m_store, kFilingExtension);
    return !box.isNull() && box->getValue() == "X";
}

void TaxReturnHandle::setUpdateStatusFields(bool moving) {
    body("setUpdateStatusFields");
    const FormFieldPtr mark = taxpayerField(m_store, kMovingOnAfterUpdate);
    if (!mark.isNull())
        mark->setValue(moving ? "X" : "");
}

} // namespace DataMgmt
