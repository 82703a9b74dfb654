#include "datatier/import/TxfImportMapper.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>

#include "datatier/base/MavletException.h"
#include "datatier/callbacks/TxfRecord.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/import/ImportRecord.h"
#include "datatier/import/ImportSources.h"
#include "datatier/io/FileStamp.h"
#include "datatier/io/TextLines.h"
#include "datatier/model/CalculationSteps.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/FormLines.h"
#include "datatier/model/Formatter.h"
#include "datatier/reports/EntryList.h"

namespace ImportMgmt {

namespace {

std::vector<std::string> splitBars(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = text.find('|', start);
        pieces.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            return pieces;
        start = bar + 1;
    }
}

// The value text a record carries by its format, and its description.
void valueOf(const TxfRecord& record, std::string& value, std::string& description) {
    switch (record.format) {
    case 3:
        value = record.values[0];
        description = record.values[1];
        break;
    case 4:
    case 5:
        value = record.values[3];
        description = record.values[0];
        break;
    case 6:
        value = record.values[1];
        description = record.values[2];
        break;
    default:
        value = record.values[0];
        break;
    }
    if (description.empty())
        description = record.detail;
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Whether the amount comes to less than zero once its sign is taken as the
// token says: written with a minus sign (or in parentheses, as statements
// write a debit) and kept, or written without one and turned round.
bool isNegative(const std::string& value, bool keepsSign) {
    const std::string amount = trimmed(value);
    if (amount.find_first_of("123456789") == std::string::npos)
        return false;
    const bool minus = amount[0] == '-' || amount[0] == '(';
    return minus == keepsSign;
}

// A form copy holds an entry the user typed: a filled field that no import
// wrote, last year's return did not carry over and the return does not
// figure.
bool holdsTypedEntries(const DataMgmt::TaxForm& form) {
    for (const DataMgmt::FormFieldPtr& field : form.getFields())
        if (!field->getValue().empty() && !field->imported && !field->llyLoaded &&
            !field->getDesc()->get().calculated)
            return true;
    return false;
}

// A form copy holds nothing at all but what the return figures.
bool isEmptyCopy(const DataMgmt::TaxForm& form) {
    for (const DataMgmt::FormFieldPtr& field : form.getFields())
        if (!field->getValue().empty() && !field->getDesc()->get().calculated)
            return false;
    return true;
}

// A copy an import filled, or one last year's return carried over (an
// employer's W-2 waiting for this year's amounts).
bool wasImportedOrCarried(const DataMgmt::TaxForm& form) {
    for (const DataMgmt::FormFieldPtr& field : form.getFields())
        if ((field->imported || field->llyLoaded) && !field->getValue().empty())
            return true;
    return false;
}

std::string fieldText(const DataMgmt::TaxForm& form, int fieldId) {
    const DataMgmt::FormFieldPtr field = form.findField(fieldId);
    return field.isNull() ? std::string() : field->getValue();
}

constexpr const char* kImportRecord = ImportRecord::kW2RecordKey;
// The employer the file named for the W-2, as comparableName has it.
constexpr const char* kImportEmployer = ImportRecord::kW2EmployerKey;
constexpr const char* kImportFileName = "formprop_import_filename";
constexpr int kEmployerName = 62;
// The Auto Entry partner a W-2 came from.
constexpr int kAutoEntryPartner = 180;

// Refnums of the spouse's W-2 in the TXF table.
bool isSpouseW2Refnum(std::int32_t refnum) {
    return (refnum >= 506 && refnum <= 513) || refnum == 546;
}

int sourceCopyOf(const TxfRecord& record) {
    return record.copy > 0 && record.copy < 1000 ? record.copy : 1;
}

} // namespace

TxfImportMapper::TxfImportMapper(const DataMgmt::TaxDataStoreHandle& store, ImportWriterIfc* writer,
                                 const ImportListenerPtr& listener)
    : m_store(store), m_writer(writer), m_listener(listener) {}

TxfImportMapper::~TxfImportMapper() = default;

TxfTokenTablePtr TxfImportMapper::loadTokenTable() {
    // The table last read, with the stamp its file had before it was read:
    // the file is read again only when its stamp changed (an update or a
    // test put another in place, or the drive map points elsewhere).
    static std::mutex lock;
    static TxfTokenTablePtr table;
    static std::optional<IOMgmt::FileStamp> tableStamp;
    std::lock_guard<std::mutex> guard(lock);
    const IOMgmt::FileNamePtr file =
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getTxfTokenTableFile();
    const std::optional<IOMgmt::FileStamp> stamp = IOMgmt::FileStamp::of(file->getDisplayName(-1));
    if (!table.isNull() && stamp && tableStamp == stamp)
        return table;
    TxfTokenTablePtr loaded(new TxfTokenTable());
    try {
        for (const IOMgmt::TextLine& line : IOMgmt::readTextLines(*file)) {
            const std::vector<std::string> fields = splitBars(line.text);
            if (fields.size() < 5)
                continue;
            const bool takesNegative = fields.size() < 6 || std::atoi(fields[5].c_str()) != 0;
            loaded->addToken(static_cast<std::int16_t>(std::atoi(fields[0].c_str())),
                             static_cast<std::int16_t>(std::atoi(fields[1].c_str())),
                             TxfToken(std::atoi(fields[2].c_str()), std::atoi(fields[3].c_str()),
                                      static_cast<std::uint8_t>(std::atoi(fields[4].c_str())),
                                      takesNegative));
        }
    } catch (const Exceptions::MavletException&) {
        // Without its table no refnum is known and nothing is imported.
    }
    // A file changed this very moment may change again unseen by its stamp:
    // it is read again until it has settled.
    table = loaded;
    tableStamp.reset();
    if (stamp && stamp->isSettled())
        tableStamp = stamp;
    return table;
}

TxfTokenTablePtr TxfImportMapper::getTxfTokenTable() {
    if (m_table.isNull())
        m_table = loadTokenTable();
    return m_table;
}

std::string TxfImportMapper::payerOf(const TxfRecord& record) {
    std::string payer;
    appendPayerOf(record, payer);
    return payer;
}

void TxfImportMapper::appendPayerOf(const TxfRecord& record, std::string& out) {
    // The description as valueOf takes it, read in place: this runs for
    // every record of a file, however large.
    const char* description = record.detail;
    switch (record.format) {
    case 3:
        description = record.values[1];
        break;
    case 4:
    case 5:
        description = record.values[0];
        break;
    case 6:
        description = record.values[2];
        break;
    default:
        break;
    }
    if (description[0] == '\0')
        description = record.detail;
    std::string_view text(description);
    // A finance program's detail line starts with the transaction's date
    // ("1/15/2006", "01-15-2006"): the date says when, not who.
    std::size_t at = text.find_first_not_of(' ');
    if (at == std::string_view::npos)
        return;
    int parts = 0;
    std::size_t end = at;
    while (parts < 3 && end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) {
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        ++parts;
        if (parts < 3 && end < text.size() && (text[end] == '/' || text[end] == '-'))
            ++end;
        else
            break;
    }
    if (parts == 3 && (end == text.size() || text[end] == ' '))
        text.remove_prefix(end);
    // Blanks inside collapsed to one, none at the ends.
    const std::size_t start = out.size();
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            if (out.size() > start && out.back() != ' ')
                out += ' ';
        } else {
            out += c;
        }
    }
    if (out.size() > start && out.back() == ' ')
        out.pop_back();
}

void TxfImportMapper::startPass() {
    const int pass = m_writer ? m_writer->getPass() : 0;
    if (pass == m_pass)
        return;
    m_pass = pass;
    m_skippedRefnums.clear();
    m_openCopies.clear();
    m_payerRows.clear();
    m_namedRows.clear();
    m_w2Homes.clear();
    m_takenW2s.clear();
    m_lastNewW2 = 0;
}

bool TxfImportMapper::mapTxfRecord(TxfRecord& record, TxfToken& token) {
    using namespace DataMgmt::FormLines;
    if (!m_writer || m_store.isEmpty())
        return false;
    startPass();
    std::string value;
    std::string description;
    valueOf(record, value, description);
    if (!token.takesNegative() && isNegative(value, token.getSignFlag() != 0)) {
        const std::string what =
            description.empty() ? labelOf(token.getFormId(), token.getFieldId()) : description;
        notImported(record.refnum,
                    (what.empty() ? std::string() : what + " ") + "(TXF reference number " +
                        std::to_string(record.refnum) + ")",
                    "its amount, " + trimmed(value) + ", is negative, and its line takes no negative amount");
        return false;
    }
    const PayerRows& interest = interestPayerRows();
    const PayerRows& dividends = dividendPayerRows();
    const int form = token.getFormId();
    const int field = token.getFieldId();
    if (form == ScheduleB && field == interest.firstAmount)
        return mapToPayerRow(record, token, interest, value, description);
    if (form == ScheduleB && field == dividends.firstAmount)
        return mapToPayerRow(record, token, dividends, value, description);
    if (form == W2Form)
        return mapToW2(record, token, value, description);
    // A transaction of its own (a detail record) stays one, named by its
    // description (its date, payee and account), where the line keeps
    // transactions one by one.
    const bool transaction = record.recordType == 'D' && !description.empty();
    post(form, targetCopy(form, sourceCopyOf(record)), field, value,
         description.empty() ? labelOf(form, field) : description, token.getSignFlag(), record.refnum,
         transaction ? ImportWriterIfc::kTransactionItem : 0);
    return true;
}

bool TxfImportMapper::mapToPayerRow(const TxfRecord& record, const TxfToken& token, const PayerRows& rows,
                                    const std::string& value, const std::string& description) {
    using namespace DataMgmt::FormLines;
    std::string payer = payerOf(record);
    if (payer.empty())
        payer = sourceFileName();
    if (payer.empty())
        payer = labelOf(ScheduleB, rows.amountField(1));
    const int account = sourceCopyOf(record);
    const int row = m_payerRows.rowOf(*m_store.getBody(), rows, payer, source(), account);
    if (row == 0) {
        notImported(record.refnum, payer,
                    "Schedule B's " + std::to_string(rows.rows) + " rows of " + rows.what +
                        " payers are taken; add it to a row on the form");
        return false;
    }
    // The row remembers its source and account as its amount is posted, so
    // that another source that names the same payer takes a row of its own.
    if (!source().empty())
        m_writer->setPostedProperty(ScheduleB, 1, rows.amountField(row), PayerRowFinder::sourceKey(rows, row),
                                    PayerRowFinder::sourceValue(source(), account));
    const auto postName = [&] {
        if (m_namedRows.emplace(rows.firstAmount, row).second)
            post(ScheduleB, 1, rows.nameField(row), payer, labelOf(ScheduleB, rows.nameField(row)), 1,
                 record.refnum);
    };
    // The preview lists the payer above its amount; posting, the payer is
    // written once its amount was, so that an amount the row refuses leaves
    // no name without an amount.
    if (!m_writer->isPosting())
        postName();
    post(ScheduleB, 1, rows.amountField(row), value, description.empty() ? payer : description,
         token.getSignFlag(), record.refnum);
    if (m_writer->isPosting()) {
        const DataMgmt::TaxReturnPtr taxReturn = federal();
        const DataMgmt::TaxFormPtr copy =
            taxReturn.isNull() ? DataMgmt::TaxFormPtr() : taxReturn->findCopy(ScheduleB, 1);
        if (!copy.isNull() && !fieldText(*copy, rows.amountField(row)).empty())
            postName();
    }
    return true;
}

bool TxfImportMapper::mapToW2(const TxfRecord& record, const TxfToken& token, const std::string& value,
                              const std::string& description) {
    using namespace DataMgmt::FormLines;
    const bool spouse = isSpouseW2Refnum(record.refnum);
    const int field = token.getFieldId();
    const bool namesEmployer = field == kEmployerName;
    const std::string employer = namesEmployer ? trimmed(value) : payerOf(record);
    W2Home* home = w2Home(spouse, sourceCopyOf(record), employer);
    if (home == nullptr) {
        notImported(record.refnum, description.empty() ? labelOf(W2Form, field) : description,
                    "the return has no room for another W-2");
        return false;
    }
    // The W-2 remembers the file, copy and employer it came from as its
    // entries are posted, so that the same file imported again finds it even
    // when it names no employer, and another file that names the same
    // employer does not.
    for (const auto& [key, remembered] :
         {std::pair{kImportRecord, w2RecordKey(spouse, sourceCopyOf(record))},
          std::pair{kImportEmployer, home->employer}, std::pair{kImportFileName, source()}})
        if (!remembered.empty() || std::string_view(key) == kImportEmployer)
            m_writer->setPostedProperty(W2Form, home->copy, 0, key, remembered);
    if (!home->marked) {
        home->marked = true;
        if (!spouse)
            post(W2Form, home->copy, W2::Taxpayers, "X", labelOf(W2Form, W2::Taxpayers), 1, record.refnum);
    }
    if (!employer.empty() && !home->named) {
        home->named = true;
        post(W2Form, home->copy, kEmployerName, employer, labelOf(W2Form, kEmployerName), 1, record.refnum);
    }
    if (!namesEmployer)
        post(W2Form, home->copy, field, value,
             (employer.empty() ? std::string() : employer + ": ") + labelOf(W2Form, field),
             token.getSignFlag(), record.refnum);
    return true;
}

TxfImportMapper::W2Home* TxfImportMapper::w2Home(bool spouse, int sourceCopy, const std::string& employer) {
    using namespace DataMgmt::FormLines;
    const std::string named = comparableName(employer, 0);
    const auto known = m_w2Homes.find({spouse, sourceCopy, named});
    if (known != m_w2Homes.end())
        return &known->second;
    // The copy's records that came before named no employer (or, for a
    // record that names none, another one did): theirs is this W-2.
    for (auto home = m_w2Homes.begin(); home != m_w2Homes.end(); ++home) {
        const auto& [person, copy, name] = home->first;
        if (person != spouse || copy != sourceCopy || (!named.empty() && !name.empty()))
            continue;
        if (named.empty())
            return &home->second;
        W2Home adopted = home->second;
        adopted.employer = named;
        m_w2Homes.erase(home);
        return &(m_w2Homes[{spouse, sourceCopy, named}] = adopted);
    }
    const DataMgmt::TaxReturnPtr taxReturn = federal();
    if (taxReturn.isNull())
        return nullptr;
    int maxCopies = 1;
    std::size_t nameLength = 0;
    try {
        maxCopies = taxReturn->getFormDesc(W2Form)->getMaxCopies();
        nameLength = (*taxReturn->getFormDesc(W2Form)->findFieldDesc(kEmployerName))->get().displayLength;
    } catch (const Exceptions::MavletException&) {
        return nullptr;
    }
    const std::vector<DataMgmt::TaxFormPtr>& copies = taxReturn->getCopies(W2Form);
    const auto open = [&](std::size_t index) {
        return m_takenW2s.count(static_cast<int>(index) + 1) == 0 && !holdsTypedEntries(*copies[index]);
    };
    // Whose W-2 a copy is: its box says so on a joint return; on any other
    // every W-2 is the taxpayer's.
    const bool joint =
        DataMgmt::Calculation::filingStatusOf(*taxReturn) == DataMgmt::Calculation::kMarriedFilingJointly;
    const auto sameEmployer = [&](const DataMgmt::TaxForm& copy) {
        return comparableName(fieldText(copy, kEmployerName), nameLength) ==
               comparableName(employer, nameLength);
    };
    int chosen = 0;
    // The W-2 an earlier import of this file's copy brought in for this
    // employer. One saved before W-2s remembered their employer is known by
    // the name it shows (one copy of a file may name several employers).
    for (std::size_t index = 0; index < copies.size() && chosen == 0; ++index) {
        const DataMgmt::SessionPropertiesPtr& properties = copies[index]->getClientProperties();
        if (!open(index) || !properties->propertyExists(kImportRecord) ||
            !isThisSourcesW2(properties->getStringProperty(kImportRecord), spouse, sourceCopy))
            continue;
        // A W-2 or a record that names no employer goes with any.
        const std::string remembered = properties->propertyExists(kImportEmployer)
                                           ? properties->getStringProperty(kImportEmployer)
                                           : comparableName(fieldText(*copies[index], kEmployerName), 0);
        if (named.empty() || remembered.empty() || remembered == named ||
            (!properties->propertyExists(kImportEmployer) && sameEmployer(*copies[index])))
            chosen = static_cast<int>(index) + 1;
    }
    // The W-2 of the same employer that last year's return carried over, or
    // that an import brought in before imports remembered their file: a W-2
    // another file brought in is that file's (the import record may say so
    // where the W-2 does not), and one of Auto Entry its partner's.
    const auto nobodyElses = [&](const DataMgmt::TaxFormPtr& copy) {
        if (!fieldText(*copy, kAutoEntryPartner).empty())
            return false;
        const std::string owner = ImportRecord::ownerOf(*m_store.getBody(), copy, 0);
        return owner.empty() || ImportSources::isSameSource(owner, source());
    };
    for (std::size_t index = 0; index < copies.size() && chosen == 0 && !employer.empty(); ++index)
        if (open(index) && wasImportedOrCarried(*copies[index]) &&
            !copies[index]->getClientProperties()->propertyExists(kImportRecord) &&
            (fieldText(*copies[index], W2::Taxpayers).empty() == spouse || !joint) &&
            sameEmployer(*copies[index]) && nobodyElses(copies[index]))
            chosen = static_cast<int>(index) + 1;
    // An empty W-2, else a new one.
    for (std::size_t index = 0; index < copies.size() && chosen == 0; ++index)
        if (open(index) && isEmptyCopy(*copies[index]))
            chosen = static_cast<int>(index) + 1;
    if (chosen == 0) {
        const int next = std::max(static_cast<int>(copies.size()), m_lastNewW2) + 1;
        if (next > maxCopies)
            return nullptr;
        chosen = m_lastNewW2 = next;
    }
    m_takenW2s.insert(chosen);
    W2Home& home = m_w2Homes[{spouse, sourceCopy, named}];
    home.copy = chosen;
    home.employer = named;
    return &home;
}

void TxfImportMapper::post(int formId, int copy, int fieldId, const std::string& value,
                           const std::string& description, std::uint8_t keepSign, std::int32_t refnum,
                           std::uint8_t flagB) {
    std::int16_t copyNumber = static_cast<std::int16_t>(copy);
    m_writer->setSource(source());
    m_writer->postItem(m_store.getBody(), value.c_str(), Primitives::MVImmutableFormIdentifier(formId, false),
                       copyNumber, Primitives::MVImmutableIdentifier(fieldId), description.c_str(), 0,
                       keepSign, static_cast<std::int16_t>(refnum), flagB);
}

void TxfImportMapper::notImported(std::int32_t refnum, const std::string& description,
                                  const std::string& reason) {
    m_writer->postNotImported(m_store.getBody(),
                              description.empty() ? "TXF reference number " + std::to_string(refnum)
                                                  : description,
                              reason, static_cast<std::int16_t>(refnum));
}

void TxfImportMapper::recordSkipped(const TxfRecord& record) {
    if (m_writer == nullptr || m_store.isEmpty())
        return;
    startPass();
    if (!m_skippedRefnums.insert(record.refnum).second)
        return;
    std::string value;
    std::string description;
    valueOf(record, value, description);
    if (record.refnum == 0)
        notImported(record.refnum, trimmed(description), "it names no tax line");
    else
        m_writer->postNotImported(m_store.getBody(), trimmed(description),
                                  "the return has no line for TXF reference number " +
                                      std::to_string(record.refnum),
                                  static_cast<std::int16_t>(record.refnum));
}

void TxfImportMapper::recordRefused(const TxfRecord& record, long recordNumber, unsigned char byte) {
    if (m_writer == nullptr || m_store.isEmpty())
        return;
    startPass();
    // What the record reads as up to the byte: its payer, else its line.
    std::string what = payerOf(record);
    const TxfTokenTablePtr table = getTxfTokenTable();
    TxfToken token;
    if (what.empty() && !table.isNull() && table->findToken(static_cast<std::int16_t>(record.refnum), token))
        what = labelOf(token.getFormId(), token.getFieldId());
    char code[8];
    std::snprintf(code, sizeof code, "0x%02X", byte);
    const std::string named = byte == 0      ? "a NUL byte"
                              : byte == '\t' ? "a tab"
                                             : "the control character " + std::string(code);
    m_writer->postNotImported(
        m_store.getBody(),
        (what.empty() ? std::string() : what + " ") + "(record " + std::to_string(recordNumber) +
            " of the file, TXF reference number " + std::to_string(record.refnum) + ")",
        "a line of it holds " + named +
            ", which a TXF line may not hold; the record is left out rather than read cut short",
        static_cast<std::int16_t>(record.refnum));
}

std::string TxfImportMapper::labelOf(int formId, int fieldId) const {
    return fieldLabel(federal(), formId, fieldId);
}

bool isSingleLine(const DataMgmt::TaxReturn& taxReturn, int formId, int fieldId) {
    using namespace DataMgmt::FormLines;
    constexpr int kDonationsForm = 152;
    if (formId == kDonationsForm || taxReturn.getFormDesc(formId)->getMaxCopies() != 1)
        return false;
    const auto isPayerRow = [&](const PayerRows& rows) {
        return fieldId == rows.firstAmount ||
               (fieldId > rows.amountBase + 1 && fieldId <= rows.amountBase + rows.rows);
    };
    if (formId == ScheduleB && (isPayerRow(interestPayerRows()) || isPayerRow(dividendPayerRows())))
        return false;
    const DataMgmt::FormFieldDescPtr* desc = taxReturn.getFormDesc(formId)->findFieldDesc(fieldId);
    return desc != nullptr && (*desc)->get().editCode >= DataMgmt::kEditCode_Amount &&
           (*desc)->get().editCode <= DataMgmt::kEditCode_AmountLast;
}

bool TxfImportMapper::keepsTransactions(const TxfToken& token) {
    const DataMgmt::TaxReturnPtr taxReturn = federal();
    try {
        return !taxReturn.isNull() && isSingleLine(*taxReturn, token.getFormId(), token.getFieldId());
    } catch (const Exceptions::MavletException&) {
        return false;
    }
}

std::string fieldLabel(const DataMgmt::TaxReturnPtr& taxReturn, int formId, int fieldId) {
    if (taxReturn.isNull())
        return std::string();
    try {
        const DataMgmt::FormFieldDescPtr* desc = taxReturn->getFormDesc(formId)->findFieldDesc(fieldId);
        return desc == nullptr ? std::string() : (*desc)->get().displayName;
    } catch (const Exceptions::MavletException&) {
        return std::string();
    }
}

std::string TxfImportMapper::source() const {
    return m_listener.isNull() ? std::string() : m_listener->getImportSource();
}

std::string TxfImportMapper::sourceFileName() const {
    return ImportSources::fileNameOf(source());
}

std::string TxfImportMapper::w2RecordKey(bool spouse, int sourceCopy) const {
    return source() + "#" + (spouse ? "S" : "T") + std::to_string(sourceCopy);
}

bool TxfImportMapper::isThisSourcesW2(const std::string& key, bool spouse, int sourceCopy) const {
    const std::size_t mark = key.rfind('#');
    if (mark == std::string::npos ||
        key.substr(mark + 1) != (spouse ? "S" : "T") + std::to_string(sourceCopy))
        return false;
    return ImportSources::isSameSource(key.substr(0, mark), source());
}

DataMgmt::TaxReturnPtr TxfImportMapper::federal() const {
    return m_store.isEmpty() ? DataMgmt::TaxReturnPtr()
                             : m_store.getBody()->findReturn(DataMgmt::kFederalReturn);
}

int TxfImportMapper::targetCopy(int formId, int sourceCopy) {
    const DataMgmt::TaxReturnPtr taxReturn = federal();
    if (taxReturn.isNull())
        return sourceCopy;
    int maxCopies = 1;
    try {
        maxCopies = taxReturn->getFormDesc(formId)->getMaxCopies();
    } catch (const Exceptions::MavletException&) {
        return sourceCopy; // a form the return does not have: the writer says so
    }
    if (maxCopies <= 1)
        return sourceCopy;
    auto [found, added] = m_openCopies.try_emplace(formId);
    std::vector<int>& open = found->second;
    if (added) {
        const std::vector<DataMgmt::TaxFormPtr>& copies = taxReturn->getCopies(formId);
        for (std::size_t index = 0; index < copies.size(); ++index)
            if (!holdsTypedEntries(*copies[index]))
                open.push_back(static_cast<int>(index) + 1);
        const int existing = static_cast<int>(copies.size());
        for (int next = existing + 1; next <= maxCopies; ++next)
            open.push_back(next);
    }
    // Past the copies open to it, an item goes where the writer puts a copy
    // the form cannot have (its last).
    return sourceCopy <= static_cast<int>(open.size()) ? open[static_cast<std::size_t>(sourceCopy) - 1]
                                                       : maxCopies + 1;
}

// ---- Schedule B's payer rows, shared by the imports that bring interest or
// dividends (PayerRows.h)
namespace {

// Blanks (and tabs) inside collapsed to one, none at the ends.
std::string collapsed(const std::string& text) {
    std::string result;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            if (!result.empty() && result.back() != ' ')
                result += ' ';
        } else {
            result += c;
        }
    }
    if (!result.empty() && result.back() == ' ')
        result.pop_back();
    return result;
}

} // namespace

const PayerRows& interestPayerRows() {
    using namespace DataMgmt::FormLines;
    static constexpr PayerRows rows{SchB::InterestPayerName, SchB::FirstInterestAmount, SchB::InterestAmount,
                                    SchB::InterestPayers, "interest"};
    return rows;
}

const PayerRows& dividendPayerRows() {
    using namespace DataMgmt::FormLines;
    static constexpr PayerRows rows{SchB::DividendPayerName, SchB::FirstDividendAmount, SchB::DividendAmount,
                                    SchB::DividendPayers, "dividends"};
    return rows;
}

std::string comparableName(const std::string& name, std::size_t length) {
    std::string result = collapsed(name);
    if (length > 0 && result.size() > length)
        result.resize(length);
    if (!result.empty() && result.back() == ' ')
        result.pop_back();
    for (char& c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

std::string PayerRowFinder::sourceKey(const PayerRows& rows, int row) {
    return "formprop_import_source_" + std::to_string(rows.nameField(row));
}

std::string PayerRowFinder::sourceValue(const std::string& source, int account) {
    return source + "#" + std::to_string(account);
}

std::string PayerRowFinder::fileNameKey(const PayerRows& rows, int row) {
    return "formprop_import_filename_" + std::to_string(rows.nameField(row));
}

PayerRowFinder::Owner PayerRowFinder::ownerOf(const DataMgmt::TaxDataStore& store,
                                              const DataMgmt::TaxFormPtr& copy, const PayerRows& rows,
                                              int row, const std::string& source, int account) {
    const DataMgmt::SessionPropertiesPtr& properties = copy->getClientProperties();
    const std::string remembered = properties->propertyExists(sourceKey(rows, row))
                                       ? properties->getStringProperty(sourceKey(rows, row))
                                       : "";
    if (!remembered.empty()) {
        const std::size_t mark = remembered.rfind('#');
        const bool same = mark != std::string::npos &&
                          ImportSources::isSameSource(remembered.substr(0, mark), source) &&
                          std::atoi(remembered.c_str() + mark + 1) == account;
        return same ? Owner::Source : Owner::Other;
    }
    // A row of a return saved before rows remembered their source: the
    // import record names the source that last wrote its amount.
    auto [known, added] = m_recordOwners.try_emplace({rows.firstAmount, row});
    if (added)
        known->second = ImportRecord::ownerOf(store, copy, rows.amountField(row));
    if (!known->second.empty())
        return ImportSources::isSameSource(known->second, source) ? Owner::Source : Owner::Other;
    const std::string fileName = properties->propertyExists(fileNameKey(rows, row))
                                     ? properties->getStringProperty(fileNameKey(rows, row))
                                     : "";
    if (!fileName.empty())
        return ImportSources::isSameSource(fileName, source) ? Owner::Source : Owner::Other;
    return Owner::Unknown;
}

int PayerRowFinder::rowOf(const DataMgmt::TaxDataStore& store, const PayerRows& rows,
                          const std::string& payer, const std::string& source, int account) {
    using namespace DataMgmt::FormLines;
    const DataMgmt::TaxReturnPtr taxReturn = store.findReturn(DataMgmt::kFederalReturn);
    std::size_t nameLength = 0;
    try {
        if (!taxReturn.isNull())
            nameLength =
                (*taxReturn->getFormDesc(ScheduleB)->findFieldDesc(rows.nameField(1)))->get().displayLength;
    } catch (const Exceptions::MavletException&) {
        return 0;
    }
    const std::string key = comparableName(payer, nameLength);
    const std::string from = source + '\n' + std::to_string(account);
    const auto known = m_rows.find({rows.firstAmount, key + '\n' + from});
    if (known != m_rows.end())
        return known->second;
    const DataMgmt::TaxFormPtr copy =
        taxReturn.isNull() ? DataMgmt::TaxFormPtr() : taxReturn->findCopy(ScheduleB, 1);
    int same = 0;
    int earlier = 0;
    int empty = 0;
    for (int row = 1; row <= rows.rows && same == 0; ++row) {
        if (m_taken.count({rows.firstAmount, row}) != 0)
            continue;
        if (copy.isNull()) {
            empty = empty == 0 ? row : empty;
            continue;
        }
        const DataMgmt::FormFieldPtr name = copy->findField(rows.nameField(row));
        const DataMgmt::FormFieldPtr amount = copy->findField(rows.amountField(row));
        const bool nameEmpty = name.isNull() || name->getValue().empty();
        const bool amountEmpty = amount.isNull() || amount->getValue().empty();
        const bool imported = (!name.isNull() && name->imported) || (!amount.isNull() && amount->imported);
        if (imported && !nameEmpty && comparableName(name->getValue(), nameLength) == key) {
            // Another source's row is that source's; a row whose source
            // cannot be told is taken for this one's, after a row that is
            // this one's.
            if (source.empty()) {
                same = row;
                continue;
            }
            switch (ownerOf(store, copy, rows, row, source, account)) {
            case Owner::Source:
                same = row;
                break;
            case Owner::Unknown:
                earlier = earlier == 0 ? row : earlier;
                break;
            case Owner::Other:
                break;
            }
        } else if (nameEmpty && amountEmpty && empty == 0) {
            empty = row;
        }
    }
    const int row = same != 0 ? same : earlier != 0 ? earlier : empty;
    if (row != 0) {
        m_rows[{rows.firstAmount, key + '\n' + from}] = row;
        m_taken.emplace(rows.firstAmount, row);
    }
    return row;
}

void PayerRowFinder::clear() {
    m_rows.clear();
    m_taken.clear();
    m_recordOwners.clear();
}

void ImportEntryListener::markPlace() {
    if (m_pending || m_store.isEmpty())
        return;
    m_pending = true;
    m_place = m_store.getBody()->getEntryList(DataMgmt::kEntryListImport).getCount();
}

void ImportEntryListener::flush() {
    if (!m_pending || m_store.isEmpty())
        return;
    DataMgmt::TaxDataStore& store = *m_store.getBody();
    if (store.getEntryList(DataMgmt::kEntryListImport).getCount() <= m_place)
        return;
    m_pending = false;
    // This import's record takes the place of the record of the source's
    // earlier imports: the record holds each source once.
    m_place -= ImportRecord::dropSections(store, m_fullName, m_place);
    DataMgmt::EntryList& list = store.getEntryList(DataMgmt::kEntryListImport);
    std::size_t at = m_place;
    for (const std::string* text : {&m_description, &m_source}) {
        if (text->empty())
            continue;
        list.insertItem(at++, DataMgmt::EntryItemPtr(new DataMgmt::EntryItem(
                                  store.getStringPool().addString(*text), DataMgmt::kEntryItemHeading,
                                  Primitives::MVImmutableFormIdentifier(0, false), 0,
                                  Primitives::MVImmutableIdentifier(0), 0)));
    }
}

void ImportEntryListener::setImportSource(const std::string& fullName) {
    markPlace();
    m_fullName = ImportSources::fullPathOf(fullName);
    m_source = ImportRecord::kSourcePrefix + m_fullName;
}

void ImportEntryListener::setImportDescription(const std::string& description) {
    markPlace();
    m_description = description;
}

} // namespace ImportMgmt
