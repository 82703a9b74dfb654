#include "import/importers/ImportQuestions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "datatier/base/MavletException.h"
#include "datatier/callbacks/UserInterface.h"
#include "datatier/import/ImportRecord.h"
#include "datatier/import/ImportSources.h"
#include "datatier/import/PayerRows.h"
#include "datatier/model/FormLines.h"
#include "datatier/model/Formatter.h"
#include "import/importers/BroughtBackForms.h"
#include "import/writer/ImportedAmounts.h"

namespace ImportMgmt {

namespace {

using namespace DataMgmt::FormLines;
constexpr int kEmployerName = 62;

std::string textOf(const DataMgmt::TaxDataStore& store, int id) {
    return store.getStringPool().findString(id);
}

std::string fieldValue(const DataMgmt::TaxFormPtr& copy, int fieldId) {
    const DataMgmt::FormFieldPtr field = copy.isNull() ? DataMgmt::FormFieldPtr() : copy->findField(fieldId);
    return field.isNull() ? std::string() : field->getValue();
}

// An amount as a person reads it: thousands apart, its cents where it has
// them ("52,000", "1,250.40", "-75").
std::string shown(std::string amount) {
    if (amount.empty())
        return "nothing";
    const bool negative = amount[0] == '-';
    if (negative)
        amount.erase(0, 1);
    std::size_t digits = std::min(amount.find('.'), amount.size());
    while (digits > 3) {
        digits -= 3;
        amount.insert(digits, ",");
    }
    return (negative ? "-" : "") + amount;
}

std::string shownCents(long long cents) {
    return shown(DataMgmt::Formatter::fromCents(cents, 2));
}

// Two amount texts of one field say the same amount.
bool sameAmount(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty())
        return a.empty() && b.empty();
    return std::llround(std::strtod(a.c_str(), nullptr) * 100) ==
           std::llround(std::strtod(b.c_str(), nullptr) * 100);
}

// "W-2 of Harbor Freight Lines (copy 2)", "Schedule A".
std::string copyName(const DataMgmt::TaxDataStore& store, const DataMgmt::TaxFormPtr& copy, int formId,
                     int copyNumber) {
    ImportRecord::DeletedCopy named;
    named.formId = formId;
    named.copy = copyNumber;
    const std::string employer = formId == W2Form ? fieldValue(copy, kEmployerName) : std::string();
    if (!employer.empty())
        named.texts.emplace_back(kEmployerName, employer);
    return ImportRecord::describe(store, named);
}

// "Schedule A line 15b, Gifts by cash or check".
std::string lineName(const DataMgmt::TaxDataStore& store, const DataMgmt::TaxFormPtr& copy, int formId,
                     int copyNumber, int fieldId) {
    std::string name = copyName(store, copy, formId, copyNumber);
    const DataMgmt::FormFieldPtr field = copy->findField(fieldId);
    if (field.isNull())
        return name;
    const std::string& line = field->getDesc()->get().lineNumber;
    if (!line.empty() && line[0] != '-')
        name += " line " + line;
    const std::string& label = field->getDesc()->get().displayName;
    return label.empty() ? name : name + ", " + label;
}

// The fields the items write amounts into, each once: (form, copy, field).
std::set<std::tuple<int, int, int>> amountFieldsOf(const DataMgmt::TaxReturn& taxReturn,
                                                   const std::vector<ImportItem>& items) {
    std::set<std::tuple<int, int, int>> fields;
    for (const ImportItem& item : items) {
        const DataMgmt::EntryItem& entry = item.entry;
        if (!entry.getFormId().isValid() || !entry.getFieldId().isValid())
            continue;
        const int form = entry.getFormId().getImmutableID();
        const int field = entry.getFieldId().getImmutableID();
        try {
            const DataMgmt::FormFieldDescPtr* desc = taxReturn.getFormDesc(form)->findFieldDesc(field);
            if (desc == nullptr || (*desc)->isText() || (*desc)->isBoolean())
                continue;
        } catch (const Exceptions::MavletException&) {
            continue;
        }
        fields.emplace(form, entry.getCopyNumber(), field);
    }
    return fields;
}

} // namespace

std::vector<std::string> amountsChangedSince(const DataMgmt::TaxDataStore& store, const std::string& source,
                                             const std::vector<ImportItem>& items) {
    std::vector<std::string> changed;
    const DataMgmt::TaxReturnPtr taxReturn = store.findReturn(DataMgmt::kFederalReturn);
    if (taxReturn.isNull() || source.empty())
        return changed;
    for (const auto& [formId, copyNumber, fieldId] : amountFieldsOf(*taxReturn, items)) {
        const DataMgmt::TaxFormPtr copy = taxReturn->findCopy(formId, copyNumber);
        const DataMgmt::FormFieldPtr field =
            copy.isNull() ? DataMgmt::FormFieldPtr() : copy->findField(fieldId);
        if (field.isNull())
            continue;
        const std::string line = lineName(store, copy, formId, copyNumber, fieldId);
        if (isSingleLine(*taxReturn, formId, fieldId)) {
            // Each item the source made in the line's list, as it stands now.
            const std::vector<ImportedAmounts::Item> made = ImportedAmounts::itemsOf(*copy, fieldId);
            const std::vector<int> owners = ImportedAmounts::ownersOf(field->items, made);
            for (std::size_t index = 0; index < made.size(); ++index) {
                if (!ImportSources::isSameSource(made[index].source, source))
                    continue;
                const auto at = std::find(owners.begin(), owners.end(), static_cast<int>(index));
                const std::string what =
                    line + ": " + made[index].title + " " + shownCents(made[index].cents);
                if (at == owners.end() || !field->itemized)
                    changed.push_back(what + ", which you removed");
                else if (field->items[static_cast<std::size_t>(at - owners.begin())].getValue() !=
                         made[index].cents)
                    changed.push_back(
                        what + ", which you changed to " +
                        shownCents(field->items[static_cast<std::size_t>(at - owners.begin())].getValue()));
            }
            continue;
        }
        const std::optional<ImportedAmounts::Written> written = ImportedAmounts::writtenTo(*copy, fieldId);
        if (!written || !ImportSources::isSameSource(written->source, source) ||
            sameAmount(written->value, field->getValue()))
            continue;
        changed.push_back(line + ": " + shown(written->value) + ", which you changed to " +
                          shown(field->getValue()));
    }
    return changed;
}

std::vector<std::string> formsAlreadyHeld(const DataMgmt::TaxDataStore& store, const std::string& source,
                                          const std::vector<ImportItem>& items) {
    std::vector<std::string> held;
    const DataMgmt::TaxReturnPtr taxReturn = store.findReturn(DataMgmt::kFederalReturn);
    if (taxReturn.isNull())
        return held;
    // What the items write into each W-2: its employer, wages and withholding.
    struct BroughtW2 {
        std::string employer, wages, withheld;
    };
    std::map<int, BroughtW2> brought;
    for (const ImportItem& item : items) {
        const DataMgmt::EntryItem& entry = item.entry;
        if (entry.getFormId().getImmutableID() != W2Form || !entry.getFieldId().isValid())
            continue;
        BroughtW2& w2 = brought[entry.getCopyNumber()];
        const std::string text = textOf(store, entry.getEntryStringId());
        switch (entry.getFieldId().getImmutableID()) {
        case kEmployerName:
            w2.employer = text;
            break;
        case W2::Wages:
            w2.wages = text;
            break;
        case W2::FederalWithheld:
            w2.withheld = text;
            break;
        default:
            break;
        }
    }
    const std::vector<DataMgmt::TaxFormPtr>& copies = taxReturn->getCopies(W2Form);
    for (const auto& [target, w2] : brought) {
        if (w2.employer.empty() || w2.wages.empty())
            continue;
        // The source's own W-2, imported before: no second one.
        const DataMgmt::TaxFormPtr own = taxReturn->findCopy(W2Form, target);
        if (!own.isNull() && own->getClientProperties()->propertyExists(ImportRecord::kW2RecordKey)) {
            const std::string key = own->getClientProperties()->getStringProperty(ImportRecord::kW2RecordKey);
            if (ImportSources::isSameSource(key.substr(0, key.rfind('#')), source))
                continue;
        }
        for (std::size_t index = 0; index < copies.size(); ++index) {
            const DataMgmt::TaxFormPtr& copy = copies[index];
            const int number = static_cast<int>(index) + 1;
            if (number == target ||
                comparableName(fieldValue(copy, kEmployerName), 0) != comparableName(w2.employer, 0) ||
                !sameAmount(fieldValue(copy, W2::Wages), w2.wages) ||
                !sameAmount(fieldValue(copy, W2::FederalWithheld), w2.withheld))
                continue;
            std::string text = copyName(store, copy, W2Form, number) + ": wages " +
                               shown(fieldValue(copy, W2::Wages)) + ", federal income tax withheld " +
                               shown(fieldValue(copy, W2::FederalWithheld));
            // Where the W-2 the return holds came from.
            const DataMgmt::SessionPropertiesPtr& properties = copy->getClientProperties();
            std::string from = ImportRecord::ownerOf(store, copy, W2::Wages);
            if (properties->propertyExists(ImportRecord::kW2RecordKey)) {
                const std::string key = properties->getStringProperty(ImportRecord::kW2RecordKey);
                from = key.substr(0, key.rfind('#'));
            }
            const DataMgmt::FormFieldPtr wages = copy->findField(W2::Wages);
            if (!from.empty())
                text += ", imported from " + from;
            else if (!wages.isNull() && !wages->imported && !wages->llyLoaded)
                text += ", which you entered";
            held.push_back(text);
            break;
        }
    }
    return held;
}

bool mayImport(UIBridgeMgmt::UserInterface* ui, const DataMgmt::TaxDataStore& store,
               const std::string& source, const std::vector<ImportItem>& items) {
    const std::vector<ImportRecord::DeletedCopy> back = formsBroughtBack(store, source, items);
    const std::vector<std::string> changed = amountsChangedSince(store, source, items);
    const std::vector<std::string> held = formsAlreadyHeld(store, source, items);
    if (back.empty() && changed.empty() && held.empty())
        return true;
    if (ui == nullptr)
        return false;
    const auto listed = [](const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines)
            text += "    " + line + "\n";
        return text;
    };
    std::string text;
    std::string with = "it";
    if (!back.empty()) {
        std::vector<std::string> named;
        for (const ImportRecord::DeletedCopy& deleted : back)
            named.push_back(ImportRecord::describe(store, deleted));
        text += "Importing " + source + " again brings back what you deleted since its last import:\n\n" +
                listed(named) + "\n";
        with = back.size() == 1 ? "it" : "them";
    }
    if (!changed.empty())
        text += (text.empty() ? "Importing " + source + " again" : std::string("It also")) +
                " replaces what you changed since its last import:\n\n" + listed(changed) + "\n";
    if (!held.empty())
        text += (text.empty() ? source : std::string("The file")) + " holds " +
                (held.size() == 1 ? "a W-2 your return already has" : "W-2s your return already has") +
                ", with the same employer and amounts:\n\n" + listed(held) + "\nImporting the file adds " +
                (held.size() == 1 ? "it" : "them") + " again, and the wages count twice.\n";
    if (!changed.empty())
        text +=
            "\nDo you want to import the file? Yes imports the file and puts back what it holds; No leaves "
            "your return as it is.";
    else if (!held.empty())
        text += "\nDo you want to import the file? Yes imports the file; No leaves your return as it is.";
    else
        text += "\nDo you want to import the file with " + with +
                "? Yes imports the file; No leaves your return as it is.";
    unsigned char answer = 0;
    ui->displayMessage(text, UIBridgeMgmt::UserInterface::YesNoQuestion,
                       UIBridgeMgmt::UserInterface::NoButton, answer, 0, "kDlg_NoHelp");
    return answer == UIBridgeMgmt::UserInterface::AnswerYes;
}

} // namespace ImportMgmt
