#include "datatier/model/EntryRules.h"

#include <algorithm>

#include "datatier/base/MavletException.h"
#include "datatier/model/Calculation.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/DirectDeposit.h"
#include "datatier/model/FormLines.h"
#include "datatier/model/Formatter.h"
#include "datatier/regex/Validator.h"

namespace DataMgmt::EntryRules {

namespace {

using namespace FormLines;

// Entry lines that may hold a loss.
struct Line {
    int form, field;
};
constexpr Line kMayBeNegative[] = {
    {Form1040, F1040::CapitalGain}, {Form1040, F1040::OtherGains},  {Form1040, F1040::Rental},
    {Form1040, F1040::Farm},        {Form1040, F1040::OtherIncome}, {ScheduleSE, SchSE::FarmProfit},
};

// A line that may be at most a share of another line of the same copy:
// lesser <= greater x percent / 100 (+ a dollar for rounding when the share
// is not all of it).
struct AtMost {
    int form, lesser, greater;
    long hundredthsOfPercent;
    const char* message;
};
constexpr AtMost kAtMost[] = {
    {W2Form, W2::FederalWithheld, W2::Wages, 10000,
     "The federal income tax withheld (box 2) cannot be more than the wages (box 1)."},
    {W2Form, W2::SocialSecurityTax, W2::SocialSecurityWages, 620,
     "The social security tax withheld (box 4) cannot be more than 6.2% of the social security wages (box "
     "3)."},
    {W2Form, W2::MedicareTax, W2::MedicareWages, 145,
     "The Medicare tax withheld (box 6) cannot be more than 1.45% of the Medicare wages and tips (box 5)."},
    {W2Form, W2::StateTax, W2::StateWages, 10000,
     "The state income tax (box 17) cannot be more than the state wages (box 16)."},
    {W2Form, W2::LocalTax, W2::LocalWages, 10000,
     "The local income tax (box 19) cannot be more than the local wages (box 18)."},
    {Form1040, F1040::QualifiedDividends, F1040::OrdinaryDividends, 10000,
     "Qualified dividends (line 9b) cannot be more than the ordinary dividends of line 9a."},
    {ScheduleA, SchA::GamblingLosses, SchA::OtherMiscellaneous, 10000,
     "The gambling losses included on line 27 cannot be more than line 27."},
};

// Lines whose sum has a ceiling.
struct Ceiling {
    int form, first, second;
    long most;
    const char* message;
};
constexpr Ceiling kCeilings[] = {
    {W2Form, W2::SocialSecurityWages, W2::SocialSecurityTips, 94200,
     "Social security wages and tips (boxes 3 and 7) cannot be more than $94,200 for 2006."},
};

// The two boxes that answer one question, Yes and No: checking one clears
// the other (and a No on Schedule B, line 7a clears line 7b's country).
struct AnswerBoxes {
    int form, first, second;
};
// A field of a dependent's row of line 6c.
constexpr int dependentField(int row, int offset) {
    return F1040::FirstDependent + row * F1040::DependentStride + offset;
}
constexpr AnswerBoxes kAnswerBoxes[] = {
    {TaxpayerForm, Taxpayer::NotFilingExtension, Taxpayer::FilingExtension},
    {ScheduleB, SchB::ForeignAccountYes, SchB::ForeignAccountNo},
    {ScheduleB, SchB::ForeignTrustYes, SchB::ForeignTrustNo},
    {Form1040, dependentField(0, F1040::DependentChildCredit),
     dependentField(0, F1040::DependentNotChildCredit)},
    {Form1040, dependentField(1, F1040::DependentChildCredit),
     dependentField(1, F1040::DependentNotChildCredit)},
    {Form1040, dependentField(2, F1040::DependentChildCredit),
     dependentField(2, F1040::DependentNotChildCredit)},
    {Form1040, dependentField(3, F1040::DependentChildCredit),
     dependentField(3, F1040::DependentNotChildCredit)},
};

std::string describe(const FormFieldDesc::Definition& definition) {
    if (definition.lineNumber.empty())
        return definition.displayName;
    const char* kind = definition.formId == W2Form ? "Box " : "Line ";
    return kind + definition.lineNumber + " (" + definition.displayName + ")";
}

long amountOf(const TaxForm& copy, int fieldId, int editedId, const std::string& stored) {
    if (fieldId == editedId)
        return Formatter::toAmount(stored);
    const FormFieldPtr field = copy.findField(fieldId);
    return field.isNull() ? 0 : Formatter::toAmount(field->getValue());
}

std::string relationRefusal(const TaxForm& copy, int fieldId, const std::string& stored) {
    const int form = copy.getDesc()->getID();
    for (const AtMost& rule : kAtMost) {
        if (rule.form != form || (fieldId != rule.lesser && fieldId != rule.greater))
            continue;
        const long lesser = amountOf(copy, rule.lesser, fieldId, stored);
        const long greater = amountOf(copy, rule.greater, fieldId, stored);
        const long slack = rule.hundredthsOfPercent < 10000 ? 1 : 0;
        if (static_cast<long long>(lesser) * 10000 >
            static_cast<long long>(greater) * rule.hundredthsOfPercent + slack * 10000LL)
            return rule.message;
    }
    for (const Ceiling& rule : kCeilings) {
        if (rule.form != form || (fieldId != rule.first && fieldId != rule.second))
            continue;
        if (amountOf(copy, rule.first, fieldId, stored) + amountOf(copy, rule.second, fieldId, stored) >
            rule.most)
            return rule.message;
    }
    return "";
}

// A dependent's row of line 6c: the child tax credit box only for a child
// under 17 at the end of 2006, that is born after 1989; no date of birth after 2006.
std::string dependentRefusal(const TaxForm& copy, int fieldId, const std::string& stored) {
    using namespace F1040;
    const int offset = (fieldId - FirstDependent) % DependentStride;
    const int row = (fieldId - FirstDependent) / DependentStride;
    if (copy.getDesc()->getID() != Form1040 || fieldId < FirstDependent || row >= DependentRows ||
        (offset != DependentChildCredit && offset != DependentBirthDate))
        return "";
    const int base = FirstDependent + row * DependentStride;
    auto value = [&](int id) {
        if (id == fieldId)
            return stored;
        const FormFieldPtr field = copy.findField(id);
        return field.isNull() ? std::string() : field->getValue();
    };
    const std::string birthDate = value(base + DependentBirthDate);
    if (birthDate.size() < 4)
        return "";
    const int year = std::stoi(birthDate.substr(birthDate.size() - 4));
    if (year > 2006)
        return "A dependent's date of birth cannot be after 2006.";
    if (year < 1990 && !value(base + DependentChildCredit).empty())
        return "A child born before 1990 was 17 or older at the end of 2006 and is not a qualifying child "
               "for the child tax credit.";
    return "";
}

// Lines 74b and 74d: a routing number and an account number a bank knows.
std::string bankNumberRefusal(const TaxForm& copy, int fieldId, const std::string& stored) {
    if (copy.getDesc()->getID() != Form1040 || stored.empty())
        return "";
    if (fieldId == F1040::RoutingNumber)
        return DirectDeposit::routingNumberProblem(stored);
    if (fieldId == F1040::AccountNumber)
        return DirectDeposit::accountNumberProblem(stored);
    return "";
}

// The year the spouse of a qualifying widow(er) died: no later than 2006.
std::string spouseDiedRefusal(const TaxForm& copy, int fieldId, const std::string& stored) {
    if (copy.getDesc()->getID() != TaxpayerForm || fieldId != Taxpayer::SpouseDied || stored.size() != 4)
        return "";
    return std::stoi(stored) > 2006 ? "The year your spouse died cannot be after 2006." : "";
}

} // namespace

std::string negativeRefusal(const TaxForm& copy, const FormField& field, const std::string& stored) {
    const FormFieldDesc::Definition& definition = field.getDesc()->get();
    if (definition.returnType != kFederalReturn || definition.calculated || !field.getDesc()->isAmount() ||
        Formatter::toAmount(stored) >= 0)
        return "";
    const int form = copy.getDesc()->getID();
    if (std::any_of(std::begin(kMayBeNegative), std::end(kMayBeNegative),
                    [&](const Line& line) { return line.form == form && line.field == definition.id; }))
        return "";
    return describe(definition) + " cannot be negative.";
}

std::string refusalOf(const TaxForm& copy, const FormField& field, const std::string& stored) {
    const FormFieldDesc::Definition& definition = field.getDesc()->get();
    if (definition.returnType != kFederalReturn || definition.calculated)
        return "";
    if (const std::string negative = negativeRefusal(copy, field, stored); !negative.empty())
        return negative;
    if (const std::string relation = relationRefusal(copy, definition.id, stored); !relation.empty())
        return relation;
    if (const std::string bank = bankNumberRefusal(copy, definition.id, stored); !bank.empty())
        return bank;
    if (const std::string died = spouseDiedRefusal(copy, definition.id, stored); !died.empty())
        return died;
    return dependentRefusal(copy, definition.id, stored);
}

std::vector<FollowingEntry> followingEntries(const TaxForm& copy, const FormField& field,
                                             const std::string& stored) {
    using namespace Taxpayer;
    const int form = copy.getDesc()->getID();
    const int id = field.getDesc()->getID();
    if (stored == "X")
        for (const AnswerBoxes& boxes : kAnswerBoxes)
            if (boxes.form == form && (boxes.first == id || boxes.second == id)) {
                std::vector<FollowingEntry> following{{boxes.first == id ? boxes.second : boxes.first, ""}};
                if (form == ScheduleB && id == SchB::ForeignAccountNo)
                    following.push_back({SchB::ForeignCountry, ""});
                return following;
            }
    if (form != TaxpayerForm)
        return {};
    if (id == BirthDate || id == SpouseBirthDate) {
        const int born = Formatter::dayNumber(stored);
        if (born == 0)
            return {};
        return {{id == BirthDate ? YouOld : SpouseOld, Calculation::sixtyFiveOrOlderIn2006(born) ? "X" : ""}};
    }
    return {};
}

std::string refusalOfKind(const FormField& field, const std::string& text, std::string& stored) {
    const FormFieldDesc& desc = *field.getDesc();
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first != std::string::npos) {
        try {
            desc.getValidator()->validate(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1),
                                          0);
        } catch (const Exceptions::MavletException& refusal) {
            return refusal.getErrorText();
        }
    }
    stored = desc.getFormatter()->toStoredText(text);
    if (desc.get().restrictedList && !stored.empty() &&
        std::none_of(desc.get().choices.begin(), desc.get().choices.end(),
                     [&](const auto& choice) { return choice.second == stored; }))
        return "Please choose one of the entries of the list.";
    return "";
}

std::string refusalOfEntry(const TaxForm& copy, const FormField& field, const std::string& text,
                           std::string& stored) {
    const std::string kind = refusalOfKind(field, text, stored);
    return kind.empty() ? refusalOf(copy, field, stored) : kind;
}

} // namespace DataMgmt::EntryRules
