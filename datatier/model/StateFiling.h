#pragma once

// The states a filer's return concerns, and what the program tells the
// filer of each: the state of the address on the Taxpayer Information
// Worksheet, and the states the W-2s name in box 15 where they name another.
// The program prepares the returns of the states it has a return type for
// (California); of the others it says that it does not prepare them, or
// that the state has no income tax to file a return for.

#include <string>
#include <vector>

namespace DataMgmt {

class TaxDataStoreHandle;

struct FilerState {
    enum Filing {
        kPreparedHere,        // the program prepares its return
        kNotPreparedHere,     // a return the filer files separately with the state
        kNoIncomeTax,         // no state income tax: no return
        kInterestAndDividends // no tax on wages, only on interest and dividends
    };

    std::string abbreviation; // "IL"
    std::string name;         // "Illinois"
    Filing filing = kNotPreparedHere;
    // The state of the address (else only a W-2 names it).
    bool residence = false;
    // Box 17 of the W-2s that name the state in box 15 and count in the
    // return's figures, in dollars.
    long withheld = 0;
};

// The filer's states: the address's first, then those the W-2s name, each
// once; states the program does not know (a territory, an APO address) are
// left out. Empty for a store without a federal return.
std::vector<FilerState> filerStates(const TaxDataStoreHandle& store);

// The filer's states the program does not prepare a return for, in the
// same order.
std::vector<FilerState> statesNotPreparedHere(const TaxDataStoreHandle& store);

// What the program tells the filer of a state it does not prepare, as
// sentences: the first says what there is to file, the others how.
std::vector<std::string> stateFilingSentences(const FilerState& state);

// The heading a page gives a state's part: "Illinois return".
std::string stateReturnHeading(const FilerState& state);

// Whether the program's own state return (California's) concerns the filer:
// its return is prepared, the filer's states name it, or no state is known
// yet.
bool preparedStateConcernsFiler(const TaxDataStoreHandle& store);

} // namespace DataMgmt
