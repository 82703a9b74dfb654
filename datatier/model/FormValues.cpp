#include "datatier/model/FormValues.h"

#include "datatier/model/CalculationSteps.h"
#include "datatier/model/FormLines.h"
#include "datatier/model/Formatter.h"

namespace DataMgmt::Calculation {

long FormValues::amount(int fieldId) const {
    return Formatter::toAmount(text(fieldId));
}

std::string FormValues::text(int fieldId) const {
    const FormFieldPtr field = find(fieldId);
    return field.isNull() ? "" : field->getValue();
}

bool FormValues::isChecked(int fieldId) const {
    const std::string value = text(fieldId);
    return value == "X" || value == "x" || value == "Y" || value == "1";
}

long FormValues::set(int fieldId, long value) {
    return store(fieldId, value, false);
}

long FormValues::setShowingZero(int fieldId, long value) {
    return store(fieldId, value, true);
}

void FormValues::setText(int fieldId, const std::string& value) {
    const FormFieldPtr field = calculatedField(fieldId);
    if (!field.isNull() && !field->overridden && !field->imported)
        storeText(*field, value);
}

void FormValues::keepTypedAmount(int lineId, int figuredPartId, int typedPartId) {
    const FormFieldPtr line = find(lineId);
    const FormFieldPtr typedPart = find(typedPartId);
    if (line.isNull() || typedPart.isNull() || line->getValue().empty() || line->overridden ||
        line->listCarried || line->imported || !isEmpty(figuredPartId) || !typedPart->getValue().empty())
        return;
    typedPart->setValue(line->getValue());
    m_changed = true;
}

FormFieldPtr FormValues::find(int fieldId) const {
    return m_form.isNull() ? FormFieldPtr() : m_form->findField(fieldId);
}

FormFieldPtr FormValues::calculatedField(int fieldId) const {
    const FormFieldPtr field = find(fieldId);
    return !field.isNull() && field->getDesc()->get().calculated ? field : FormFieldPtr();
}

long FormValues::store(int fieldId, long value, bool showZero) {
    const FormFieldPtr field = calculatedField(fieldId);
    if (field.isNull())
        return value;
    if (field->overridden || field->listCarried || (field->imported && !field->getValue().empty()))
        return Formatter::toAmount(field->getValue());
    storeText(*field, value == 0 && !showZero ? "" : std::to_string(value));
    return value;
}

void FormValues::storeText(FormField& field, const std::string& value) {
    if (field.getValue() == value)
        return;
    field.setValue(value);
    m_changed = true;
}

long sumOfCopies(const TaxReturn& taxReturn, int formId, int fieldId) {
    long total = 0;
    for (const TaxFormPtr& copy : taxReturn.getCopies(formId))
        total += FormValues(copy).amount(fieldId);
    return total;
}

bool ensureCopy(TaxReturn& taxReturn, int formId, int copy) {
    const TaxFormDescPtr* desc = taxReturn.getCatalog()->findFormDesc(formId);
    if (desc == nullptr || (*desc)->get().returnType != taxReturn.getDesc()->id ||
        copy > (*desc)->getMaxCopies())
        return false;
    while (static_cast<int>(taxReturn.getCopies(formId).size()) < copy)
        taxReturn.addCopy(formId);
    return true;
}

bool namesSpouse(const TaxReturn& taxReturn) {
    using namespace FormLines;
    const FormValues info(taxReturn, TaxpayerForm);
    return !info.isEmpty(Taxpayer::SpouseFirstName) || !info.isEmpty(Taxpayer::SpouseLastName) ||
           !info.isEmpty(Taxpayer::SpouseSsn);
}

bool isSpousesForm(const TaxReturn& taxReturn, const TaxFormPtr& copy) {
    using namespace FormLines;
    const int formId = copy->getDesc()->getID();
    if (formId == ScheduleSE)
        return copy->getCopy() == 2;
    const FormValues form(copy);
    if (formId == ScheduleC)
        return form.isChecked(SchC::SpousesBusiness);
    if (formId == W2Form)
        return !form.isChecked(W2::Taxpayers) &&
               (filingStatusOf(taxReturn) == kMarriedFilingJointly || namesSpouse(taxReturn));
    return false;
}

bool countsSpousesForms(const TaxReturn& taxReturn) {
    using namespace FormLines;
    return FormValues(taxReturn, TaxpayerForm).isEmpty(Taxpayer::FilingStatus) ||
           filingStatusOf(taxReturn) == kMarriedFilingJointly;
}

bool isOtherTaxpayersForm(const TaxReturn& taxReturn, const TaxFormPtr& copy) {
    return !countsSpousesForms(taxReturn) && isSpousesForm(taxReturn, copy);
}

long sumOfCountedCopies(const TaxReturn& taxReturn, int formId, int fieldId) {
    long total = 0;
    for (const TaxFormPtr& copy : taxReturn.getCopies(formId))
        if (!isOtherTaxpayersForm(taxReturn, copy))
            total += FormValues(copy).amount(fieldId);
    return total;
}

} // namespace DataMgmt::Calculation
