#include "datatier/persistence/ReturnAdmission.h"

#include <map>
#include <tuple>
#include <vector>

#include "datatier/base/MavletException.h"
#include "datatier/callbacks/UserInterface.h"
#include "datatier/model/Calculation.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/EntryRules.h"
#include "datatier/model/FormLines.h"
#include "datatier/model/Formatter.h"
#include "datatier/model/StoreState.h"
#include "datatier/utils/Installation.h"

namespace PersistanceMgmt::ReturnAdmission {

int wantedTaxYear(Purpose purpose) {
    const int taxYear = Utils::Installation().getTaxYear();
    return purpose == Purpose::LastYearsReturn ? taxYear - 1 : taxYear;
}

void requireTaxYear(const DataMgmt::TaxDataStore& store, Purpose purpose, const std::string& path) {
    const int wanted = wantedTaxYear(purpose);
    const int found = store.getFile().taxYear;
    if (found == wanted)
        return;
    const std::string year = std::to_string(found);
    std::string text;
    if (purpose == Purpose::LastYearsReturn) {
        text = "The return file " + path + " holds a " + year + " return, not last year's (" +
               std::to_string(wanted) + ") return.";
    } else {
        text = "The return file " + path + " holds a " + year + " return, and this program prepares " +
               std::to_string(wanted) + " returns.";
        if (found == wanted - 1)
            text += " To start your " + std::to_string(wanted) +
                    " return from it, choose Import Last Year's Tax Data... on the File menu.";
    }
    throw Exceptions::MavletException(text, "ReturnAdmission", "requireTaxYear");
}

bool admitUnchecked(const DataMgmt::TaxDataStore& store, Purpose purpose, UIBridgeMgmt::UserInterface* ui,
                    bool interactive, const std::string& path) {
    if (!store.getFile().unchecked)
        return true;
    const std::string why = "The return file " + path +
                            " carries no check value, so nothing shows whether it was changed since it was "
                            "saved.";
    if (!interactive || ui == nullptr)
        throw Exceptions::MavletException(why + " It was not opened: open it in the program, which asks "
                                                "first, and save it to give it a check value.",
                                          "ReturnAdmission", "admitUnchecked");
    unsigned char answer = 0;
    const std::string question =
        purpose == Purpose::ThisYearsReturn
            ? "Do you want to open it all the same? Saving it gives it a check value."
            : "Do you want to start this year's return from it all the same?";
    using UIBridgeMgmt::UserInterface;
    ui->displayMessage(why + "\n\n" + question, UserInterface::YesNoQuestion, UserInterface::NoButton, answer,
                       0, "");
    return answer == UserInterface::AnswerYes;
}

namespace {

// How many refused values one message lists; the rest are counted. A
// change of one entry moves a score of Form 1040's lines at most.
constexpr std::size_t kListedValues = 12;
constexpr std::size_t kListedFigures = 20;

// The field as the person finds it: the form (and copy, where a form has
// several), the line and what it holds.
std::string nameOf(const DataMgmt::TaxForm& copy, const DataMgmt::FormField& field) {
    const DataMgmt::TaxFormDesc::Definition& form = copy.getDesc()->get();
    const DataMgmt::FormFieldDesc::Definition& line = field.getDesc()->get();
    std::string menuName = form.menuName;
    if (!menuName.empty() && menuName[0] == '-')
        menuName.erase(0, 1);
    std::string name = menuName;
    if (form.maxCopies > 1)
        name += " (copy " + std::to_string(copy.getCopy()) + ")";
    name += ", ";
    if (!line.lineNumber.empty())
        name += (form.id == DataMgmt::FormLines::W2Form ? "box " : "line ") + line.lineNumber + ", ";
    return name + line.displayName;
}

// A value as a message quotes it: one line, not too long.
std::string quotedValue(const std::string& value) {
    std::string shown;
    for (char c : value.substr(0, 30))
        shown += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    return "\"" + shown + (value.size() > 30 ? "...\"" : "\"");
}

// A figure the program calculated for its line, as it writes one: digits
// with a minus sign and decimals where they belong. A sum may be larger
// than the most a person may type, and is kept as it is.
bool isCalculatedFigure(const DataMgmt::FormField& field, const std::string& value) {
    if (!field.getDesc()->isAmount() || !field.getDesc()->get().calculated || field.overridden)
        return false;
    const std::size_t first = value[0] == '-' ? 1 : 0;
    const std::size_t point = value.find('.');
    const std::size_t whole = (point == std::string::npos ? value.size() : point) - first;
    const auto digits = [&](std::size_t from, std::size_t to) {
        return value.find_first_not_of("0123456789", from) >= to;
    };
    // Eighteen digits: any figure a long amount holds.
    return whole >= 1 && whole <= 18 && digits(first, first + whole) &&
           (point == std::string::npos ||
            (point + 1 < value.size() && value.size() - point <= 5 && digits(point + 1, value.size())));
}

// Why a saved value is not one its field can hold, or "". Every value must
// be of its field's kind, as the field keeps it. The rules that tie a line
// to another (W-2 box 2 not above box 1, a dependent's date of birth and
// the child tax credit box) judge typing, not a saved return: a return may
// hold such values from an import, from last year or from typing in the
// other order, and reading it must not change it. A negative amount is
// refused only in a line the person types; a calculated line's figure is
// taken as the program wrote it. stored: the value as the field
// keeps it.
std::string refusalOfSaved(const DataMgmt::TaxForm& copy, const DataMgmt::FormField& field,
                           const std::string& value, std::string& stored) {
    if (isCalculatedFigure(field, value)) {
        stored = value;
        return "";
    }
    std::string refusal = DataMgmt::EntryRules::refusalOfKind(field, value, stored);
    if (refusal.empty() && !field.overridden && !field.imported && !field.llyLoaded && !field.listCarried)
        refusal = DataMgmt::EntryRules::negativeRefusal(copy, field, stored);
    return refusal;
}

// Whether the field holds a text a person types, which the editor cuts at
// the field's width (every other kind of value has a form of its own that
// bounds its length, and its validator refuses what is not of that form).
bool isTypedText(const DataMgmt::FormField& field) {
    const DataMgmt::FormFieldDesc::Definition& line = field.getDesc()->get();
    return line.editCode == DataMgmt::kEditCode_Text && !line.hidden && !line.noEntry &&
           (!line.calculated || field.overridden);
}

// What reading a file made of its values: those left out because their
// fields refuse them, and those cut to their fields' widths.
struct TakenValues {
    std::vector<std::string> refused, cut;
};

TakenValues takeValues(DataMgmt::TaxDataStore& store, UIBridgeMgmt::UserInterface* ui, bool interactive,
                       const std::string& path) {
    TakenValues taken;
    for (const DataMgmt::TaxReturnPtr& taxReturn : store.getReturns())
        for (const DataMgmt::TaxFormDescPtr& desc : taxReturn->getFormDescs())
            for (const DataMgmt::TaxFormPtr& copy : taxReturn->getCopies(desc->getID()))
                for (const DataMgmt::FormFieldPtr& field : copy->getFields()) {
                    const std::string value = field->getValue();
                    if (value.empty())
                        continue;
                    std::string stored;
                    const std::string refusal = refusalOfSaved(*copy, *field, value, stored);
                    const std::size_t width = field->getDesc()->get().displayLength;
                    if (refusal.empty() && isTypedText(*field) && width > 0 && stored.size() > width) {
                        taken.cut.push_back(nameOf(*copy, *field) + ": " + quotedValue(value) + " \x97 " +
                                            std::to_string(stored.size()) + " characters, cut to the " +
                                            std::to_string(width) + " the field holds.");
                        stored.resize(width);
                    }
                    if (refusal.empty()) {
                        field->setValue(stored);
                        continue;
                    }
                    const std::string line =
                        nameOf(*copy, *field) + ": " + quotedValue(value) + " \x97 " + refusal;
                    if (!interactive || ui == nullptr)
                        throw Exceptions::MavletException(
                            "The return file " + path + " holds a value its field does not take: " + line +
                                " Open the return in the program to correct it.",
                            "ReturnAdmission", "admitValues");
                    field->setValue("");
                    taken.refused.push_back(line);
                }
    if (!taken.refused.empty() || !taken.cut.empty()) {
        store.getState()->dataChanged = true;
        store.getState()->calcNeeded = true;
    }
    return taken;
}

// The lines of a message, as many as it lists, the rest counted.
std::string listed(const std::vector<std::string>& lines, std::size_t most = kListedValues) {
    std::string text;
    for (std::size_t i = 0; i < lines.size() && i < most; ++i)
        text += "\n" + lines[i];
    if (lines.size() > most)
        text += "\n... and " + std::to_string(lines.size() - most) + " more.";
    return text;
}

std::string valuesText(const TakenValues& taken, const std::string& path) {
    std::string text;
    if (!taken.refused.empty())
        text = "Some values in the return file " + path +
               " are not values their fields take, and were left out:\n" + listed(taken.refused) +
               "\n\nThose entries are now empty: type them again, and save the return.";
    if (!taken.cut.empty())
        text += std::string(text.empty() ? "" : "\n\n") + "Some entries in the return file " + path +
                " are longer than their fields hold, and were cut to fit:\n" + listed(taken.cut) +
                "\n\nCheck those entries, and save the return.";
    return text;
}

// Where a calculated line stands: return type, form, copy and field.
using LinePlace = std::tuple<int, int, int, int>;

template <typename Visit> void forEachCalculatedLine(const DataMgmt::TaxDataStore& store, Visit visit) {
    for (const DataMgmt::TaxReturnPtr& taxReturn : store.getReturns())
        for (const DataMgmt::TaxFormDescPtr& desc : taxReturn->getFormDescs())
            for (const DataMgmt::TaxFormPtr& copy : taxReturn->getCopies(desc->getID()))
                for (const DataMgmt::FormFieldPtr& field : copy->getFields())
                    if (field->getDesc()->get().calculated)
                        visit(LinePlace(taxReturn->getDesc()->id, desc->getID(), copy->getCopy(),
                                        field->getDesc()->getID()),
                              *copy, *field);
}

// An amount of a line as its form shows it.
std::string shownValue(const DataMgmt::FormField& field, const std::string& value) {
    return value.empty() ? "empty" : field.getDesc()->getFormatter()->toDisplayText(value);
}

// A date of birth that makes its person 65 or older ticks that person's
// box, as typing the date does; a box the person ticked stays as it is.
void followDatesOfBirth(DataMgmt::TaxDataStore& store) {
    using namespace DataMgmt::FormLines;
    const DataMgmt::TaxReturnPtr federal = store.findReturn(DataMgmt::kFederalReturn);
    const DataMgmt::TaxFormPtr info =
        federal.isNull() ? DataMgmt::TaxFormPtr() : federal->findCopy(TaxpayerForm, 1);
    if (info.isNull())
        return;
    for (int dateId : {Taxpayer::BirthDate, Taxpayer::SpouseBirthDate}) {
        const DataMgmt::FormFieldPtr date = info->findField(dateId);
        if (date.isNull())
            continue;
        for (const auto& following : DataMgmt::EntryRules::followingEntries(*info, *date, date->getValue())) {
            const DataMgmt::FormFieldPtr box = info->findField(following.fieldId);
            if (!box.isNull() && box->getValue().empty() && !following.value.empty())
                box->setValue(following.value);
        }
    }
}

// Figures the store as the program figures it and answers the amounts that
// came out otherwise than they were read, as a message lists them (texts the
// program carries, such as the names at the head of a schedule, follow
// without a word). Whatever changed marks the store as changed.
std::vector<std::string> refigure(DataMgmt::TaxDataStore& store) {
    std::map<LinePlace, std::string> before;
    forEachCalculatedLine(store, [&](const LinePlace& place, const DataMgmt::TaxForm&,
                                     const DataMgmt::FormField& field) { before[place] = field.getValue(); });
    followDatesOfBirth(store);
    DataMgmt::Calculation::calculate(store);
    store.getState()->calcNeeded = false;
    std::vector<std::string> changed;
    forEachCalculatedLine(
        store, [&](const LinePlace& place, const DataMgmt::TaxForm& copy, const DataMgmt::FormField& field) {
            const auto read = before.find(place);
            const std::string old = read == before.end() ? "" : read->second;
            if (old != field.getValue() && field.getDesc()->isAmount())
                changed.push_back(nameOf(copy, field) + ": " + shownValue(field, old) + ", now " +
                                  shownValue(field, field.getValue()));
        });
    return changed;
}

std::string figuresText(const std::vector<std::string>& changed, const std::string& path) {
    if (changed.empty())
        return "";
    return "The return file " + path +
           " was figured again as it was opened, and these lines came out otherwise than the file holds "
           "them:\n" +
           listed(changed, kListedFigures) +
           "\n\nThe return now holds the figures its entries give; the file keeps the old ones until the "
           "return is saved.";
}

// The person learns what opening the file changed: through the user
// interface when there is someone to ask; otherwise the text stays with the
// store for whoever opened it (printing from the command line tells it on
// the standard error).
void tell(DataMgmt::TaxDataStore& store, UIBridgeMgmt::UserInterface* ui, bool interactive,
          const std::string& text) {
    if (text.empty())
        return;
    if (interactive && ui != nullptr) {
        unsigned char answer = 0;
        ui->displayMessage(text, UIBridgeMgmt::UserInterface::InformationMessage, 1, answer, 0, "");
        return;
    }
    std::string& notice = store.getFile().openingNotice;
    notice += (notice.empty() ? "" : "\n\n") + text;
}

} // namespace

void admitValues(DataMgmt::TaxDataStore& store, UIBridgeMgmt::UserInterface* ui, bool interactive,
                 const std::string& path) {
    tell(store, ui, interactive, valuesText(takeValues(store, ui, interactive, path), path));
}

void admitReturn(DataMgmt::TaxDataStore& store, UIBridgeMgmt::UserInterface* ui, bool interactive,
                 const std::string& path) {
    const std::string values = valuesText(takeValues(store, ui, interactive, path), path);
    const std::string figures = figuresText(refigure(store), path);
    tell(store, ui, interactive, values + (values.empty() || figures.empty() ? "" : "\n\n") + figures);
}

} // namespace PersistanceMgmt::ReturnAdmission
