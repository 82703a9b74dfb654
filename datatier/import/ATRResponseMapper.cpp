#include "datatier/import/ATRResponseMapper.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <optional>
#include <vector>

#include "datatier/import/PayerRows.h"
#include "datatier/import/TxfImportMapper.h"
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
// The employer's name, and the box that makes a W-2 the taxpayer's.
constexpr int EmployerField = 62;
constexpr int WhoseField = 1;
constexpr int ScheduleA = 2;
constexpr int ScheduleB = 7;
constexpr int Form1040 = 1;

// A W-2's field to post, under its employer's name; an empty text empties
// a field an earlier import of that W-2 filled.
struct Entry {
    int copy;
    int field;
    std::string text;
    std::string employer;
};

// The cents of one source on one line: a payer's row of Schedule B (the
// rows named), or a line the return has once.
struct Amount {
    const PayerRows* rows; // null: a single line
    int form;
    int field;
    std::string source;
    std::string what; // the form it comes from ("Form 1098")
    long long cents;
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

// Adds a source's cents to its amount for that line (sources compared as
// payer names are).
void addAmount(std::vector<Amount>& amounts, const PayerRows* rows, int form, int field,
               const std::string& source, const char* what, long long cents) {
    for (Amount& amount : amounts)
        if (amount.rows == rows && amount.form == form && amount.field == field &&
            comparableName(amount.source, 0) == comparableName(source, 0)) {
            amount.cents += cents;
            return;
        }
    amounts.push_back({rows, form, field, source, what, cents});
}

} // namespace

ATRResponseMapper::ATRResponseMapper(const DataMgmt::TaxDataStoreHandle& store, ImportWriterIfc* writer)
    : m_store(store), m_writer(writer) {}

ATRResponseMapper::~ATRResponseMapper() = default;

bool ATRResponseMapper::mapResponse(const std::string& response) {
    if (m_store.isEmpty() || !m_writer)
        return false;
    DataMgmt::TaxReturnHandle federal = m_store.getTaxReturn(DataMgmt::kFederalReturn);
    ResponseReader reader(response);
    std::vector<Entry> entries;
    std::vector<Amount> amounts;
    // What a 1098 holds that is not imported: the lender and the refund.
    std::vector<std::pair<std::string, long long>> refunds;
    bool valid = true;
    bool any = false;

    // Whom a record's amounts are from: the name in its address block, else
    // the partner's, else the form.
    const auto sourceOf = [&](const std::string& record, const char* block, const char* element,
                              const char* form) {
        if (const auto address = reader.value(record, block))
            if (const auto name = reader.value(*address, element); name && !name->empty())
                return *name;
        return m_partnerName.empty() ? std::string(form) : m_partnerName;
    };

    // W-2s: the copy the same W-2 came to before (the same partner's W-2
    // for the same employer: sent again, corrected, or last year's carried
    // over), else a new copy, the person's whose W-2 the run was started
    // from.
    const Primitives::MVImmutableFormIdentifier w2Form(W2Form, false);
    const DataMgmt::TaxReturnPtr w2Return = m_store.getBody()->findReturn(DataMgmt::kFederalReturn);
    const int copiesBefore = federal.getFormCount(w2Form);
    int nextCopy = copiesBefore + 1;
    std::vector<int> taken;
    const std::string partner = m_partnerId >= 0 ? std::to_string(m_partnerId) : std::string();
    const std::size_t nameLength =
        w2Return->getFormDesc(W2Form)->getFieldDesc(EmployerField)->get().displayLength;
    // The same W-2 is known by its employer's identification number, or,
    // when the W-2 carries none, by the employer's name.
    const auto sentBefore = [&](const std::optional<std::string>& ein,
                                const std::optional<std::string>& name) {
        const bool byEin = ein && !ein->empty();
        if (partner.empty() || (!byEin && (!name || name->empty())))
            return 0;
        for (int copy = 1; copy <= copiesBefore; ++copy) {
            if (std::find(taken.begin(), taken.end(), copy) != taken.end() ||
                trimmed(federal.getFieldAsString(w2Form, copy, PartnerField)) != partner)
                continue;
            if (byEin ? trimmed(federal.getFieldAsString(w2Form, copy, EinField)) == *ein
                      : comparableName(federal.getFieldAsString(w2Form, copy, EmployerField), nameLength) ==
                            comparableName(*name, nameLength))
                return copy;
        }
        return 0;
    };
    // The request named the person of the W-2 the run was started from.
    const bool taxpayers =
        m_w2Copy < 1 || m_w2Copy > copiesBefore ||
        federal.getFieldBool(w2Form, m_w2Copy, Primitives::MVImmutableIdentifier(WhoseField));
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
        const std::string employer = sourceOf(w2, "EMPLOYER", "NAME1", "Form W-2");
        int copy = sentBefore(ein, name);
        const bool again = copy != 0;
        if (!again)
            copy = nextCopy++;
        taken.push_back(copy);
        if (copy > federal.getMaxCopies(w2Form))
            return false;
        for (const auto& row : w2Amounts) {
            const std::optional<std::string> text = reader.value(w2, row.element);
            if (!text) {
                // What an import brought in before and this W-2 does not
                // say goes; a box the person typed stays.
                if (again && w2Return->findCopy(W2Form, copy)->findField(row.field)->imported)
                    entries.push_back({copy, row.field, std::string(), employer});
                continue;
            }
            const std::optional<long long> amount = ofxCents(*text);
            if (!amount)
                return false;
            entries.push_back({copy, row.field, DataMgmt::Formatter::fromCents(*amount, 2), employer});
        }
        if (name)
            entries.push_back({copy, EmployerField, *name, employer});
        if (ein)
            entries.push_back({copy, EinField, *ein, employer});
        // Whose W-2 it is stays as the filer said for one that comes again.
        if (!again && taxpayers)
            entries.push_back({copy, WhoseField, "X", employer});
        if (!partner.empty())
            entries.push_back({copy, PartnerField, partner, employer});
    }

    // The amounts of a record's elements, added into `cents`.
    const auto read = [&](const std::string& record, std::initializer_list<const char*> elements,
                          long long& cents) {
        for (const char* element : elements)
            valid = reader.amount(record, element, cents) && valid;
    };
    const auto add = [&](const PayerRows* rows, int form, int field, const std::string& source,
                         const char* what, long long cents) {
        if (cents != 0)
            addAmount(amounts, rows, form, field, source, what, cents);
    };
    for (const auto& [kind, what] :
         {std::pair{"TAX1099INT_V100", "Form 1099-INT"}, std::pair{"TAX1099OID_V100", "Form 1099-OID"}})
        for (const std::string& record : reader.records(kind)) {
            any = true;
            long long interest = 0;
            read(record, {"INTINCOME", "OTHERPERINT"}, interest);
            add(&interestPayerRows(), ScheduleB, 0, sourceOf(record, "PAYERADDR", "PAYERNAME1", what), what,
                interest);
        }
    for (const std::string& record : reader.records("TAX1099DIV_V100")) {
        any = true;
        long long dividends = 0, qualified = 0, gains = 0;
        read(record, {"ORDDIV"}, dividends);
        read(record, {"QUALIFIEDDIV"}, qualified);
        read(record, {"TOTCAPGAIN"}, gains);
        const char* what = "Form 1099-DIV";
        const std::string payer = sourceOf(record, "PAYERADDR", "PAYERNAME1", what);
        add(&dividendPayerRows(), ScheduleB, 0, payer, what, dividends);
        add(nullptr, Form1040, 2092, payer, what, qualified);
        add(nullptr, Form1040, 2130, payer, what, gains);
    }
    for (const std::string& record : reader.records("TAX1099B_V100")) {
        any = true;
        long long gains = 0;
        for (int n = 1; reader.value(record, "PROCDET_V100", n); ++n) {
            const std::string detail = *reader.value(record, "PROCDET_V100", n);
            long long price = 0, basis = 0;
            read(detail, {"SALESPR"}, price);
            read(detail, {"COSTBASIS"}, basis);
            gains += price - basis;
        }
        const char* what = "Form 1099-B";
        add(nullptr, Form1040, 2130, sourceOf(record, "PAYERADDR", "PAYERNAME1", what), what, gains);
    }
    for (const std::string& record : reader.records("TAX1099R_V100")) {
        any = true;
        long long distributions = 0, taxable = 0;
        read(record, {"GROSSDIST"}, distributions);
        read(record, {"TAXAMT"}, taxable);
        const char* what = "Form 1099-R";
        const std::string payer = sourceOf(record, "PAYERADDR", "PAYERNAME1", what);
        add(nullptr, Form1040, 2161, payer, what, distributions);
        add(nullptr, Form1040, 2162, payer, what, taxable);
    }
    for (const std::string& record : reader.records("TAX1099MISC_V100")) {
        any = true;
        long long other = 0;
        read(record, {"OTHERINCOME", "RENTS", "ROYALTIES"}, other);
        const char* what = "Form 1099-MISC";
        add(nullptr, Form1040, 2210, sourceOf(record, "PAYERADDR", "PAYERNAME1", what), what, other);
    }
    for (const std::string& record : reader.records("TAX1098_V100")) {
        any = true;
        // Line 10 takes the interest and the points the lender reports.
        long long interest = 0, refund = 0;
        read(record, {"MORTGAGEINTEREST", "POINTS"}, interest);
        read(record, {"OVERPAIDREFUND"}, refund);
        const char* what = "Form 1098";
        const std::string lender = sourceOf(record, "LENDERADDR", "LENDERNAME", what);
        add(nullptr, ScheduleA, 257, lender, what, interest);
        if (refund != 0)
            refunds.emplace_back(lender, refund);
    }
    if (!valid || !any)
        return false;

    // Everything was read and checked: now write, in a pass of its own, so
    // that what the writer settled for an earlier response is not carried
    // into this one. The partner's forms are a source of their own: its
    // payers' rows are theirs, and the import record keeps what this run
    // brought in, in place of what a run for the same forms brought before.
    const std::string partnerSource = "Auto Entry: " + (m_partnerName.empty() ? "partner" : m_partnerName);
    std::string fetched;
    const auto name = [&](const std::string& who, const std::string& what) {
        const std::string named = who + " (" + what + ")";
        if (fetched.find(named) == std::string::npos)
            fetched += (fetched.empty() ? "" : ", ") + named;
    };
    for (const Entry& entry : entries)
        name(entry.employer, "Form W-2");
    for (const Amount& amount : amounts)
        name(amount.source, amount.what);
    ImportEntryListener record(m_store);
    record.setImportDescription("Auto Entry Financial Data");
    record.setImportSource(partnerSource + ": " + fetched);
    m_writer->setPosting(false);
    m_writer->clearItems();
    m_writer->setPosting(true);
    const DataMgmt::TaxDataStorePtr store = m_store.getBody();
    const auto postTo = [&](int form, int copyNumber, int field, const std::string& value,
                            const std::string& description) {
        std::int16_t copy = static_cast<std::int16_t>(copyNumber);
        m_writer->postItem(store, value.c_str(), Primitives::MVImmutableFormIdentifier(form, false), copy,
                           Primitives::MVImmutableIdentifier(field), description.c_str(), 0, 1, 0, 0);
    };
    const auto post = [&](int form, int field, const std::string& value, const std::string& description) {
        postTo(form, 1, field, value, description);
    };
    // Each W-2's boxes as an import writes them: marked imported, each a
    // line of the import report named after the employer.
    for (const Entry& entry : entries) {
        if (entry.text.empty()) {
            DataMgmt::FormField& field = *w2Return->findCopy(W2Form, entry.copy)->findField(entry.field);
            field.setValue(std::string());
            field.imported = false;
            continue;
        }
        m_writer->setSource(entry.employer);
        postTo(W2Form, entry.copy, entry.field, entry.text,
               entry.employer + " (Form W-2): " + fieldLabel(w2Return, W2Form, entry.field));
    }
    PayerRowFinder payerRows;
    for (const Amount& amount : amounts) {
        const std::string value = DataMgmt::Formatter::fromCents(amount.cents, 2);
        const std::string description = amount.source + " (" + amount.what + ")";
        m_writer->setSource(amount.source);
        if (amount.rows == nullptr) {
            post(amount.form, amount.field, value, description);
            continue;
        }
        const PayerRows& rows = *amount.rows;
        const int row = payerRows.rowOf(*store, rows, amount.source, partnerSource, 1);
        if (row == 0) {
            m_writer->postNotImported(store, description,
                                      "Schedule B's " + std::to_string(rows.rows) + " rows of " + rows.what +
                                          " payers are taken; add it to a row on the form",
                                      0);
            continue;
        }
        m_writer->setPostedProperty(ScheduleB, 1, rows.amountField(row), PayerRowFinder::sourceKey(rows, row),
                                    PayerRowFinder::sourceValue(partnerSource, 1));
        post(ScheduleB, rows.amountField(row), value, description);
        // The payer is named once its amount stands, so that an amount the
        // row refuses leaves no name without an amount.
        const Primitives::MVImmutableFormIdentifier scheduleB(ScheduleB, false);
        if (federal.formExists(scheduleB, 1) &&
            !federal.getFieldAsString(scheduleB, 1, rows.amountField(row)).empty())
            post(ScheduleB, rows.nameField(row), amount.source, description);
    }
    for (const auto& [lender, cents] : refunds)
        m_writer->postNotImported(store,
                                  lender + " (Form 1098): refund of overpaid interest " +
                                      DataMgmt::Formatter::fromCents(cents, 2),
                                  "it is income (Form 1040, line 21) only if you deducted that interest in "
                                  "an earlier year; enter it there if you did",
                                  0);
    m_writer->setPosting(false);
    record.endImport();
    m_store.recalc(true, false);
    return true;
}

} // namespace ImportMgmt
