#include "import/writer/ImportWriter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>

#include "datatier/base/MavletException.h"
#include "datatier/import/ImportRecord.h"
#include "datatier/import/ImportSources.h"
#include "datatier/import/PayerRows.h"
#include "datatier/model/FormLines.h"
#include "datatier/model/Formatter.h"
#include "datatier/regex/Validator.h"
#include "identifiers/FieldIdTables.h"
#include "identifiers/FormIds.h"
#include "import/writer/FormClientProperties.h"
#include "import/writer/ImportedAmounts.h"

namespace ImportMgmt {

namespace {

constexpr std::size_t kMaxText = 80;
constexpr std::int16_t kPointsPaidRef = 284;
constexpr std::int16_t kCapitalGainRef = 682;

int id(const Primitives::MVImmutableIdentifier& identifier) {
    return identifier.getImmutableID();
}

// The amount fields of the donations' 30 rows (form 152): the row is the
// item's copy number.
const std::vector<int>& form152Targets() {
    static const std::vector<int> targets = [] {
        const ImportTargetFieldIdsRecord& f = ImportTargetFieldIds;
        std::vector<int> ids;
        for (const Primitives::MVImmutableIdentifier* field :
             {&f.Field12, &f.Field15, &f.Field18, &f.Field21, &f.Field24, &f.Field27, &f.Field30, &f.Field33,
              &f.Field36, &f.Field39, &f.Field42, &f.Field45, &f.Field48, &f.Field51, &f.Field54, &f.Field57,
              &f.Field60, &f.Field63, &f.Field66, &f.Field69, &f.Field72, &f.Field75, &f.Field78, &f.Field81,
              &f.Field84, &f.Field87, &f.Field90, &f.Field93, &f.Field96, &f.Field99})
            ids.push_back(id(*field));
        return ids;
    }();
    return targets;
}

// The fields whose imported amounts add up over the items of one copy.
const std::vector<std::pair<int, int>>& accumulatedFields() {
    static const std::vector<std::pair<int, int>> table = [] {
        std::vector<std::pair<int, int>> fields = {
            {57, 154}, {57, 44}, {7, 57}, {7, 39},  {16, 35}, {16, 59},  {16, 55}, {19, 10}, {15, 333},
            {15, 26},  {71, 10}, {2, 1},  {26, 40}, {95, 34}, {126, 28}, {25, 78}, {93, 369}};
        for (int target : form152Targets())
            fields.emplace_back(id(FormIds::Form152), target);
        return fields;
    }();
    return table;
}

// The amount field of form 152 that the item's copy number names (past the
// last row, the last).
int form152Target(int copy) {
    const std::vector<int>& targets = form152Targets();
    return targets[static_cast<std::size_t>(std::clamp(copy, 1, static_cast<int>(targets.size())) - 1)];
}

std::string cut(const char* text) {
    std::string result = text == nullptr ? std::string() : std::string(text);
    if (result.size() > kMaxText)
        result.resize(kMaxText);
    return result;
}

std::string trimmed(std::string text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

bool allBlanks(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

bool isDateCode(int editCode) {
    return editCode == DataMgmt::kEditCode_Date || editCode == DataMgmt::kEditCode_MonthYear ||
           editCode == DataMgmt::kEditCode_Year;
}

bool isAmountEditCode(int editCode) {
    return editCode >= DataMgmt::kEditCode_Amount && editCode <= DataMgmt::kEditCode_AmountLast;
}

// The text as a number; false when it is none (a sign, digits, one point).
bool toNumber(const std::string& text, double& number) {
    const std::string value = trimmed(text);
    if (value.empty())
        return false;
    std::size_t at = (value[0] == '-' || value[0] == '+') ? 1 : 0;
    bool digits = false, point = false;
    for (; at < value.size(); ++at) {
        const char c = value[at];
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    if (!digits)
        return false;
    number = std::strtod(value.c_str(), nullptr);
    return std::isfinite(number);
}

// The amount in the field's decimal places, as the field stores it. An
// amount a 32-bit field cannot hold does not pass its edit test.
long convertAmount(const std::string& text, int editCode) {
    double number = 0;
    if (!toNumber(text, number))
        throw Exceptions::MavletException("The value is not an amount.", "ImportWriter", "convertAmount");
    const int decimals = isAmountEditCode(editCode) ? editCode - DataMgmt::kEditCode_Amount : 0;
    const double scaled = std::round(number * std::pow(10.0, decimals));
    if (std::fabs(scaled) > static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        throw Exceptions::MavletException("The amount is too large for the field.", "ImportWriter",
                                          "convertAmount");
    return static_cast<long>(scaled);
}

std::string amountText(long amount, int editCode) {
    const int decimals = isAmountEditCode(editCode) ? editCode - DataMgmt::kEditCode_Amount : 0;
    std::string digits = std::to_string(amount < 0 ? -amount : amount);
    if (decimals > 0) {
        if (digits.size() <= static_cast<std::size_t>(decimals))
            digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
    }
    return (amount < 0 ? "-" : "") + digits;
}

// The text rounded to the edit code's decimal places ("150.00" with no
// decimals is "150").
std::string adjustDecimalString(const std::string& text, int editCode) {
    double number = 0;
    if (!toNumber(text, number))
        return text;
    const int decimals = editCode - DataMgmt::kEditCode_Amount;
    const double scale = std::pow(10.0, decimals);
    const double scaled = std::round(number * scale);
    if (std::fabs(scaled) > 1e15)
        return text;
    return amountText(static_cast<long>(scaled), editCode);
}

// Widens a two-digit year at the end of a date ("1/2/06" to "1/2/2006");
// true when it did.
bool convert2DigitYearDate(std::string& text) {
    const std::size_t separator = text.find_last_of("/-");
    if (separator == std::string::npos)
        return false;
    const std::string year = text.substr(separator + 1);
    if (year.size() != 2 || !std::isdigit(static_cast<unsigned char>(year[0])) ||
        !std::isdigit(static_cast<unsigned char>(year[1])))
        return false;
    const int value = std::atoi(year.c_str());
    text = text.substr(0, separator + 1) + (value < 50 ? "20" : "19") + year;
    return true;
}

// A date with its parts zero-padded to MM/DD/YYYY (MM/YYYY, YYYY).
std::string processDateString(const std::string& text, int editCode) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == '/' || c == '-' || c == '.') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    auto pad = [](std::string value, std::size_t width) {
        if (value.size() < width)
            value.insert(0, width - value.size(), '0');
        return value;
    };
    if (editCode == DataMgmt::kEditCode_Date && parts.size() == 3)
        return pad(parts[0], 2) + "/" + pad(parts[1], 2) + "/" + pad(parts[2], 4);
    if (editCode == DataMgmt::kEditCode_MonthYear && parts.size() == 2)
        return pad(parts[0], 2) + "/" + pad(parts[1], 4);
    return text;
}

DataMgmt::TaxReturn& federalReturn(DataMgmt::TaxDataStore& store) {
    const DataMgmt::TaxReturnPtr found = store.findReturn(DataMgmt::kFederalReturn);
    if (found.isNull())
        throw Exceptions::MavletException("The store holds no federal return.", "ImportWriter", "postItem");
    return *found;
}

// The form copy, made (with the copies before it) when it does not exist
// yet; throws when the form cannot have that copy.
DataMgmt::TaxForm& formCopy(DataMgmt::TaxDataStore& store, int formId, int copy) {
    DataMgmt::TaxReturn& taxReturn = federalReturn(store);
    const int maxCopies = taxReturn.getFormDesc(formId)->getMaxCopies();
    if (copy < 1 || copy > maxCopies)
        throw Exceptions::MavletException("You already have the maximum number of copies of this form.",
                                          "ImportWriter", "getFormUVPtr");
    DataMgmt::TaxFormPtr form = taxReturn.findCopy(formId, copy);
    while (form.isNull()) {
        taxReturn.addCopy(formId);
        form = taxReturn.findCopy(formId, copy);
    }
    return *form;
}

DataMgmt::FormField& fieldOf(DataMgmt::TaxForm& form, int fieldId) {
    const DataMgmt::FormFieldPtr field = form.findField(fieldId);
    if (field.isNull())
        throw Exceptions::MavletException("An key with id " + std::to_string(fieldId) + " does not exist.",
                                          "ImportWriter", "getField");
    return *field;
}

void setDataEntered(DataMgmt::TaxDataStore& store) {
    store.getState()->dataChanged = true;
    store.getState()->calcNeeded = true;
}

// Payer k's amount of Schedule B's lines 1 and 5 (k from 2; payer 1's
// amounts are in the table of accumulated fields): the payments of one
// payer add up on its row.
bool isPayerRowAmount(int formId, int fieldId) {
    using namespace DataMgmt::FormLines;
    if (formId != ScheduleB)
        return false;
    return (fieldId > SchB::InterestAmount + 1 && fieldId <= SchB::InterestAmount + SchB::InterestPayers) ||
           (fieldId > SchB::DividendAmount + 1 && fieldId <= SchB::DividendAmount + SchB::DividendPayers);
}

// An amount in the field's decimal places in cents, as itemized lists keep
// amounts; throws when a list's item cannot hold it.
std::int32_t centsOf(long long amount, int decimals) {
    long long cents = amount;
    for (int d = decimals; d < 2; ++d)
        cents *= 10;
    for (int d = decimals; d > 2; --d)
        cents = (cents + (cents < 0 ? -5 : 5)) / 10;
    if (cents > std::numeric_limits<std::int32_t>::max() || cents < std::numeric_limits<std::int32_t>::min())
        throw Exceptions::MavletException("The sum is too large for the field.", "ImportWriter", "centsOf");
    return static_cast<std::int32_t>(cents);
}

long long listTotal(const std::vector<DataMgmt::ItemizedItem>& items) {
    long long total = 0;
    for (const DataMgmt::ItemizedItem& item : items)
        total += item.getValue();
    return total;
}

} // namespace

ImportWriter::ImportWriter() = default;
ImportWriter::~ImportWriter() = default;

bool ImportWriter::isAccumulatedField(int formId, int fieldId) {
    const auto& fields = accumulatedFields();
    return std::find(fields.begin(), fields.end(), std::make_pair(formId, fieldId)) != fields.end() ||
           isPayerRowAmount(formId, fieldId);
}

bool ImportWriter::isSingleLine(const DataMgmt::TaxReturn& taxReturn, int formId, int fieldId) {
    return ImportMgmt::isSingleLine(taxReturn, formId, fieldId);
}

std::string ImportWriter::sourceItemTitle(const std::string& source) {
    return "Imported from " + source;
}

bool ImportWriter::isSourceItemTitle(const std::string& title, const std::string& source) {
    if (title == sourceItemTitle(source))
        return true;
    // An item made before sources were known by the file itself names it by
    // another path to it, or by the file's name alone.
    const std::string prefix = sourceItemTitle("");
    if (title.size() <= prefix.size() || title.compare(0, prefix.size(), prefix) != 0)
        return false;
    return ImportSources::isSameSource(title.substr(prefix.size()), source);
}

void ImportWriter::setPosting(bool posting) {
    if (posting && !m_posting) {
        m_postedFields.clear();
        m_postedSourceItems.clear();
        m_earlierItems.clear();
        m_itemPlaces.clear();
        m_sameSource.clear();
        m_passCents.clear();
        ++m_pass;
    }
    if (!posting && m_posting)
        settleEarlierImports();
    m_posting = posting;
}

void ImportWriter::settleEarlierImports() {
    const std::set<std::tuple<int, int, int>> settling = std::exchange(m_earlierItems, {});
    if (m_dataStore.isNull())
        return;
    DataMgmt::TaxReturn& taxReturn = federalReturn(*m_dataStore);
    for (const auto& [formId, copy, fieldId] : settling) {
        const DataMgmt::TaxFormPtr form = taxReturn.findCopy(formId, copy);
        const DataMgmt::FormFieldPtr field =
            form.isNull() ? DataMgmt::FormFieldPtr() : form->findField(fieldId);
        if (field.isNull() || !field->itemized)
            continue;
        std::vector<DataMgmt::ItemizedItem>& items = field->items;
        const std::vector<ImportedAmounts::Item> made = ImportedAmounts::itemsOf(*form, fieldId);
        const std::vector<int> owners = ImportedAmounts::ownersOf(items, made);
        long long brought = 0;
        for (std::size_t index = 0; index < items.size(); ++index)
            for (const auto& [postedForm, postedCopy, postedField, source] : m_postedSourceItems)
                if (postedForm == formId && postedCopy == copy && postedField == fieldId &&
                    (owners[index] >= 0 ? ImportSources::isSameSource(
                                              made[static_cast<std::size_t>(owners[index])].source, source)
                                        : isSourceItemTitle(items[index].getTitle(), source))) {
                    brought += items[index].getValue();
                    break;
                }
        const auto earlier = std::find_if(items.begin(), items.end(), [](const DataMgmt::ItemizedItem& item) {
            return item.getTitle() == kEarlierImportTitle;
        });
        if (earlier == items.end() || earlier->getValue() != brought)
            continue;
        items.erase(earlier);
        const int decimals = DataMgmt::amountDecimals(field->getDesc()->get().editCode);
        field->setValue(DataMgmt::Formatter::fromCents(listTotal(items), decimals));
    }
}

void ImportWriter::clearItems() {
    m_items.clear();
    m_postedProperties.clear();
    ++m_pass;
}

void ImportWriter::postNotImported(DataMgmt::TaxDataStorePtr store, const std::string& description,
                                   const std::string& reason, std::int16_t refNumber) {
    if (m_dataStore.isNull())
        m_dataStore = store;
    if (store.isNull())
        return;
    const std::string note =
        "Not imported: " + (description.empty() ? std::string() : trimmed(description) + ": ") + reason + ".";
    if (m_posting) {
        addLine(*store, DataMgmt::kEntryItemNote, note);
        return;
    }
    Utils::StringPool& pool = store->getStringPool();
    const int textId = pool.addString("Not imported: " + reason);
    const int descriptionId = description.empty() ? 0 : pool.addString(description);
    m_items.push_back({DataMgmt::EntryItem(textId, DataMgmt::kEntryItemNote,
                                           Primitives::MVImmutableFormIdentifier(0, false), 0,
                                           Primitives::MVImmutableIdentifier(0), descriptionId),
                       note, description, 0, 0, refNumber, 0});
}

void ImportWriter::postNote(DataMgmt::TaxDataStorePtr store, const ImportItem& item) {
    if (store.isNull() || item.entry.getFormatCode() != DataMgmt::kEntryItemNote || item.valueText.empty())
        return;
    addLine(*store, DataMgmt::kEntryItemNote, item.valueText);
}

bool ImportWriter::isRepeatedCopy(int formId, int copy, int fieldId) {
    if (!isAccumulatedField(formId, fieldId))
        return false;
    // Keyed by the field itself: an amount the user typed into another
    // accumulated field of the copy, or one an earlier import left, is
    // replaced by this pass's first posting, never added to.
    return !m_postedFields.emplace(formId, copy, fieldId).second;
}

void ImportWriter::postItem(DataMgmt::TaxDataStorePtr store, const char* valueText,
                            const Primitives::MVImmutableFormIdentifier& formId, std::int16_t& copyNumber,
                            const Primitives::MVImmutableIdentifier& fieldId, const char* description,
                            std::uint8_t flagA, std::uint8_t keepSign, std::int16_t refNumber,
                            std::uint8_t flagB) {
    if (m_dataStore.isNull())
        m_dataStore = store;
    if (store.isNull())
        return;
    DataMgmt::TaxDataStore& body = *store;
    const std::string value = cut(valueText);
    const std::string text = cut(description);
    if (!formId.isValid()) {
        postPointsPaidNotes(body, text, refNumber);
        return;
    }
    const int form = formId.getImmutableID();
    const int field = fieldId.getImmutableID();
    const int copyAsCame = copyNumber;
    DataMgmt::TaxReturn& taxReturn = federalReturn(body);
    if (!m_posting) {
        const auto offset = m_copyOffsets.find(form);
        if (offset != m_copyOffsets.end())
            copyNumber = static_cast<std::int16_t>(copyNumber + offset->second);
    }
    const DataMgmt::FormFieldDescPtr* fieldDesc = nullptr;
    try {
        fieldDesc = taxReturn.getFormDesc(form)->findFieldDesc(field);
    } catch (const Exceptions::MavletException&) {
        fieldDesc = nullptr;
    }
    if (fieldDesc == nullptr) {
        // A form or field the return does not have: nothing can be written.
        if (m_posting)
            addErrorPair(body, form,
                         "Error: " + trimmed(text) + " is not imported: ", "The return has no such entry.");
        return;
    }
    if (m_posting) {
        try {
            formCopy(body, form, copyNumber);
        } catch (const Exceptions::MavletException&) {
            copyNumber = static_cast<std::int16_t>(taxReturn.getFormDesc(form)->getMaxCopies());
            try {
                formCopy(body, form, copyNumber);
            } catch (const Exceptions::MavletException&) {
                // Not even the form's last copy can be had: this item is
                // left out, the rest of the pass goes on.
                addErrorPair(body, form, "Error: " + trimmed(text) + " is not imported: ",
                             "The return has no room for another copy of this form.");
                return;
            }
        }
        // Royalty and rental income of the same copy: the royalty marks the
        // copy's yes box, the rental its no box.
        const FieldIdTable15Record& royalties = FieldIdTable15;
        if (form == id(FormIds::Form15) && field == id(royalties.Field217))
            formCopy(body, form, copyNumber).findField(id(royalties.Field159)).get()->setValue("X");
        if (form == id(FormIds::Form15) && field == id(royalties.Field467))
            formCopy(body, form, copyNumber).findField(id(royalties.Field159)).get()->setValue("");
    }
    if (!(*fieldDesc)->isText() && !(*fieldDesc)->isBoolean()) {
        const int target = form == id(FormIds::Form152) ? form152Target(copyAsCame) : field;
        postAmount(body, value, form, copyNumber, target, text, flagA, keepSign, refNumber, flagB);
    } else if (!allBlanks(value)) {
        postText(body, value, form, copyNumber, field, text, flagA, refNumber);
    }
}

void ImportWriter::postAmount(DataMgmt::TaxDataStore& store, const std::string& valueText, int formId,
                              int copy, int fieldId, const std::string& description, std::uint8_t flagA,
                              std::uint8_t keepSign, std::int16_t refNumber, std::uint8_t flagB) {
    std::string value = valueText;
    value.erase(std::remove(value.begin(), value.end(), ','), value.end());
    double number = 0;
    if (!toNumber(value, number)) {
        if (m_posting)
            addErrorPair(store, formId, "Error: " + trimmed(description) + " is not imported: ",
                         "Value did not pass edit test.");
        return;
    }
    const int editCode = federalReturn(store).getFormDesc(formId)->getFieldDesc(fieldId)->get().editCode;
    std::string amount;
    if (isAmountEditCode(editCode)) {
        value = trimmed(value);
        if (keepSign == 0) {
            if (!value.empty() && value[0] == '-')
                value.erase(0, 1);
            else
                value.insert(0, "-");
        }
        amount = adjustDecimalString(value, editCode);
    } else {
        amount = std::to_string(static_cast<long long>(keepSign == 0 ? -number : number));
    }
    // The amount in cents as the source wrote it, sign taken as above; none
    // past what any field holds.
    std::optional<long long> exactCents;
    {
        double signedNumber = 0;
        toNumber(value, signedNumber);
        if (!isAmountEditCode(editCode) && keepSign == 0)
            signedNumber = -signedNumber;
        const double cents = std::round(signedNumber * 100.0);
        if (std::fabs(cents) <= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
            exactCents = static_cast<long long>(cents);
    }
    const int decimals = isAmountEditCode(editCode) ? editCode - DataMgmt::kEditCode_Amount : 0;
    // A transaction of a line the return has once is an item of the line's
    // list of its own, in cents as the source wrote it.
    const bool singleLine = !m_source.empty() && isSingleLine(federalReturn(store), formId, fieldId);
    const bool transaction = (flagB & kTransactionItem) != 0 && singleLine && exactCents;
    if (transaction)
        amount = DataMgmt::Formatter::fromCents(*exactCents, 2);
    // What the report and the preview show of an amount that adds up with
    // others in a field of fewer places: the amount as written, its cents
    // too, so that the amounts shown add up to what the field holds.
    std::string shownAmount = amount;
    if (exactCents && decimals < 2 && *exactCents % 100 != 0 && isAccumulatedField(formId, fieldId) &&
        !singleLine)
        shownAmount = DataMgmt::Formatter::fromCents(*exactCents, 2);
    try {
        const long converted = convertAmount(amount, editCode);
        const bool accumulated = isAccumulatedField(formId, fieldId);
        const int format = accumulated ? DataMgmt::kEntryItemAccumulated : DataMgmt::kEntryItemValue;
        if (m_posting) {
            DataMgmt::TaxForm& form = formCopy(store, formId, copy);
            DataMgmt::FormField& field = fieldOf(form, fieldId);
            long result = converted;
            if (singleLine) {
                // Two sources of one pass each start their own items afresh.
                const bool repeated = isRepeatedCopy(formId, copy, fieldId);
                const bool first = m_postedSourceItems.emplace(formId, copy, fieldId, m_source).second;
                if (!field.itemized && field.imported && !field.getValue().empty())
                    m_earlierItems.emplace(formId, copy, fieldId);
                SourceItem posted;
                posted.formId = formId;
                posted.copy = copy;
                posted.cents = transaction ? static_cast<std::int32_t>(*exactCents)
                                           : centsOf(converted, DataMgmt::amountDecimals(editCode));
                posted.title = transaction ? trimmed(description) : std::string();
                posted.adding = !first && repeated;
                posted.first = first;
                postToSourceItem(form, field, posted, editCode);
            } else if (accumulated && exactCents) {
                // The pass's amounts of the field add up as written, and
                // their sum is rounded once: 40.50 and 45.50 make 86.
                long long& total = m_passCents[std::make_tuple(formId, copy, fieldId)];
                total = (isRepeatedCopy(formId, copy, fieldId) ? total : 0) + *exactCents;
                result = convertAmount(DataMgmt::Formatter::fromCents(total, decimals), editCode);
            } else if (isRepeatedCopy(formId, copy, fieldId)) {
                const long current = field.getValue().empty() ? 0 : convertAmount(field.getValue(), editCode);
                const long long sum = static_cast<long long>(current) + converted;
                if (sum > std::numeric_limits<std::int32_t>::max() ||
                    sum < std::numeric_limits<std::int32_t>::min())
                    throw Exceptions::MavletException("The sum is too large for the field.", "ImportWriter",
                                                      "postAmount");
                result = static_cast<long>(sum);
            }
            if (!field.itemized) {
                field.setValue(amountText(result, editCode));
                // What the source left in the field, so that a later import
                // of it can tell what the person changed since.
                if (!m_source.empty())
                    ImportedAmounts::setWritten(form, fieldId, m_source, field.getValue());
            }
            field.imported = true;
            addLine(store, format, shownAmount, formId, copy, fieldId, description);
            givePostedProperties(form, formId, copy, fieldId);
            setDataEntered(store);
        } else {
            collect(store, shownAmount, format, formId, copy, fieldId, description, valueText, flagA,
                    keepSign, refNumber, flagB);
        }
    } catch (const Exceptions::MavletException&) {
        // The value as the source wrote it: the amount text is already
        // rounded to the field's places, which hides what was refused.
        if (m_posting)
            addErrorPair(store, formId, "Error: " + trimmed(description) + " did not pass edit test.",
                         "    Value was: " + trimmed(valueText));
    }
}

bool ImportWriter::isThisSource(const std::string& kept) {
    if (kept == m_source)
        return true;
    auto [known, added] = m_sameSource.try_emplace(kept + '\n' + m_source);
    if (added)
        known->second = ImportSources::isSameSource(kept, m_source);
    return known->second;
}

bool ImportWriter::isThisSourcesItem(const DataMgmt::ItemizedItem& item, int owner,
                                     const std::vector<ImportedAmounts::Item>& made) {
    if (owner >= 0)
        return isThisSource(made[static_cast<std::size_t>(owner)].source);
    const std::string prefix = sourceItemTitle("");
    return item.getTitle().size() > prefix.size() && item.getTitle().compare(0, prefix.size(), prefix) == 0 &&
           isThisSource(item.getTitle().substr(prefix.size()));
}

void ImportWriter::postToSourceItem(DataMgmt::TaxForm& form, DataMgmt::FormField& field,
                                    const SourceItem& posted, int editCode) {
    const int decimals = DataMgmt::amountDecimals(editCode);
    const int fieldId = field.getDesc()->getID();
    std::vector<DataMgmt::ItemizedItem> items = field.items;
    if (!field.itemized) {
        // What the line held stays as an item of its own: the amount the
        // user typed, or one an import brought in before sources had items.
        items.clear();
        const long held = field.getValue().empty() ? 0 : convertAmount(field.getValue(), editCode);
        if (held != 0)
            items.emplace_back(field.imported ? kEarlierImportTitle : kTypedItemTitle,
                               centsOf(held, decimals));
    } else if (field.listCarried &&
               field.getValue() != DataMgmt::Formatter::fromCents(listTotal(items), decimals)) {
        // The user typed over the line after its list was made (the
        // interview's page takes an entry there): what the line holds stands,
        // and the user's own item takes up the difference.
        const long long held =
            field.getValue().empty() ? 0 : centsOf(convertAmount(field.getValue(), editCode), decimals);
        const long long difference = held - listTotal(items);
        const auto typed = std::find_if(items.begin(), items.end(), [](const DataMgmt::ItemizedItem& item) {
            return item.getTitle() == kTypedItemTitle;
        });
        if (typed == items.end())
            items.emplace_back(kTypedItemTitle, centsOf(difference, 2));
        else
            *typed = DataMgmt::ItemizedItem(kTypedItemTitle, centsOf(typed->getValue() + difference, 2));
    }
    // The source's items of an earlier import make way for this pass's, at
    // the place of the first of them, so that a transaction the file no
    // longer holds goes and the person's own items stay where they are. An
    // item titled by the source, as items were before they were recorded,
    // is the source's too.
    std::vector<ImportedAmounts::Item> made = ImportedAmounts::itemsOf(form, fieldId);
    const auto key = std::make_tuple(posted.formId, posted.copy, fieldId);
    if (posted.first) {
        const std::vector<int> owners = ImportedAmounts::ownersOf(items, made);
        std::vector<DataMgmt::ItemizedItem> kept;
        std::size_t place = items.size() + 1;
        for (std::size_t index = 0; index < items.size(); ++index) {
            if (isThisSourcesItem(items[index], owners[index], made))
                place = std::min(place, kept.size());
            else
                kept.push_back(items[index]);
        }
        std::erase_if(made, [&](const ImportedAmounts::Item& item) { return isThisSource(item.source); });
        items = std::move(kept);
        m_itemPlaces[key] = std::min(place, items.size());
    }
    std::size_t& place = m_itemPlaces.try_emplace(key, items.size()).first->second;
    place = std::min(place, items.size());
    if (!posted.title.empty()) {
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(place++),
                     DataMgmt::ItemizedItem(posted.title, posted.cents));
        made.push_back({m_source, posted.title, posted.cents});
    } else {
        // The source's one item of the line: a later amount of the pass
        // replaces it, or adds to it where the line adds up.
        const std::string title = sourceItemTitle(m_source);
        const auto own = std::find_if(items.begin(), items.end(), [&](const DataMgmt::ItemizedItem& item) {
            return item.getTitle() == title;
        });
        const std::int32_t cents =
            centsOf(posted.cents + (own != items.end() && posted.adding ? own->getValue() : 0LL), 2);
        if (own == items.end())
            items.insert(items.begin() + static_cast<std::ptrdiff_t>(place++),
                         DataMgmt::ItemizedItem(title, cents));
        else
            *own = DataMgmt::ItemizedItem(title, cents);
        const auto recorded = std::find_if(made.begin(), made.end(), [&](const ImportedAmounts::Item& item) {
            return item.title == title && isThisSource(item.source);
        });
        if (recorded == made.end())
            made.push_back({m_source, title, cents});
        else
            recorded->cents = cents;
    }
    const std::string value = DataMgmt::Formatter::fromCents(listTotal(items), decimals);
    convertAmount(value, editCode); // a total the field cannot hold is refused
    // The list is the line's from now on: the line carries its total.
    field.items = std::move(items);
    field.itemized = true;
    field.listCarried = true;
    field.setValue(value);
    ImportedAmounts::setItems(form, fieldId, made);
}

void ImportWriter::postText(DataMgmt::TaxDataStore& store, const std::string& valueText, int formId, int copy,
                            int fieldId, const std::string& description, std::uint8_t flagA,
                            std::int16_t refNumber) {
    std::string warning;
    const DataMgmt::FormFieldDescPtr& desc = federalReturn(store).getFormDesc(formId)->getFieldDesc(fieldId);
    const int editCode = desc->get().editCode;
    std::string text = trimmed(valueText);
    if (isDateCode(editCode))
        std::replace(text.begin(), text.end(), ' ', '0');
    if (editCode == DataMgmt::kEditCode_YesNo)
        text = "Y";
    if (editCode == DataMgmt::kEditCode_CheckBox)
        text = "X";
    const std::size_t displayLength = desc->get().displayLength;
    const bool dateFromDigit =
        isDateCode(editCode) && !text.empty() && std::isdigit(static_cast<unsigned char>(text[0]));
    // A text cut to the field's width is named in the import report, so
    // that what the form holds is not taken for the whole of it.
    std::string cutNote;
    if (displayLength > 0 && text.size() > displayLength && !dateFromDigit) {
        const std::string whole = text;
        text.resize(displayLength);
        cutNote = "Cut to the form's width: " + trimmed(description) + " \"" + whole +
                  "\" is longer than the " + std::to_string(displayLength) +
                  " characters the form holds; it is entered as \"" + trimmed(text) + "\".";
    }
    text = trimmed(text);
    std::string fieldText = text;
    if (isDateCode(editCode)) {
        if (convert2DigitYearDate(fieldText))
            warning = "Warning: two-digit year conversion - check that date imported is correct.";
        if (!fieldText.empty() && std::isdigit(static_cast<unsigned char>(fieldText[0])))
            fieldText = processDateString(fieldText, editCode);
    }
    try {
        if (m_posting) {
            DataMgmt::TaxForm& form = formCopy(store, formId, copy);
            form.getClientProperties()->setMVInt8Property(WizardMgmt::formprop_import_source, 3);
            // A W-2 the user marked "Do not import" keeps its mark. Whether a
            // text may be written is decided when it is posted, never while
            // collecting: the preview lists every text item.
            const int doNotImport = id(FieldIdTable14.Field2);
            if (formId == id(FormIds::Form52) && fieldId == doNotImport) {
                const DataMgmt::FormFieldPtr box = form.findField(doNotImport);
                if (!box.isNull() && !box->getValue().empty())
                    return;
            }
            DataMgmt::FormField& field = fieldOf(formCopy(store, formId, copy), fieldId);
            desc->getValidator()->validate(fieldText, 0);
            field.setValue(desc->getFormatter()->toStoredText(fieldText));
            field.imported = true;
            if (!warning.empty())
                addLine(store, DataMgmt::kEntryItemNote, warning, formId, 0, 0);
            addLine(store, DataMgmt::kEntryItemValue, text, formId, copy, fieldId, description);
            if (!cutNote.empty())
                addLine(store, DataMgmt::kEntryItemNote, cutNote, formId, 0, 0);
            givePostedProperties(form, formId, copy, fieldId);
            setDataEntered(store);
        } else {
            collect(store, text, DataMgmt::kEntryItemValue, formId, copy, fieldId, description, valueText,
                    flagA, 0, refNumber, 0);
        }
    } catch (const Exceptions::MavletException&) {
        if (m_posting)
            addErrorPair(store, formId, "Error: " + trimmed(description) + " did not pass edit test.",
                         "    Value was: " + text);
    }
}

void ImportWriter::postPointsPaidNotes(DataMgmt::TaxDataStore& store, const std::string& description,
                                       std::int16_t refNumber) {
    if (refNumber != kPointsPaidRef)
        return;
    const std::string notes[3] = {
        "Points Paid",
        "We have detected the existence of points paid. From the information we have before us, we can't "
        "tell "
        "whether those points should be deducted immediately or whether they should be spread out over the "
        "life of the loan.",
        "Therefore, we have not imported the amount of those points into Mavlet. Please make a note to enter "
        "these points in our Interview or directly on our Mortgage Interest Worksheet."};
    for (const std::string& note : notes) {
        if (m_posting) {
            addLine(store, DataMgmt::kEntryItemNote, note);
        } else {
            const int id = store.getStringPool().addString(note);
            m_items.push_back({DataMgmt::EntryItem(id, DataMgmt::kEntryItemNote,
                                                   Primitives::MVImmutableFormIdentifier(0, false), 0,
                                                   Primitives::MVImmutableIdentifier(0), 0),
                               note, description, 0, 0, refNumber, 0});
        }
    }
}

void ImportWriter::addLine(DataMgmt::TaxDataStore& store, int format, const std::string& text, int formId,
                           int copy, int fieldId, const std::string& description) {
    Utils::StringPool& pool = store.getStringPool();
    const int textId = pool.addString(text);
    const int descriptionId = description.empty() ? 0 : pool.addString(description);
    ImportRecord::addLine(store, format, textId, formId, copy, fieldId, descriptionId);
}

void ImportWriter::setPostedProperty(int formId, int copy, int fieldId, const std::string& key,
                                     const std::string& value) {
    m_postedProperties[{formId, copy, fieldId, key}] = value;
}

void ImportWriter::givePostedProperties(DataMgmt::TaxForm& form, int formId, int copy, int fieldId) {
    const auto first = m_postedProperties.lower_bound({formId, copy, 0, std::string()});
    for (auto it = first; it != m_postedProperties.end(); ++it) {
        const auto& [itemForm, itemCopy, itemField, key] = it->first;
        if (itemForm != formId || itemCopy != copy)
            break;
        if (itemField == 0 || itemField == fieldId)
            form.getClientProperties()->setStringProperty(key, it->second);
    }
}

void ImportWriter::addErrorPair(DataMgmt::TaxDataStore& store, int formId, const std::string& first,
                                const std::string& second) {
    addLine(store, DataMgmt::kEntryItemError, first, formId, 0, 0);
    addLine(store, DataMgmt::kEntryItemError, second, formId, 0, 0);
}

void ImportWriter::collect(DataMgmt::TaxDataStore& store, const std::string& entryText, int format,
                           int formId, int copy, int fieldId, const std::string& description,
                           const std::string& valueText, std::uint8_t flagA, std::uint8_t keepSign,
                           std::int16_t refNumber, std::uint8_t flagB) {
    Utils::StringPool& pool = store.getStringPool();
    const int textId = pool.addString(entryText);
    const int descriptionId = description.empty() ? 0 : pool.addString(description);
    m_items.push_back(
        {DataMgmt::EntryItem(textId, format, Primitives::MVImmutableFormIdentifier(formId, false),
                             static_cast<std::uint16_t>(copy), Primitives::MVImmutableIdentifier(fieldId),
                             descriptionId),
         valueText, description, flagA, keepSign, refNumber, flagB});
}

} // namespace ImportMgmt
