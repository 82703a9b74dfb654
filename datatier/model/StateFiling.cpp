#include "datatier/model/StateFiling.h"

#include <algorithm>
#include <cctype>

#include "datatier/charts/ChartReports.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/FormCatalog.h"
#include "datatier/model/FormLines.h"
#include "datatier/model/FormValues.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnType.h"

namespace DataMgmt {

namespace {

using Calculation::FormValues;

// The states and the District of Columbia, and how each taxes the income of
// 2006: Alaska, Florida, Nevada, South Dakota, Texas, Washington and Wyoming
// have no income tax; New Hampshire and Tennessee tax interest and dividends
// only.
struct StateName {
    const char* abbreviation;
    const char* name;
    FilerState::Filing filing;
};

constexpr FilerState::Filing Taxed = FilerState::kNotPreparedHere, Untaxed = FilerState::kNoIncomeTax,
                             InterestOnly = FilerState::kInterestAndDividends;

constexpr StateName StateNames[] = {
    {"AL", "Alabama", Taxed},
    {"AK", "Alaska", Untaxed},
    {"AZ", "Arizona", Taxed},
    {"AR", "Arkansas", Taxed},
    {"CA", "California", Taxed},
    {"CO", "Colorado", Taxed},
    {"CT", "Connecticut", Taxed},
    {"DE", "Delaware", Taxed},
    {"DC", "District of Columbia", Taxed},
    {"FL", "Florida", Untaxed},
    {"GA", "Georgia", Taxed},
    {"HI", "Hawaii", Taxed},
    {"ID", "Idaho", Taxed},
    {"IL", "Illinois", Taxed},
    {"IN", "Indiana", Taxed},
    {"IA", "Iowa", Taxed},
    {"KS", "Kansas", Taxed},
    {"KY", "Kentucky", Taxed},
    {"LA", "Louisiana", Taxed},
    {"ME", "Maine", Taxed},
    {"MD", "Maryland", Taxed},
    {"MA", "Massachusetts", Taxed},
    {"MI", "Michigan", Taxed},
    {"MN", "Minnesota", Taxed},
    {"MS", "Mississippi", Taxed},
    {"MO", "Missouri", Taxed},
    {"MT", "Montana", Taxed},
    {"NE", "Nebraska", Taxed},
    {"NV", "Nevada", Untaxed},
    {"NH", "New Hampshire", InterestOnly},
    {"NJ", "New Jersey", Taxed},
    {"NM", "New Mexico", Taxed},
    {"NY", "New York", Taxed},
    {"NC", "North Carolina", Taxed},
    {"ND", "North Dakota", Taxed},
    {"OH", "Ohio", Taxed},
    {"OK", "Oklahoma", Taxed},
    {"OR", "Oregon", Taxed},
    {"PA", "Pennsylvania", Taxed},
    {"RI", "Rhode Island", Taxed},
    {"SC", "South Carolina", Taxed},
    {"SD", "South Dakota", Untaxed},
    {"TN", "Tennessee", InterestOnly},
    {"TX", "Texas", Untaxed},
    {"UT", "Utah", Taxed},
    {"VT", "Vermont", Taxed},
    {"VA", "Virginia", Taxed},
    {"WA", "Washington", Untaxed},
    {"WV", "West Virginia", Taxed},
    {"WI", "Wisconsin", Taxed},
    {"WY", "Wyoming", Untaxed},
};

std::string upperCased(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

const StateName* stateNamed(const std::string& text) {
    std::string abbreviation = upperCased(text);
    abbreviation.erase(std::remove(abbreviation.begin(), abbreviation.end(), ' '), abbreviation.end());
    for (const StateName& state : StateNames)
        if (abbreviation == state.abbreviation)
            return &state;
    return nullptr;
}

// Whether the installation holds a return type for the state: its return is
// prepared here.
bool preparedHere(const TaxDataStoreHandle& store, const std::string& abbreviation) {
    for (const TaxReturnDescPtr& type : store.getBody()->getCatalog()->getReturnDescs())
        if (type->id != kFederalReturn && upperCased(type->abbreviation) == abbreviation)
            return true;
    return false;
}

// The state's entry in the list, added in its place when it is not there yet.
FilerState* entryFor(std::vector<FilerState>& states, const TaxDataStoreHandle& store,
                     const std::string& text) {
    const StateName* known = stateNamed(text);
    if (known == nullptr)
        return nullptr;
    for (FilerState& state : states)
        if (state.abbreviation == known->abbreviation)
            return &state;
    FilerState state;
    state.abbreviation = known->abbreviation;
    state.name = known->name;
    state.filing = preparedHere(store, state.abbreviation) ? FilerState::kPreparedHere : known->filing;
    states.push_back(state);
    return &states.back();
}

// "an Illinois return", "a Utah return".
std::string withArticle(const std::string& name) {
    const char first = name.empty() ? 'x' : name[0];
    const bool vowel = first == 'A' || first == 'E' || first == 'I' || first == 'O';
    return (vowel ? "an " : "a ") + name;
}

} // namespace

std::vector<FilerState> filerStates(const TaxDataStoreHandle& store) {
    std::vector<FilerState> states;
    if (store.isEmpty())
        return states;
    const TaxReturnPtr federal = store.getBody()->findReturn(kFederalReturn);
    if (federal.isNull())
        return states;
    const FormValues information(*federal, FormLines::TaxpayerForm);
    if (FilerState* residence = entryFor(states, store, information.text(FormLines::Taxpayer::State)))
        residence->residence = true;
    for (const TaxFormPtr& w2 : federal->getCopies(FormLines::W2Form)) {
        if (Calculation::isOtherTaxpayersForm(*federal, w2))
            continue;
        const FormValues boxes(w2);
        if (FilerState* state = entryFor(states, store, boxes.text(FormLines::W2::State)))
            state->withheld += boxes.amount(FormLines::W2::StateTax);
    }
    return states;
}

std::vector<FilerState> statesNotPreparedHere(const TaxDataStoreHandle& store) {
    std::vector<FilerState> states = filerStates(store);
    states.erase(
        std::remove_if(states.begin(), states.end(),
                       [](const FilerState& state) { return state.filing == FilerState::kPreparedHere; }),
        states.end());
    return states;
}

std::vector<std::string> stateFilingSentences(const FilerState& state) {
    const std::string& name = state.name;
    switch (state.filing) {
    case FilerState::kPreparedHere:
        return {};
    case FilerState::kNoIncomeTax:
        return {name + " has no state income tax: you need not file a state return for " + name + "."};
    case FilerState::kInterestAndDividends:
        return {name + " has no income tax on wages: it taxes only interest and dividends.",
                "You need no " + name +
                    " return for your wages. Mavlet does not prepare the state's return "
                    "for interest and dividends: if yours are taxable there, file it separately with the "
                    "state of " +
                    name + "."};
    case FilerState::kNotPreparedHere:
        break;
    }
    std::vector<std::string> sentences{"Mavlet does not prepare " + withArticle(name) + " return."};
    const std::string how =
        "separately with the state of " + name + ", on its own forms and by its due date.";
    if (state.residence)
        sentences.push_back("File your 2006 " + name + " return " + how);
    else
        sentences.push_back("Your W-2s name " + name + ": if the state asks a 2006 return of you, file it " +
                            how);
    if (state.withheld > 0)
        sentences.push_back("Your W-2s show " + ReportMgmt::ChartReports::formatDollars(state.withheld) +
                            " of " + name + " income tax withheld (box 17): claim it on that return.");
    return sentences;
}

std::string stateReturnHeading(const FilerState& state) {
    return state.name + " return";
}

bool preparedStateConcernsFiler(const TaxDataStoreHandle& store) {
    if (store.isEmpty())
        return true;
    for (const TaxReturnPtr& taxReturn : store.getBody()->getReturns())
        if (taxReturn->getDesc()->id != kFederalReturn)
            return true;
    const std::vector<FilerState> states = filerStates(store);
    return states.empty() || std::any_of(states.begin(), states.end(), [](const FilerState& state) {
               return state.filing == FilerState::kPreparedHere;
           });
}

} // namespace DataMgmt
