#include "datatier/topics/InterviewFields.h"

#include "datatier/model/DataBodies.h"
#include "datatier/model/Formatter.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"

namespace TopicMgmt {

namespace {

const char* const kImportSource = "formprop_import_source";
const char* const kImportSourceTable = "formprop_import_source_tbl";

DataMgmt::TaxReturnPtr returnOfForm(const DataMgmt::TaxDataStoreHandle& store, int form) {
    const DataMgmt::TaxFormDescPtr* desc = store.getBody()->getCatalog()->findFormDesc(form);
    return desc == nullptr ? DataMgmt::TaxReturnPtr()
                           : store.getBody()->findReturn((*desc)->get().returnType);
}

bool ownsInstances(const Topic& topic, int form) {
    return topic.get().instances != kInstances_None && topic.get().relatedForm == form;
}

// Import codes: 1 last year's return, 3 an import; the bit of 4 marks a reviewed one.
bool isImportCode(int code) {
    code &= ~4;
    return code == 1 || code == 3;
}

} // namespace

std::string fieldValue(const DataMgmt::TaxDataStoreHandle& store, int form, int copy, int field) {
    const DataMgmt::TaxReturnPtr taxReturn = returnOfForm(store, form);
    if (taxReturn.isNull())
        return "";
    const DataMgmt::TaxFormPtr body = taxReturn->findCopy(form, copy);
    if (body.isNull())
        return "";
    const DataMgmt::FormFieldPtr value = body->findField(field);
    return value.isNull() ? "" : value->getValue();
}

bool isEntry(const DataMgmt::TaxDataStoreHandle& store, const Topic::FieldRef& field) {
    const DataMgmt::TaxFormDescPtr* form = store.getBody()->getCatalog()->findFormDesc(field.form);
    if (form == nullptr)
        return false;
    const DataMgmt::FormFieldDescPtr* desc = (*form)->findFieldDesc(field.field);
    return desc != nullptr && !(*desc)->get().calculated && !(*desc)->get().noEntry;
}

int copyOfField(const DataMgmt::TaxDataStoreHandle& store, const Topic& topic, int instance,
                const Topic::FieldRef& field) {
    const DataMgmt::TaxReturnPtr taxReturn = returnOfForm(store, field.form);
    if (taxReturn.isNull())
        return 0;
    if (!ownsInstances(topic, field.form))
        return 1;
    int copy = 1;
    Primitives::MVImmutableIdentifier mapped;
    DataMgmt::TaxReturnHandle(store, taxReturn)
        .mapFormField(Primitives::MVImmutableFormIdentifier(field.form, false), instance, field.field, copy,
                      mapped);
    return copy;
}

int mappedField(const DataMgmt::TaxDataStoreHandle& store, const Topic& topic, int instance,
                const Topic::FieldRef& field) {
    const DataMgmt::TaxReturnPtr taxReturn = returnOfForm(store, field.form);
    if (taxReturn.isNull() || !ownsInstances(topic, field.form))
        return field.field;
    int copy = 1;
    Primitives::MVImmutableIdentifier mapped;
    DataMgmt::TaxReturnHandle(store, taxReturn)
        .mapFormField(Primitives::MVImmutableFormIdentifier(field.form, false), instance, field.field, copy,
                      mapped);
    return mapped.getImmutableID();
}

bool instanceHasAnswers(const DataMgmt::TaxDataStoreHandle& store, const Topic& repeating, int instance,
                        const std::vector<Topic::FieldRef>& pageFields) {
    for (const Topic::FieldRef& field : pageFields)
        if (ownsInstances(repeating, field.form) &&
            !fieldValue(store, field.form, copyOfField(store, repeating, instance, field),
                        mappedField(store, repeating, instance, field))
                 .empty())
            return true;
    return false;
}

bool isImported(const DataMgmt::TaxDataStoreHandle& store, const Topic& repeating, int instance) {
    const DataMgmt::TaxReturnPtr taxReturn = returnOfForm(store, repeating.get().relatedForm);
    if (taxReturn.isNull())
        return false;
    int copy = instance, line = 0;
    if (repeating.get().instances == kInstances_Rows) {
        const int rows = repeating.get().rowsPerFormCopy;
        copy = (instance - 1) / rows + 1;
        line = (instance - 1) % rows + 1;
    }
    const DataMgmt::TaxFormPtr body = taxReturn->findCopy(repeating.get().relatedForm, copy);
    if (body.isNull())
        return false;
    const DataMgmt::SessionProperties& properties = *body->getClientProperties();
    if (line == 0)
        return properties.propertyExists(kImportSource) &&
               isImportCode(properties.getMVInt8Property(kImportSource));
    if (!properties.propertyExists(kImportSourceTable))
        return false;
    const std::string table = properties.getStringProperty(kImportSourceTable);
    return static_cast<int>(table.size()) >= line && isImportCode(table[line - 1] - '0');
}

std::string summaryMarkup(const DataMgmt::TaxDataStoreHandle& store) {
    static const struct {
        int field;
        const char* label;
    } lines[] = {{100, "Total income"},  {119, "Adjusted gross income"}, {132, "Deduction"},
                 {352, "Exemptions"},    {136, "Taxable income"},        {597, "Tax"},
                 {2630, "Total tax"},    {2720, "Total payments"},       {183, "Refund"},
                 {186, "Amount you owe"}};
    constexpr int kForm1040 = 1;
    std::string markup = "<p><b>Your 2006 Federal Return</b></p><p>";
    const DataMgmt::TaxFormDescPtr* form = store.getBody()->getCatalog()->findFormDesc(kForm1040);
    for (const auto& line : lines) {
        const DataMgmt::FormFieldDescPtr* desc =
            form == nullptr ? nullptr : (*form)->findFieldDesc(line.field);
        const std::string value = fieldValue(store, kForm1040, 1, line.field);
        const std::string shown = desc == nullptr ? value : (*desc)->getFormatter()->toDisplayText(value);
        markup += std::string(line.label) + ": $" + (shown.empty() ? "0" : shown) + "<br>";
    }
    return markup + "</p>";
}

} // namespace TopicMgmt
