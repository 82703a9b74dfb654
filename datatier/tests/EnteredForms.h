#pragma once

// Returns typed in from a table, as the tests of worked-by-hand figures
// write them: an entry is a value typed into a field of a form's copy, a
// line is the figure a field must come out as.

#include <string>

#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"

namespace datatiertest {

struct Entry {
    int form, copy, field;
    const char* value;
};

struct Line {
    int form, copy, field;
    long value;
};

// Types the entry into its copy, making the copy when the return has none.
inline void enterInto(DataMgmt::TaxReturnHandle& taxReturn, const Entry& entry) {
    const Primitives::MVImmutableFormIdentifier form(entry.form, false);
    taxReturn.getOrCreateForm(form, entry.copy);
    taxReturn.setFieldValue(form, entry.field, entry.copy, std::string(entry.value), false);
}

} // namespace datatiertest
