#include "datatier/printing/FormPrinting.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/model/Descriptors.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"

namespace DataPrintMgmt {

namespace {

// The forms of the installation that are filed, and so have a filing
// layout: Form 1040, the W-2, Schedules A and B and California Form 540.
bool hasFilingLayout(int formId) {
    static const std::set<int> filed{1, 2, 7, 52, 10297};
    return filed.count(formId) != 0;
}

std::set<int>& draftForms() {
    static std::set<int> drafts;
    return drafts;
}

// Page units of a US Letter page: hundredths of an inch.
constexpr int PageTop = 150;
constexpr int PageBottom = 1000;
constexpr int ValueColumn = 500;
constexpr int LineStep = 30;
constexpr int CheckBoxAttribute = 0x4;

// The fields printed on the form: those shown on its pages, in tab order.
std::vector<const DataMgmt::FormFieldDesc*> printedFields(const DataMgmt::TaxFormDesc& desc) {
    std::vector<const DataMgmt::FormFieldDesc*> fields;
    for (const DataMgmt::FormFieldDescPtr& field : desc.getFieldDescs())
        if (!field->get().hidden && field->get().displayLength > 0)
            fields.push_back(field.get());
    return fields;
}

int pageCountOf(const DataMgmt::TaxFormHandle& form) {
    return std::max<int>(1, form.getDescriptorHandle().getPageCount());
}

// The fields of each page: the printed fields shared out in order, as many
// on each page as the last needs at most.
std::vector<std::vector<const DataMgmt::FormFieldDesc*>> fieldsByPage(const DataMgmt::TaxFormHandle& form) {
    const auto& desc = *form.getDescriptorHandle().getBody();
    const std::vector<const DataMgmt::FormFieldDesc*> fields = printedFields(desc);
    const std::size_t pages = static_cast<std::size_t>(pageCountOf(form));
    const std::size_t perPage = std::max<std::size_t>(1, (fields.size() + pages - 1) / pages);
    std::vector<std::vector<const DataMgmt::FormFieldDesc*>> result(pages);
    for (std::size_t i = 0; i < fields.size(); ++i)
        result[std::min(i / perPage, pages - 1)].push_back(fields[i]);
    return result;
}

} // namespace

DataMgmt::TaxFormDescHandleIter getFormsToPrint(const DataMgmt::TaxReturnHandle& taxReturn, bool,
                                                int contents) {
    std::vector<DataMgmt::TaxFormDescHandle> forms;
    std::set<int> seen;
    for (DataMgmt::TaxFormHandleIter copies = taxReturn.getTaxForms(); !copies.atEOL(); copies.next()) {
        const DataMgmt::TaxFormHandle& copy = copies.getTaxFormHandle();
        const int id = copy.getID().getImmutableID();
        const bool filed = hasFilingLayout(id);
        if (filed != (contents == kFormsToFile) || seen.count(id) != 0 || !copy.isDataEntered())
            continue;
        seen.insert(id);
        forms.push_back(copy.getDescriptorHandle());
    }
    return DataMgmt::TaxFormDescHandleIter(std::move(forms));
}

bool formAccepted(const DataMgmt::TaxReturnHandle&, const Primitives::MVImmutableFormIdentifier& formId,
                  int) {
    return draftForms().count(formId.getImmutableID()) == 0;
}

void markFormDraft(int formId, bool draft) {
    if (draft)
        draftForms().insert(formId);
    else
        draftForms().erase(formId);
}

bool isFilingSupported(const DataMgmt::TaxFormHandle& form) {
    return hasFilingLayout(form.getID().getImmutableID());
}

FormPagePrintingDescIter getPagePrintingDescriptors(const DataMgmt::TaxFormHandle& form) {
    std::vector<FormPagePrintingDescPtr> pages;
    if (!isFilingSupported(form))
        return FormPagePrintingDescIter(std::move(pages));

    const auto& desc = *form.getDescriptorHandle().getBody();
    IOMgmt::FileNamePtr file =
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getFormLayoutFile(
            desc.get().layoutFile);
    int number = 0;
    for (const auto& pageFields : fieldsByPage(form)) {
        ++number;
        const int step =
            pageFields.empty()
                ? LineStep
                : std::min<int>(LineStep, (PageBottom - PageTop) / static_cast<int>(pageFields.size()));
        std::vector<FieldPrintingDescPtr> fields;
        int y = PageTop;
        for (const DataMgmt::FormFieldDesc* field : pageFields) {
            FieldPrintingDesc::Definition placed;
            placed.x = static_cast<std::int16_t>(ValueColumn);
            placed.y = static_cast<std::int16_t>(y);
            placed.attributes = field->isBoolean() ? CheckBoxAttribute : 0;
            placed.id2 = static_cast<std::int16_t>(form.getID().getImmutableID());
            placed.id3 = static_cast<std::int16_t>(field->getID());
            placed.valueString = *form.getFormField(field->getID()).getData(false);
            placed.displayLength = field->get().displayLength;
            placed.fieldId = field->getID();
            fields.emplace_back(new FieldPrintingDesc(std::move(placed)));
            y += step;
        }
        pages.emplace_back(new FormPagePrintingDesc(file, "p" + std::to_string(number), std::move(fields)));
    }
    return FormPagePrintingDescIter(std::move(pages));
}

bool pageShouldPrint(const DataMgmt::TaxFormHandle& form, int page) {
    if (page == 1)
        return true;
    const auto pages = fieldsByPage(form);
    if (page < 1 || page > static_cast<int>(pages.size()))
        return false;
    for (const DataMgmt::FormFieldDesc* field : pages[static_cast<std::size_t>(page - 1)])
        if (!form.getFormField(field->getID()).getData(false)->empty())
            return true;
    return false;
}

std::string get2DBarcodeText(const DataMgmt::TaxReturnHandle&,
                             const Primitives::MVImmutableFormIdentifier& formId, int copy,
                             const std::string& text) {
    return std::to_string(formId.getImmutableID()) + "." + std::to_string(copy) + ":" + text;
}

} // namespace DataPrintMgmt
