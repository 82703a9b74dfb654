#include "datatier/import/ATRResponseMapper.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "datatier/model/Formatter.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/model/TaxReturnType.h"
#include "datatier/persistence/XMLParser.h"

namespace ImportMgmt {

namespace {

constexpr int W2Form = 52;
// The W-2's Auto Entry partner and its employer identification number.
constexpr int PartnerField = 180;
constexpr int EinField = 61;
constexpr int ScheduleA = 2;
constexpr int ScheduleB = 7;
constexpr int Form1040 = 1;

// One entry to make: text for a W-2 copy's field, or cents to add.
struct Entry {
    int form;
    int copy; // 0: add to copy 1; otherwise the new W-2 copy
    int field;
    std::string text;
    long long cents = 0;
    bool isAmount = false;
};

std::string trimmed(const std::string& text) {
    std::size_t first = 0;
    while (first < text.size() && std::isspace(static_cast<unsigned char>(text[first])))
        ++first;
    std::size_t last = text.size();
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1])))
        --last;
    return text.substr(first, last - first);
}

// An OFX amount ("-1234.5", "1,000.00") in cents; none when it is not one.
std::optional<long long> ofxCents(const std::string& raw) {
    std::string text = trimmed(raw);
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.erase(0, 1);
    }
    long long whole = 0;
    long long fraction = 0;
    int fractionDigits = 0;
    bool digits = false;
    bool point = false;
    for (char c : text) {
        if (c == ',' && !point)
            continue;
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        digits = true;
        if (point) {
            if (fractionDigits < 2) {
                fraction = fraction * 10 + (c - '0');
                ++fractionDigits;
            }
        } else {
            if (whole > 100000000000LL) // beyond any amount of a return
                return std::nullopt;
            whole = whole * 10 + (c - '0');
        }
    }
    if (!digits)
        return std::nullopt;
    while (fractionDigits++ < 2)
        fraction *= 10;
    const long long value = whole * 100 + fraction;
    return negative ? -value : value;
}

class ResponseReader {
public:
    explicit ResponseReader(const std::string& response) : m_response(response) {}

    // Every occurrence of a record element.
    std::vector<std::string> records(const std::string& name) {
        std::vector<std::string> found;
        std::string record;
        for (int n = 1; m_parser.extractXmlSubstring(record, m_response, name, n); ++n)
            found.push_back(record);
        return found;
    }
    std::optional<std::string> value(const std::string& in, const std::string& name, int occurrence = 1) {
        std::string out;
        if (!m_parser.extractXmlSubstring(out, in, name, occurrence))
            return std::nullopt;
        return m_parser.translateSpecialChars(trimmed(out), 0);
    }
    // The amount of an element; false when it is there and not a number.
    bool amount(const std::string& in, const std::string& name, long long& total) {
        const std::optional<std::string> text = value(in, name);
        if (!text)
            return true;
        const std::optional<long long> parsed = ofxCents(*text);
        if (!parsed)
            return false;
        total += *parsed;
        return true;
    }

private:
    const std::string& m_response;
    PersistanceMgmt::XMLParser m_parser;
};

} // namespace

bool ATRResponseMapper::mapResponse(const std::string& response) {
    if (m_store.isEmpty())
        return false;
    DataMgmt::TaxReturnHandle federal = m_store.getTaxReturn(DataMgmt::kFederalReturn);
    ResponseReader reader(response);
    std::vector<Entry> entries;
    bool valid = true;
    long long interest = 0, dividends = 0, qualified = 0, gains = 0, pensions = 0, pensionsTaxable = 0,
              otherIncome = 0, mortgage = 0;
    bool any = false;

    // W-2s: each a new copy, after those the return holds, unless the same
    // partner sent this employer's W-2 before: then it takes that copy's place.
    const Primitives::MVImmutableFormIdentifier w2Form(W2Form, false);
    const int copiesBefore = federal.getFormCount(w2Form);
    int nextCopy = copiesBefore + 1;
    std::vector<int> taken;
    const std::string partner = m_partnerId >= 0 ? std::to_string(m_partnerId) : std::string();
    const auto sentBefore = [&](const std::string& ein) {
        for (int copy = 1; copy <= copiesBefore; ++copy) {
            if (std::find(taken.begin(), taken.end(), copy) != taken.end())
                continue;
            if (trimmed(federal.getFieldAsString(w2Form, copy, PartnerField)) == partner &&
                trimmed(federal.getFieldAsString(w2Form, copy, EinField)) == ein)
                return copy;
        }
        return 0;
    };
    const struct {
        const char* element;
        int field;
    } w2Amounts[] = {{"WAGES", 10},         {"FEDTAXWH", 11},       {"SSWAGES", 12},    {"SSTAXWH", 13},
                     {"MEDICAREWAGES", 14}, {"MEDICARETAXWH", 15},  {"SSTIPS", 16},     {"ALLOCATEDTIPS", 17},
                     {"ADVANCEDEIC", 18},   {"DEPCAREBENEFIT", 19}, {"NONQUALPLAN", 20}};
    for (const std::string& w2 : reader.records("TAXW2_V200")) {
        any = true;
        std::optional<std::string> name, ein;
        if (const auto block = reader.value(w2, "EMPLOYER")) {
            name = reader.value(*block, "NAME1");
            ein = reader.value(*block, "FEDIDNUMBER");
        }
        int copy = !partner.empty() && ein && !ein->empty() ? sentBefore(*ein) : 0;
        const bool again = copy != 0;
        if (!again)
            copy = nextCopy++;
        taken.push_back(copy);
        if (copy > federal.getMaxCopies(w2Form))
            return false;
        for (const auto& row : w2Amounts) {
            const std::optional<std::string> text = reader.value(w2, row.element);
            if (!text) {
                // What the earlier W-2 said and this one does not goes.
                if (again)
                    entries.push_back({W2Form, copy, row.field, std::string()});
                continue;
            }
            const std::optional<long long> amount = ofxCents(*text);
            if (!amount)
                return false;
            entries.push_back({W2Form, copy, row.field, DataMgmt::Formatter::fromCents(*amount, 0)});
        }
        if (name)
            entries.push_back({W2Form, copy, 62, *name});
        if (ein)
            entries.push_back({W2Form, copy, EinField, *ein});
        if (const auto block = reader.value(w2, "EMPLOYEE"))
            if (const auto ssn = reader.value(*block, "SSN"))
                entries.push_back({W2Form, copy, 60, *ssn});
        // Whose W-2 it is stays as the filer said for one that comes again.
        if (!again)
            entries.push_back({W2Form, copy, 1, "X"});
        if (!partner.empty())
            entries.push_back({W2Form, copy, PartnerField, partner});
    }
    for (const char* kind : {"TAX1099INT_V100", "TAX1099OID_V100"})
        for (const std::string& record : reader.records(kind)) {
            any = true;
            valid = valid && reader.amount(record, "INTINCOME", interest) &&
                    reader.amount(record, "OTHERPERINT", interest);
        }
    for (const std::string& record : reader.records("TAX1099DIV_V100")) {
        any = true;
        valid = valid && reader.amount(record, "ORDDIV", dividends) &&
                reader.amount(record, "QUALIFIEDDIV", qualified) &&
                reader.amount(record, "TOTCAPGAIN", gains);
    }
    for (const std::string& record : reader.records("TAX1099B_V100")) {
        any = true;
        for (int n = 1; reader.value(record, "PROCDET_V100", n); ++n) {
            const std::string detail = *reader.value(record, "PROCDET_V100", n);
            long long price = 0, basis = 0;
            valid =
                valid && reader.amount(detail, "SALESPR", price) && reader.amount(detail, "COSTBASIS", basis);
            gains += price - basis;
        }
    }
    for (const std::string& record : reader.records("TAX1099R_V100")) {
        any = true;
        valid = valid && reader.amount(record, "GROSSDIST", pensions) &&
                reader.amount(record, "TAXAMT", pensionsTaxable);
    }
    for (const std::string& record : reader.records("TAX1099MISC_V100")) {
        any = true;
        valid = valid && reader.amount(record, "OTHERINCOME", otherIncome) &&
                reader.amount(record, "RENTS", otherIncome) &&
                reader.amount(record, "ROYALTIES", otherIncome);
    }
    for (const std::string& record : reader.records("TAX1098_V100")) {
        any = true;
        valid = valid && reader.amount(record, "MORTGAGEINTEREST", mortgage);
    }
    if (!valid || !any)
        return false;

    const struct {
        int form;
        int field;
        long long cents;
    } sums[] = {{ScheduleB, 39, interest},     {ScheduleB, 57, dividends}, {Form1040, 2092, qualified},
                {Form1040, 2130, gains},       {Form1040, 2161, pensions}, {Form1040, 2162, pensionsTaxable},
                {Form1040, 2210, otherIncome}, {ScheduleA, 257, mortgage}};
    for (const auto& sum : sums)
        if (sum.cents != 0)
            entries.push_back({sum.form, 0, sum.field, std::string(), sum.cents, true});

    // Everything was read and checked: now write.
    for (const Entry& entry : entries) {
        const Primitives::MVImmutableFormIdentifier form(entry.form, false);
        const Primitives::MVImmutableIdentifier field(entry.field);
        if (!entry.isAmount) {
            federal.setFieldValue(form, field, entry.copy, entry.text, false);
            continue;
        }
        long long total = entry.cents;
        if (federal.formExists(form, 1))
            total += ofxCents(federal.getFieldAsString(form, 1, field)).value_or(0);
        federal.setFieldValue(form, field, 1, DataMgmt::Formatter::fromCents(total, 0), false);
    }
    m_store.recalc(true, false);
    return true;
}

} // namespace ImportMgmt
