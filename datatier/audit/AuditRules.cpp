// The error check's rules, install/audit/rules.txt. One rule a line; the
// parts of a rule are separated by "|"; blank lines and lines starting with
// "#" are comments.
//
//   <kind>|<form>:<field>|<test>|<condition>|<header>|<text>|<help>
//
//   kind       error, warning, tip (a tax tip of the interview's savings
//              messages; federal forms only) or efile-error (an error only
//              when the return is checked for electronic filing)
//   form:field the field the message points at, so that the error check
//              can jump there; its form decides the return the rule checks.
//              "*:*" stands for every field of every form of each return,
//              for the test "overridden" only.
//   test       required                 the field is empty
//              required-with <f>:<g>    the field is empty while <f>:<g> is not
//              ssn                      the field holds no possible social
//                                       security number (an empty one passes)
//              ein                      the field holds no employer
//                                       identification number: nine digits,
//                                       a hyphen after the second allowed
//                                       (an empty one passes)
//              date <first> <last>      the field holds no date MM/DD/YYYY
//                                       from first to last (an empty one passes)
//              at-most <f>:<g>          the field's amount is above <f>:<g>'s
//              below <f>:<g>            the field's amount is above 0 and
//                                       below <f>:<g>'s
//              no-copy <form>           no copy of that form (of the same
//                                       return) holds an entry; the message
//                                       points at the field, which must be
//                                       in a form the return has
//              state-return             the field names a state whose return
//                                       the installation has and the set of
//                                       returns lacks
//              overridden               the field is a calculated or carried
//                                       one whose value the person overrode
//              date-before <f>:<g> <day>
//                                       <f>:<g> holds a date MM/DD/YYYY before
//                                       that day
//              date-from <f>:<g> <day>  <f>:<g> holds a date MM/DD/YYYY on or
//                                       after that day
//              year <first> <last>      the field holds no year YYYY from
//                                       first to last (an empty one passes)
//              dependent-child          Form 1040, line 6c names no son,
//                                       daughter, stepson or stepdaughter
//                                       who lived with the person (the
//                                       child a qualifying widow(er) keeps
//                                       a home for)
//              routing-number           the field holds no bank routing
//                                       number (model/DirectDeposit.h; an
//                                       empty one passes)
//              account-number           the field holds no bank account
//                                       number the IRS takes (an empty one
//                                       passes)
//   condition  empty, or <f>:<g>=<value>[,<value>...]: the rule holds only
//              while that field holds one of the values (case ignored; an
//              empty value stands for an empty field); or filed:<form>: the
//              rule holds only while the return files that form with the IRS
//              (as printing for filing decides). Several conditions,
//              separated by ";", must all hold.
//   header     the text before the message (may be empty); "{line}" in it
//              stands for the line of the field the message points at
//              ("Line 64", "Box 2", or the field's name)
//   text       the message
//   help       "<help topic>:<link text>", or empty for none
//
// A form that may have several copies is checked copy by copy, and only its
// copies that hold an entry; a field of the same form is read in the same
// copy, a field of another form in its copy 1. A form the return has no copy
// of is not checked, so every message points at a copy that exists.

#include "datatier/audit/AuditRules.h"

#include <algorithm>
#include <cstdlib>
#include <istream>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "datatier/base/MavletException.h"
#include "datatier/base/StringUtils.h"
#include "datatier/io/FileName.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/DirectDeposit.h"
#include "datatier/model/FormCatalog.h"
#include "datatier/model/FormFieldValidatorFactory.h"
#include "datatier/model/FormLines.h"
#include "datatier/model/Formatter.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/printing/FormPrinting.h"
#include "datatier/regex/Validator.h"

namespace AuditMgmt {

namespace {

using DataMgmt::FormCatalog;
using DataMgmt::TaxForm;
using DataMgmt::TaxFormPtr;
using DataMgmt::TaxReturn;
using DataMgmt::TaxReturnPtr;
using Rule = AuditRules::Rule;
using Test = AuditRules::Test;
using FieldRef = AuditRules::FieldRef;

// The W-2, whose lines are boxes.
constexpr int kW2Form = 52;

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t begin = 0;
    for (std::size_t at; (at = text.find(separator, begin)) != std::string::npos; begin = at + 1)
        parts.push_back(text.substr(begin, at - begin));
    parts.push_back(text.substr(begin));
    for (std::string& part : parts)
        Utils::MVStringUtils::trimString(part, true, true);
    return parts;
}

// A year written YYYY, or 0.
int yearOf(const std::string& text) {
    if (text.size() != 4 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::stoi(text);
}

class RuleReader {
public:
    RuleReader(const std::string& source, const FormCatalog& catalog)
        : m_source(source), m_catalog(catalog) {}

    Rule read(int line, const std::string& text) {
        m_line = line;
        const std::vector<std::string> parts = split(text, '|');
        if (parts.size() != 7)
            fail("a rule needs 7 parts, not " + std::to_string(parts.size()));
        Rule rule;
        rule.line = line;
        readKind(parts[0], rule);
        rule.everyField = parts[1] == "*:*";
        if (!rule.everyField)
            rule.target = field(parts[1]);
        readTest(parts[2], rule);
        readCondition(parts[3], rule);
        rule.header = parts[4];
        rule.text = parts[5];
        if (rule.text.empty())
            fail("a rule without a message");
        rule.helpId = parts[6].empty() ? "Empty" : parts[6];
        if (parts[6].find(':') == std::string::npos && !parts[6].empty())
            fail("the help \"" + parts[6] + "\" is not <topic>:<link text>");
        if (rule.msgType == kAuditTip &&
            (rule.everyField || returnTypeOf(rule.target) != DataMgmt::kFederalReturn))
            fail("a tip must point at a federal form");
        return rule;
    }

private:
    void readKind(const std::string& kind, Rule& rule) {
        if (kind == "error")
            rule.msgType = kAuditError;
        else if (kind == "warning")
            rule.msgType = kAuditWarning;
        else if (kind == "tip")
            rule.msgType = kAuditTip;
        else if (kind == "efile-error") {
            rule.msgType = kAuditError;
            rule.eFileOnly = true;
        } else
            fail("unknown kind \"" + kind + "\"");
    }

    void readTest(const std::string& text, Rule& rule) {
        std::vector<std::string> words;
        for (const std::string& word : split(text, ' '))
            if (!word.empty())
                words.push_back(word);
        if (words.empty())
            fail("a rule without a test");
        static const std::map<std::string, std::pair<Test, std::size_t>> tests = {
            {"required", {Test::Required, 0}},
            {"required-with", {Test::RequiredWith, 1}},
            {"ssn", {Test::Ssn, 0}},
            {"ein", {Test::Ein, 0}},
            {"date", {Test::Date, 2}},
            {"at-most", {Test::AtMost, 1}},
            {"below", {Test::Below, 1}},
            {"no-copy", {Test::NoCopy, 1}},
            {"state-return", {Test::StateReturn, 0}},
            {"overridden", {Test::Overridden, 0}},
            {"date-before", {Test::DateBefore, 2}},
            {"date-from", {Test::DateFrom, 2}},
            {"year", {Test::Year, 2}},
            {"dependent-child", {Test::DependentChild, 0}},
            {"routing-number", {Test::RoutingNumber, 0}},
            {"account-number", {Test::AccountNumber, 0}},
        };
        const auto found = tests.find(words[0]);
        if (found == tests.end())
            fail("unknown test \"" + words[0] + "\"");
        if (words.size() != found->second.second + 1)
            fail("the test \"" + words[0] + "\" needs " + std::to_string(found->second.second) +
                 " argument(s)");
        rule.test = found->second.first;
        if (rule.everyField != (rule.test == Test::Overridden))
            fail(rule.everyField ? "\"*:*\" goes only with the test \"overridden\""
                                 : "the test \"overridden\" needs \"*:*\"");
        if (rule.test == Test::Date) {
            rule.firstDay = DataMgmt::Formatter::dayNumber(words[1]);
            rule.lastDay = DataMgmt::Formatter::dayNumber(words[2]);
            if (rule.firstDay == 0 || rule.lastDay == 0 || rule.firstDay > rule.lastDay)
                fail("\"" + words[1] + " " + words[2] + "\" are no first and last days as MM/DD/YYYY");
        } else if (rule.test == Test::Year) {
            rule.firstDay = yearOf(words[1]);
            rule.lastDay = yearOf(words[2]);
            if (rule.firstDay == 0 || rule.lastDay == 0 || rule.firstDay > rule.lastDay)
                fail("\"" + words[1] + " " + words[2] + "\" are no first and last years as YYYY");
        } else if (rule.test == Test::DateBefore || rule.test == Test::DateFrom) {
            rule.other = field(words[1]);
            rule.firstDay = DataMgmt::Formatter::dayNumber(words[2]);
            if (rule.firstDay == 0)
                fail("\"" + words[2] + "\" is no day as MM/DD/YYYY");
        } else if (rule.test == Test::NoCopy) {
            rule.other.form = formNumber(words[1]);
            if (returnTypeOf(rule.other) != returnTypeOf(rule.target))
                fail("form " + words[1] + " is not in the return of form " +
                     std::to_string(rule.target.form));
        } else if (words.size() == 2) {
            rule.other = field(words[1]);
        }
    }

    void readCondition(const std::string& text, Rule& rule) {
        if (text.empty())
            return;
        for (const std::string& one : split(text, ';')) {
            if (one.rfind("filed:", 0) == 0) {
                AuditRules::Condition filed;
                filed.filedForm = formNumber(one.substr(6));
                if (m_catalog.getFormDesc(filed.filedForm)->get().returnType != returnTypeOf(rule.target))
                    fail("form " + one.substr(6) + " is not in the return of form " +
                         std::to_string(rule.target.form));
                rule.conditions.push_back(filed);
                continue;
            }
            const std::size_t equals = one.find('=');
            if (equals == std::string::npos)
                fail("the condition \"" + one + "\" is not <form>:<field>=<values>");
            rule.conditions.push_back({field(one.substr(0, equals)), split(one.substr(equals + 1), ',')});
        }
    }

    int formNumber(const std::string& text) {
        bool ok = false;
        const int form = static_cast<int>(Utils::strToNum(text, ok));
        if (!ok)
            fail("\"" + text + "\" is not a form number");
        if (m_catalog.findFormDesc(form) == nullptr)
            fail("the installation has no form " + text);
        return form;
    }

    FieldRef field(const std::string& text) {
        const std::vector<std::string> parts = split(text, ':');
        bool formOk = false;
        bool fieldOk = false;
        FieldRef ref;
        if (parts.size() == 2) {
            ref.form = static_cast<int>(Utils::strToNum(parts[0], formOk));
            ref.field = static_cast<int>(Utils::strToNum(parts[1], fieldOk));
        }
        if (!formOk || !fieldOk)
            fail("\"" + text + "\" is not <form>:<field>");
        const DataMgmt::TaxFormDescPtr* form = m_catalog.findFormDesc(ref.form);
        if (form == nullptr)
            fail("the installation has no form " + std::to_string(ref.form));
        if ((*form)->findFieldDesc(ref.field) == nullptr)
            fail("form " + std::to_string(ref.form) + " has no field " + std::to_string(ref.field));
        return ref;
    }

    DataMgmt::TaxReturnType returnTypeOf(const FieldRef& ref) const {
        return m_catalog.getFormDesc(ref.form)->get().returnType;
    }

    [[noreturn]] void fail(const std::string& why) const {
        throw Exceptions::MavletException("The error check's rules are damaged: " + m_source + ", line " +
                                              std::to_string(m_line) + ": " + why + ".",
                                          "AuditRules", "read");
    }

    const std::string& m_source;
    const FormCatalog& m_catalog;
    int m_line = 0;
};

// One return under audit: its copies and the store's other returns.
class ReturnAudit {
public:
    ReturnAudit(const DataMgmt::TaxDataStoreHandle& store, const TaxReturnPtr& taxReturn)
        : m_storeHandle(store), m_store(store.body("auditAll")), m_return(taxReturn) {
        int index = 0;
        for (const DataMgmt::TaxFormDescPtr& form : taxReturn->getFormDescs())
            m_formOrder[form->getID()] = index++;
    }

    bool holdsForm(int formId) const { return m_formOrder.count(formId) != 0; }

    void apply(const Rule& rule) {
        if (rule.everyField) {
            applyToEveryField(rule);
            return;
        }
        const DataMgmt::TaxFormDescPtr& form = m_return->getFormDesc(rule.target.form);
        if (form->findFieldDesc(rule.target.field) == nullptr)
            return;
        const std::vector<TaxFormPtr>& copies = m_return->getCopies(rule.target.form);
        if (rule.test == Test::NoCopy) {
            // Said once, at the first copy of the field's form.
            const std::vector<TaxFormPtr>& looked = m_return->getCopies(rule.other.form);
            if (!copies.empty() && std::none_of(looked.begin(), looked.end(), hasEntry) &&
                conditionHolds(rule, copies.front()->getCopy()))
                add(rule, copies.front()->getCopy());
            return;
        }
        const bool onlyWithEntries = form->getMaxCopies() > 1;
        for (const TaxFormPtr& copy : copies) {
            if (onlyWithEntries && !hasEntry(copy))
                continue;
            if (conditionHolds(rule, copy->getCopy()) && fails(rule, copy->getCopy()))
                add(rule, copy->getCopy());
        }
    }

    // An "overridden" rule for every field: a message at each overridden
    // field of every copy of the return.
    void applyToEveryField(const Rule& rule) {
        for (const DataMgmt::TaxFormDescPtr& form : m_return->getFormDescs())
            for (const TaxFormPtr& copy : m_return->getCopies(form->getID()))
                for (const DataMgmt::FormFieldPtr& field : copy->getFields())
                    if (field->overridden)
                        add(rule, {form->getID(), field->getDesc()->getID()}, copy->getCopy());
    }

    // The messages of one kind in form order, then copy, then line.
    std::vector<AuditMessagePtr> messages(int msgType) {
        std::vector<Found>& found = m_found[msgType];
        std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
            return std::tie(a.formOrder, a.copy, a.tabOrder) < std::tie(b.formOrder, b.copy, b.tabOrder);
        });
        std::vector<AuditMessagePtr> messages;
        for (const Found& one : found)
            messages.push_back(one.message);
        return messages;
    }

private:
    struct Found {
        int formOrder;
        int copy;
        int tabOrder;
        AuditMessagePtr message;
    };

    static bool hasEntry(const TaxFormPtr& copy) {
        for (const DataMgmt::FormFieldPtr& field : copy->getFields())
            if (!field->getValue().empty())
                return true;
        return false;
    }

    // The value of a field: the same copy for a field of the rule's form,
    // copy 1 of another form; "" when the return has no such copy.
    std::string value(const FieldRef& ref, int ruleForm, int copy) const {
        const int wanted = ref.form == ruleForm ? copy : 1;
        TaxFormPtr form;
        if (holdsForm(ref.form)) {
            form = m_return->findCopy(ref.form, wanted);
        } else {
            for (const TaxReturnPtr& other : m_store.getReturns())
                if (!other->getCopies(ref.form).empty())
                    form = other->findCopy(ref.form, wanted);
        }
        if (form.isNull())
            return "";
        const DataMgmt::FormFieldPtr field = form->findField(ref.field);
        std::string text = field.isNull() ? "" : field->getValue();
        Utils::MVStringUtils::trimString(text, true, true);
        return text;
    }

    static long amount(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

    bool conditionHolds(const Rule& rule, int copy) const {
        for (const AuditRules::Condition& condition : rule.conditions) {
            if (condition.filedForm != 0) {
                if (!files(condition.filedForm))
                    return false;
                continue;
            }
            const std::string held = value(condition.field, rule.target.form, copy);
            if (std::none_of(condition.values.begin(), condition.values.end(),
                             [&](const std::string& wanted) {
                                 return Utils::MVStringUtils::stricmp(held, wanted) == 0;
                             }))
                return false;
        }
        return true;
    }

    bool fails(const Rule& rule, int copy) const {
        const std::string text = value(rule.target, rule.target.form, copy);
        switch (rule.test) {
        case Test::Required:
            return text.empty();
        case Test::RequiredWith:
            return text.empty() && !value(rule.other, rule.target.form, copy).empty();
        case Test::Ssn:
            return !text.empty() && !isPossibleSsn(text);
        case Test::Ein:
            return !text.empty() && !isPossibleEin(text);
        case Test::Date: {
            if (text.empty())
                return false;
            const int day = DataMgmt::Formatter::dayNumber(text);
            return day == 0 || day < rule.firstDay || day > rule.lastDay;
        }
        case Test::AtMost:
            return !text.empty() && amount(text) > amount(value(rule.other, rule.target.form, copy));
        case Test::Below: {
            const long held = amount(text);
            return held > 0 && held < amount(value(rule.other, rule.target.form, copy));
        }
        case Test::StateReturn:
            return lacksStateReturn(text);
        case Test::Overridden:
            return isOverridden(rule.target, copy);
        case Test::DateBefore:
        case Test::DateFrom: {
            const int day = DataMgmt::Formatter::dayNumber(value(rule.other, rule.target.form, copy));
            return day != 0 && (rule.test == Test::DateBefore ? day < rule.firstDay : day >= rule.firstDay);
        }
        case Test::Year: {
            if (text.empty())
                return false;
            const int year = yearOf(text);
            return year == 0 || year < rule.firstDay || year > rule.lastDay;
        }
        case Test::DependentChild:
            return !namesDependentChild();
        case Test::RoutingNumber:
            return !text.empty() && !DataMgmt::DirectDeposit::routingNumberProblem(text).empty();
        case Test::AccountNumber:
            return !text.empty() && !DataMgmt::DirectDeposit::accountNumberProblem(text).empty();
        case Test::NoCopy:
            break;
        }
        return false;
    }

    // Whether line 6c of Form 1040 names a son, daughter, stepson or
    // stepdaughter who did not live apart from the person.
    bool namesDependentChild() const {
        using namespace DataMgmt::FormLines::F1040;
        static const char* const kChildren[] = {"son", "daughter", "stepson", "stepdaughter"};
        const TaxFormPtr form = m_return->findCopy(DataMgmt::FormLines::Form1040, 1);
        if (form.isNull())
            return false;
        const auto text = [&](int id) {
            const DataMgmt::FormFieldPtr field = form->findField(id);
            std::string held = field.isNull() ? "" : field->getValue();
            Utils::MVStringUtils::trimString(held, true, true);
            return held;
        };
        for (int row = 0; row < DependentRows; ++row) {
            const int base = FirstDependent + row * DependentStride;
            if (text(base + DependentName).empty() || !text(base + DependentLivedApart).empty())
                continue;
            const std::string relationship = text(base + DependentRelationship);
            if (std::any_of(std::begin(kChildren), std::end(kChildren), [&](const char* child) {
                    return Utils::MVStringUtils::stricmp(relationship, child) == 0;
                }))
                return true;
        }
        return false;
    }

    // Whether the return files a copy of the form with the IRS.
    bool files(int formId) const {
        const DataMgmt::TaxReturnHandle taxReturn(m_storeHandle, m_return);
        for (const TaxFormPtr& copy : m_return->getCopies(formId))
            if (DataPrintMgmt::isFiled(DataMgmt::TaxFormHandle(taxReturn, copy)))
                return true;
        return false;
    }

    bool isOverridden(const FieldRef& ref, int copy) const {
        const TaxFormPtr form = m_return->findCopy(ref.form, copy);
        const DataMgmt::FormFieldPtr field =
            form.isNull() ? DataMgmt::FormFieldPtr() : form->findField(ref.field);
        return !field.isNull() && field->overridden;
    }

    static bool isPossibleSsn(const std::string& text) {
        static const std::unique_ptr<Validation::Validator> validator(
            DataMgmt::FormFieldValidatorFactory::buildValidator(0, 11));
        try {
            validator->validate(text, 0);
            return true;
        } catch (const Exceptions::MavletException&) {
            return false;
        }
    }

    // "12-3456789" or "123456789".
    static bool isPossibleEin(const std::string& text) {
        std::string digits = text;
        if (digits.size() == 10 && digits[2] == '-')
            digits.erase(2, 1);
        return digits.size() == 9 &&
               std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    }

    bool lacksStateReturn(const std::string& state) const {
        if (state.empty())
            return false;
        for (const DataMgmt::TaxReturnDescPtr& type : m_store.getCatalog()->getReturnDescs())
            if (type->id != DataMgmt::kFederalReturn &&
                Utils::MVStringUtils::stricmp(type->abbreviation, state) == 0)
                return m_store.findReturn(type->id).isNull();
        return false;
    }

    void add(const Rule& rule, int copy) { add(rule, rule.target, copy); }

    void add(const Rule& rule, const FieldRef& at, int copy) {
        const DataMgmt::FormFieldDescPtr& field = m_return->getFormDesc(at.form)->getFieldDesc(at.field);
        AuditMessage::Fields fields;
        fields.msgType = rule.msgType;
        fields.formId = Primitives::MVImmutableFormIdentifier(at.form, false);
        fields.copyNumber = static_cast<std::uint16_t>(copy);
        fields.lineId = Primitives::MVImmutableIdentifier(at.field);
        fields.auditHeader = withLine(rule.header, field->get());
        fields.msg = rule.text;
        fields.auditHelpID = rule.helpId;
        m_found[rule.msgType].push_back(Found{m_formOrder.at(at.form), copy, field->get().tabOrder,
                                              AuditMessagePtr(new AuditMessage(fields))});
    }

    // The header with "{line}" replaced by the field's line: "Line 64",
    // "Box 2" on a W-2, or the field's name when it has no line number.
    static std::string withLine(std::string header, const DataMgmt::FormFieldDesc::Definition& field) {
        static const std::string kLine = "{line}";
        const std::size_t at = header.find(kLine);
        if (at == std::string::npos)
            return header;
        const std::string line = field.lineNumber.empty()  ? field.displayName
                                 : field.formId == kW2Form ? "Box " + field.lineNumber
                                                           : "Line " + field.lineNumber;
        return header.replace(at, kLine.size(), line);
    }

    const DataMgmt::TaxDataStoreHandle& m_storeHandle;
    const DataMgmt::TaxDataStore& m_store;
    TaxReturnPtr m_return;
    std::map<int, int> m_formOrder;
    std::map<int, std::vector<Found>> m_found;
};

} // namespace

SmartPointers::CountedPtr<AuditRules> AuditRules::read(std::istream& in, const std::string& sourceName,
                                                       const FormCatalog& catalog) {
    SmartPointers::CountedPtr<AuditRules> rules(new AuditRules());
    RuleReader reader(sourceName, catalog);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        rules->m_rules.push_back(reader.read(number, line.substr(first)));
    }
    if (rules->m_rules.empty())
        throw Exceptions::MavletException(
            "The error check's rules are damaged: " + sourceName + " holds no rule.", "AuditRules", "read");
    return rules;
}

SmartPointers::CountedPtr<AuditRules> AuditRules::load(const IOMgmt::FileName& file,
                                                       const FormCatalog& catalog) {
    std::unique_ptr<std::istream> in(file.makeInputStream());
    if (!in)
        throw Exceptions::MavletException(
            "The error check's rules " + file.getDisplayName(-1) + " cannot be read.", "AuditRules", "load");
    return read(*in, file.getDisplayName(-1), catalog);
}

std::vector<AuditReportPtr> AuditRules::audit(const DataMgmt::TaxDataStoreHandle& store, bool eFile) const {
    const DataMgmt::TaxDataStore& body = store.body("auditAll");
    std::vector<AuditReportPtr> reports;
    for (const TaxReturnPtr& taxReturn : body.getReturns()) {
        ReturnAudit audit(store, taxReturn);
        for (const Rule& rule : m_rules)
            if ((eFile || !rule.eFileOnly) && (rule.everyField || audit.holdsForm(rule.target.form)))
                audit.apply(rule);
        const DataMgmt::TaxReturnType type = taxReturn->getDesc()->id;
        reports.push_back(
            AuditReportPtr(new AuditReport(kAuditErrorReport, type, audit.messages(kAuditError))));
        reports.push_back(
            AuditReportPtr(new AuditReport(kAuditWarningReport, type, audit.messages(kAuditWarning))));
        if (type == DataMgmt::kFederalReturn)
            reports.push_back(
                AuditReportPtr(new AuditReport(kAuditSavingsReport, type, audit.messages(kAuditTip))));
    }
    return reports;
}

} // namespace AuditMgmt
