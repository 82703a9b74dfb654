#pragma once

// A federal return of many W-2 copies with every box of each filled, each
// with a value a person could type into it (a value of the field's kind that
// its validator takes, one of a list's choices), so that the file is one the
// program opens: the persistence benchmark saves and opens it, and the
// program's own test opens and prints it the way the program opens a return.

#include <stdexcept>
#include <string>
#include <vector>

#include "datatier/model/DataBodies.h"
#include "datatier/model/Descriptors.h"
#include "datatier/model/EntryRules.h"
#include "datatier/model/Formatter.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"

namespace manyw2s {

// Digits of a number, at least `width` of them with zeros in front.
inline std::string padded(int number, std::size_t width) {
    std::string digits = std::to_string(number);
    return std::string(digits.size() < width ? width - digits.size() : 0, '0') + digits;
}

// A value of the field's kind for the copy: the copies differ where the
// kind leaves room, as the W-2s of many employers do.
inline std::string valueOfItsKind(const DataMgmt::FormFieldDesc& desc, int copy) {
    const DataMgmt::FormFieldDesc::Definition& line = desc.get();
    if (line.restrictedList || line.unrestrictedList) {
        std::vector<std::string> values;
        for (const auto& [shown, value] : line.choices)
            if (!value.empty())
                values.push_back(value);
        if (!values.empty())
            return values[static_cast<std::size_t>(copy) % values.size()];
    }
    if (DataMgmt::isAmountCode(line.editCode))
        return std::to_string(1000 + copy * 31 + line.id);
    switch (line.editCode) {
    case DataMgmt::kEditCode_YesNo:
        return "Y";
    case DataMgmt::kEditCode_SSN:
        return padded(100 + copy % 500, 3) + "-45-" + padded(1000 + copy, 4);
    case DataMgmt::kEditCode_CheckBox:
        return "X";
    case DataMgmt::kEditCode_Date:
        return "04/15/19" + padded(50 + copy % 40, 2);
    case DataMgmt::kEditCode_MonthYear:
        return "04/2006";
    case DataMgmt::kEditCode_Year:
        return "2006";
    case DataMgmt::kEditCode_State:
        return "IL";
    case DataMgmt::kEditCode_Zip:
        return "627" + padded(copy % 100, 2);
    case DataMgmt::kEditCode_Phone:
        return "217-555-" + padded(copy % 10000, 4);
    default: {
        // Text, as long as the field shows.
        const std::string text = "Entry " + std::to_string(line.id) + " of " + std::to_string(copy);
        return text.substr(0, line.displayLength > 0 ? line.displayLength : text.size());
    }
    }
}

// A store of the catalog holding a federal return with that many W-2
// copies, every field of each filled with a value of its kind, kept as the
// field keeps it. Throws std::logic_error naming a field whose value its
// validator refuses, so that the bench never measures a file the program
// would refuse.
inline DataMgmt::TaxDataStoreHandle returnOfManyW2s(const DataMgmt::FormCatalogPtr& catalog, int copies) {
    DataMgmt::TaxDataStoreHandle store(DataMgmt::TaxDataStorePtr(new DataMgmt::TaxDataStore(catalog)));
    DataMgmt::TaxReturnHandle federal = store.createTaxReturn(DataMgmt::kFederalReturn);
    const Primitives::MVImmutableFormIdentifier w2(52, false);
    for (int copy = 1; copy <= copies; ++copy)
        federal.getOrCreateForm(w2, copy);
    for (const DataMgmt::TaxFormPtr& form : store.getBody()->getReturns()[0]->getCopies(52))
        for (const DataMgmt::FormFieldPtr& field : form->getFields()) {
            const std::string value = valueOfItsKind(*field->getDesc(), form->getCopy());
            std::string stored;
            const std::string refusal = DataMgmt::EntryRules::refusalOfKind(*field, value, stored);
            if (!refusal.empty())
                throw std::logic_error("W-2 field " + std::to_string(field->getDesc()->getID()) +
                                       " refuses \"" + value + "\": " + refusal);
            field->setValue(stored);
        }
    return store;
}

} // namespace manyw2s
