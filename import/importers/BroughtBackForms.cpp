#include "import/importers/BroughtBackForms.h"

#include <algorithm>

#include "datatier/import/PayerRows.h"
#include "datatier/model/FormCatalog.h"

namespace ImportMgmt {

namespace {

// A copy that holds no entry yet, other than what the return figures.
bool holdsNothing(const DataMgmt::TaxFormPtr& copy) {
    if (copy.isNull())
        return true;
    for (const DataMgmt::FormFieldPtr& field : copy->getFields())
        if (!field->getValue().empty() && !field->getDesc()->get().calculated)
            return false;
    return true;
}

bool bringsBack(const DataMgmt::TaxDataStore& store, const ImportRecord::DeletedCopy& deleted,
                const std::vector<ImportItem>& items) {
    const DataMgmt::TaxFormDescPtr* form = store.getCatalog()->findFormDesc(deleted.formId);
    if (form == nullptr)
        return false;
    const DataMgmt::TaxReturnPtr federal = store.findReturn(DataMgmt::kFederalReturn);
    const auto named = std::find_if(deleted.texts.begin(), deleted.texts.end(),
                                    [](const auto& text) { return text.second.size() > 1; });
    for (const ImportItem& item : items) {
        const DataMgmt::EntryItem& entry = item.entry;
        if (entry.getFormId().getImmutableID() != deleted.formId || !entry.getFieldId().isValid())
            continue;
        if ((*form)->getMaxCopies() <= 1)
            return true;
        if (!holdsNothing(federal.isNull() ? DataMgmt::TaxFormPtr()
                                           : federal->findCopy(deleted.formId, entry.getCopyNumber())))
            continue;
        if (named == deleted.texts.end())
            return true;
        if (entry.getFieldId().getImmutableID() == named->first &&
            comparableName(store.getStringPool().findString(entry.getEntryStringId()), 0) ==
                comparableName(named->second, 0))
            return true;
    }
    return false;
}

} // namespace

std::vector<ImportRecord::DeletedCopy> formsBroughtBack(const DataMgmt::TaxDataStore& store,
                                                        const std::string& source,
                                                        const std::vector<ImportItem>& items) {
    std::vector<ImportRecord::DeletedCopy> back;
    for (const ImportRecord::DeletedCopy& deleted : ImportRecord::deletedCopiesOf(store, source))
        if (bringsBack(store, deleted, items))
            back.push_back(deleted);
    return back;
}

} // namespace ImportMgmt
