#pragma once

#include "datatier/model/DataBodies.h"

namespace DataMgmt {

// This year's return started from last year's: a new store with the same
// kinds of return, whose federal return holds what does not change from
// one year to the next and that the user would otherwise type again: the
// names, identity numbers, dates of birth and occupations, the address
// and telephone numbers, the dependents, and the employers of last year's
// W-2s (not what they paid or withheld). Last year's amounts never become
// this year's. Each value carried is marked as last year's, and each form
// copy it is on as loaded from last year.
TaxDataStorePtr startFromLastYear(const TaxDataStore& lastYear);

} // namespace DataMgmt
