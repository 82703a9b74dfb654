#include "datatier/import/LastYearCarryOver.h"

#include <vector>

#include "datatier/model/DataBodies.h"
#include "datatier/model/EntryRules.h"

namespace DataMgmt {

namespace {

// The per-copy marker of where a form's data came from: 1 loaded from last
// year's return.
constexpr const char* kImportSource = "formprop_import_source";
constexpr std::int8_t kFromLastYear = 1;

struct CarriedForm {
    int formId;
    std::vector<int> fields;
    // Every copy of the form (the W-2s) or the first only.
    bool everyCopy;
};

// The forms of this installation (install/forms/catalog.txt).
constexpr int kTaxpayerInformation = 92;
constexpr int kForm1040 = 1;
constexpr int kW2 = 52;

const std::vector<CarriedForm>& carriedForms() {
    static const std::vector<CarriedForm> forms = [] {
        std::vector<CarriedForm> table;
        // Who the taxpayer and spouse are and where they live: names, middle
        // initials, suffixes, social security numbers, dates of birth and
        // occupations of both, the address and the two telephone numbers.
        table.push_back({kTaxpayerInformation,
                         {1, 477, 3, 5, 7, 9, 13, 2, 478, 4, 6, 8, 10, 14, 20, 21, 22, 23, 24, 671, 672},
                         false});
        // The dependents of line 6c: name, number and relationship of each
        // row (whether a child still qualifies for the credit is this year's
        // question).
        std::vector<int> dependents;
        for (int row = 0; row < 4; ++row)
            for (int column = 1; column <= 3; ++column)
                dependents.push_back(4010 + 10 * row + column);
        table.push_back({kForm1040, dependents, false});
        // The W-2s' employers: whose W-2 it is, the employee's number, the
        // employer's number, name and address, the employee's name and
        // address, the state and the employer's state number, and the Auto
        // Entry partner the W-2 came from.
        table.push_back({kW2, {1, 60, 61, 62, 63, 64, 66, 67, 68, 69, 70, 51, 52, 180}, true});
        return table;
    }();
    return forms;
}

// Copies the carried fields of one form copy, with the entries that go with
// them as though typed (a date of birth ticks the box of being 65 or
// older); false when it has none.
bool carry(const TaxForm& from, TaxForm& to, const std::vector<int>& fields) {
    bool any = false;
    for (int fieldId : fields) {
        const FormFieldPtr source = from.findField(fieldId);
        const FormFieldPtr target = to.findField(fieldId);
        if (source.isNull() || target.isNull() || source->getValue().empty())
            continue;
        target->setValue(source->getValue());
        target->llyLoaded = true;
        any = true;
        for (const EntryRules::FollowingEntry& following :
             EntryRules::followingEntries(to, *target, target->getValue()))
            if (const FormFieldPtr other = to.findField(following.fieldId); !other.isNull())
                other->setValue(following.value);
    }
    return any;
}

// A copy holds something worth carrying: one of the fields is filled.
bool holdsAny(const TaxForm& form, const std::vector<int>& fields) {
    for (int fieldId : fields) {
        const FormFieldPtr field = form.findField(fieldId);
        if (!field.isNull() && !field->getValue().empty())
            return true;
    }
    return false;
}

} // namespace

TaxDataStorePtr startFromLastYear(const TaxDataStore& lastYear) {
    TaxDataStorePtr store(new TaxDataStore(lastYear.getCatalog()));
    for (const TaxReturnPtr& old : lastYear.getReturns())
        store->createReturn(old->getDesc()->id);
    const TaxReturnPtr from = lastYear.findReturn(kFederalReturn);
    const TaxReturnPtr to = store->findReturn(kFederalReturn);
    if (from.isNull() || to.isNull())
        return store;
    for (const CarriedForm& carried : carriedForms()) {
        int copy = 0;
        for (const TaxFormPtr& source : from->getCopies(carried.formId)) {
            if (source->isDeleted() || !holdsAny(*source, carried.fields))
                continue;
            ++copy;
            TaxFormPtr target = to->findCopy(carried.formId, copy);
            while (target.isNull())
                target = to->addCopy(carried.formId);
            if (carry(*source, *target, carried.fields))
                target->getClientProperties()->setMVInt8Property(kImportSource, kFromLastYear);
            if (!carried.everyCopy)
                break;
        }
    }
    return store;
}

} // namespace DataMgmt
