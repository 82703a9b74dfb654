#include "datatier/import/GleanaryFileMapper.h"

#include <cctype>
#include <optional>

#include "datatier/base/MavletException.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/Formatter.h"
#include "datatier/model/SessionProperties.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/model/TaxReturnType.h"
#include "datatier/utils/Installation.h"
#include "datatier/utils/UtilitiesMgr.h"

namespace ImportMgmt {

namespace {

// The property of form 152's first copy naming the file of the last import.
const char kImportFileName[] = "formprop_import_filename";

// A row of form 152: organization, date, amount.
int organizationField(int row) {
    return 7 + 3 * row;
}
int dateField(int row) {
    return 8 + 3 * row;
}
int amountField(int row) {
    return 9 + 3 * row;
}
// A copy of form 208: organization, description, date, value.
constexpr int kNoncashFields[] = {1, 2, 3, 4};
constexpr int kNoncashOrganization = 1, kNoncashDescription = 2, kNoncashDate = 3, kNoncashValue = 4;

Primitives::MVImmutableFormIdentifier formId(int form) {
    return Primitives::MVImmutableFormIdentifier(form, false);
}

std::string trimmedValue(const std::string& text) {
    std::size_t first = 0;
    while (first < text.size() && std::isspace(static_cast<unsigned char>(text[first])))
        ++first;
    std::size_t last = text.size();
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1])))
        --last;
    return text.substr(first, last - first);
}

// "1,234.56" in cents; none for anything else, a negative amount or one no
// field of the return can hold.
std::optional<long long> cents(const std::string& raw) {
    const std::string text = trimmedValue(raw);
    long long whole = 0;
    long long fraction = 0;
    int fractionDigits = 0;
    bool digits = false;
    bool point = false;
    for (char c : text) {
        if (c == ',' && !point && digits)
            continue;
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        digits = true;
        if (point) {
            if (fractionDigits == 2)
                return std::nullopt;
            fraction = fraction * 10 + (c - '0');
            ++fractionDigits;
        } else {
            whole = whole * 10 + (c - '0');
            if (whole > 2000000000LL)
                return std::nullopt;
        }
    }
    if (!digits)
        return std::nullopt;
    while (fractionDigits++ < 2)
        fraction *= 10;
    return whole * 100 + fraction;
}

// MM/DD/YYYY, or nothing.
bool isDate(const std::string& text) {
    if (text.empty())
        return true;
    if (text.size() != 10 || text[2] != '/' || text[5] != '/')
        return false;
    for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u})
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    const int month = std::stoi(text.substr(0, 2));
    const int day = std::stoi(text.substr(3, 2));
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

[[noreturn]] void refuse(const std::string& text) {
    throw Exceptions::MavletException(text, "GleanaryFileMapper", "loadDocument");
}

std::string childText(const XmlDom::XmlNode& node, const char* name) {
    const XmlDom::XmlNodePtr child = node.getChild(name);
    return child.isNull() ? std::string() : trimmedValue(child->getText());
}

GleanaryFileMapper::Donation readDonation(const XmlDom::XmlNode& node, const char* amountElement) {
    GleanaryFileMapper::Donation donation;
    donation.organization = childText(node, "Organization");
    donation.date = childText(node, "Date");
    donation.description = childText(node, "Description");
    if (donation.organization.empty())
        refuse("A donation in the file names no organization.");
    if (!isDate(donation.date))
        refuse("The date of the donation to " + donation.organization + " is not a date: " + donation.date);
    const std::string amount = childText(node, amountElement);
    const std::optional<long long> value = cents(amount);
    if (!value)
        refuse("The amount of the donation to " + donation.organization + " is not an amount: " + amount);
    donation.cents = *value;
    return donation;
}

// A field of a form copy: its value and whether an import wrote it.
struct FieldState {
    bool empty = true;
    bool imported = false;
};

FieldState fieldState(const DataMgmt::TaxReturnHandle& federal, int form, int copy, int field) {
    FieldState state;
    if (federal.isEmpty())
        return state;
    const DataMgmt::TaxFormPtr formCopy = federal.getBody()->findCopy(form, copy);
    if (formCopy.isNull() || formCopy->isDeleted())
        return state;
    const DataMgmt::FormFieldPtr found = formCopy->findField(field);
    if (found.isNull())
        return state;
    state.empty = found->getValue().empty();
    state.imported = found->imported;
    return state;
}

// Free for the import: nothing in it, or only what an earlier import of
// donations wrote, untouched since (the organization is always written).
bool isFree(const DataMgmt::TaxReturnHandle& federal, int form, int copy, const std::vector<int>& fields,
            int organization) {
    bool empty = true;
    for (int field : fields) {
        const FieldState state = fieldState(federal, form, copy, field);
        if (!state.empty && !state.imported)
            return false;
        empty = empty && state.empty;
    }
    return empty || fieldState(federal, form, copy, organization).imported;
}

void writeField(DataMgmt::TaxReturnHandle& federal, int form, int copy, int field, const std::string& text,
                bool imported) {
    federal.setFieldValue(formId(form), Primitives::MVImmutableIdentifier(field), copy, text, false);
    const DataMgmt::TaxFormPtr formCopy = federal.getBody()->findCopy(form, copy);
    if (formCopy.isNull())
        return;
    const DataMgmt::FormFieldPtr found = formCopy->findField(field);
    if (!found.isNull())
        found->imported = imported && !text.empty();
}

} // namespace

void GleanaryFileMapper::loadDocument(const XmlDom::XmlNodePtr& document, const std::string& fileName) {
    m_loaded = false;
    m_hasData = false;
    m_cash.clear();
    m_noncash.clear();
    m_release.clear();
    m_dataVersion.clear();
    if (document.isNull() || document->getName() != "GleanaryData" || !document->hasAttribute("Release") ||
        !document->hasAttribute("DataVersion"))
        refuse("The file is not a Gleanary data file.");
    const std::string taxYear = Utils::UtilitiesMgr::getInstance().getInstallation().getTaxYearStr();
    std::vector<Donation> cash;
    std::vector<Donation> noncash;
    bool hasYear = false;
    for (const XmlDom::XmlNodePtr& year : document->getChildren()) {
        if (year->getName() != "TaxYear" || trimmedValue(year->getAttribute("Year")) != taxYear)
            continue;
        hasYear = true;
        for (const XmlDom::XmlNodePtr& donation : year->getChildren()) {
            if (donation->getName() == "CashDonation")
                cash.push_back(readDonation(*donation, "Amount"));
            else if (donation->getName() == "NoncashDonation")
                noncash.push_back(readDonation(*donation, "Value"));
        }
    }
    m_release = trimmedValue(document->getAttribute("Release"));
    m_dataVersion = trimmedValue(document->getAttribute("DataVersion"));
    m_fileName = fileName;
    m_cash = std::move(cash);
    m_noncash = std::move(noncash);
    m_hasData = hasYear;
    m_loaded = true;
}

std::vector<int> GleanaryFileMapper::freeCashRows() const {
    std::vector<int> rows;
    DataMgmt::TaxDataStoreHandle store = m_store;
    const DataMgmt::TaxReturnHandle federal =
        store.isEmpty() ? DataMgmt::TaxReturnHandle() : store.getTaxReturn(DataMgmt::kFederalReturn);
    for (int row = 1; row <= kCashRows; ++row)
        if (isFree(federal, kCashForm, 1, {organizationField(row), dateField(row), amountField(row)},
                   organizationField(row)))
            rows.push_back(row);
    return rows;
}

std::vector<int> GleanaryFileMapper::freeNoncashCopies() const {
    std::vector<int> copies;
    DataMgmt::TaxDataStoreHandle store = m_store;
    if (store.isEmpty())
        return copies;
    const DataMgmt::TaxReturnHandle federal = store.getTaxReturn(DataMgmt::kFederalReturn);
    if (federal.isEmpty())
        return copies;
    const int maxCopies = federal.getMaxCopies(formId(kNoncashForm));
    const std::vector<int> fields(std::begin(kNoncashFields), std::end(kNoncashFields));
    for (int copy = 1; copy <= maxCopies; ++copy)
        if (isFree(federal, kNoncashForm, copy, fields, kNoncashOrganization))
            copies.push_back(copy);
    return copies;
}

int GleanaryFileMapper::getBlankCashEntries() const {
    return static_cast<int>(freeCashRows().size());
}

int GleanaryFileMapper::getNoncashBalance() const {
    return static_cast<int>(freeNoncashCopies().size()) - static_cast<int>(m_noncash.size());
}

bool GleanaryFileMapper::canImportDirectly() const {
    return m_hasData && m_cash.size() <= freeCashRows().size();
}

DataMgmt::TaxDataStore& GleanaryFileMapper::getTaxDataStore() {
    return *m_store.getBody();
}

bool GleanaryFileMapper::importGleanaryData() {
    if (!m_loaded || !m_hasData || m_store.isEmpty() || (m_cash.empty() && m_noncash.empty()))
        return false;
    DataMgmt::TaxReturnHandle federal = m_store.getTaxReturn(DataMgmt::kFederalReturn);
    if (federal.isEmpty())
        return false;
    const std::vector<int> rows = freeCashRows();
    const std::vector<int> copies = freeNoncashCopies();
    if ((rows.empty() || m_cash.empty()) && (copies.empty() || m_noncash.empty()))
        return false;

    // What the last import wrote gives way to this one; as many donations
    // as there is room for are written.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = rows[i];
        const Donation* donation = i < m_cash.size() ? &m_cash[i] : nullptr;
        if (donation == nullptr && !federal.formExists(formId(kCashForm), 1))
            break;
        writeField(federal, kCashForm, 1, organizationField(row), donation ? donation->organization : "", true);
        writeField(federal, kCashForm, 1, dateField(row), donation ? donation->date : "", true);
        writeField(federal, kCashForm, 1, amountField(row),
                   donation ? DataMgmt::Formatter::fromCents(donation->cents, 0) : "", true);
    }
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const int copy = copies[i];
        const Donation* donation = i < m_noncash.size() ? &m_noncash[i] : nullptr;
        if (donation == nullptr && !federal.formExists(formId(kNoncashForm), copy))
            continue;
        writeField(federal, kNoncashForm, copy, kNoncashOrganization, donation ? donation->organization : "",
                   true);
        writeField(federal, kNoncashForm, copy, kNoncashDescription, donation ? donation->description : "",
                   true);
        writeField(federal, kNoncashForm, copy, kNoncashDate, donation ? donation->date : "", true);
        writeField(federal, kNoncashForm, copy, kNoncashValue,
                   donation ? DataMgmt::Formatter::fromCents(donation->cents, 0) : "", true);
    }
    federal.getOrCreateForm(formId(kCashForm), 1).getClientProperties()->setStringProperty(kImportFileName,
                                                                                          m_fileName);
    m_store.recalc(true, false);
    return true;
}

} // namespace ImportMgmt
