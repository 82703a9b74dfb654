#include "datatier/printing/FormPrinting.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/Descriptors.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/FormLines.h"
#include "datatier/model/FormValues.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/printing/FilingFormArtist.h"

namespace DataPrintMgmt {

namespace {

using namespace DataMgmt::FormLines;

// The forms of the installation that are filed, and so have a filing
// layout: Form 1040, the W-2, Schedules A, B, C and SE, Form 8812 and
// California Form 540.
bool hasFilingLayout(int formId) {
    static const std::set<int> filed{Form1040, ScheduleA, ScheduleC, ScheduleSE,
                                     Form8812, ScheduleB, W2Form,    StateForm};
    return filed.count(formId) != 0;
}

// Above it, taxable interest or ordinary dividends take Schedule B.
constexpr long ScheduleBThreshold = 1500;
// Net earnings from self-employment below it owe no tax and take no Schedule SE.
constexpr long SelfEmploymentThreshold = 400;
// Schedule B, Part III: lines 7a and 8 answered Yes.
constexpr int ForeignAccountYes = 1471, ForeignTrustYes = 1481;

long amountOf(const DataMgmt::TaxFormHandle& copy, int field) {
    return copy.getTaxReturnHandle().getFieldValue(copy.getID(), copy.getCopy(), field);
}

bool checked(const DataMgmt::TaxFormHandle& copy, int field) {
    return copy.getTaxReturnHandle().getFieldBool(copy.getID(), copy.getCopy(), field);
}

// Whether Form 1040, line 40 takes Schedule A's total: the spouse of a
// separate return itemizes, the person chose to itemize (Schedule A, line
// 29), or the itemized deductions are more than the standard deduction.
bool itemizes(const DataMgmt::TaxFormHandle& scheduleA) {
    const DataMgmt::TaxReturnHandle taxReturn = scheduleA.getTaxReturnHandle();
    const Primitives::MVImmutableFormIdentifier form1040(Form1040, false);
    if (!taxReturn.formExists(form1040, 1))
        return false;
    return taxReturn.getFieldBool(form1040, 1, F1040::SpouseItemizes) ||
           checked(scheduleA, SchA::ElectToItemize) ||
           taxReturn.getFieldValue(form1040, 1, F1040::Itemized) >
               taxReturn.getFieldValue(form1040, 1, F1040::StandardDeduction);
}

// Whether the 2006 instructions ask for the copy, as it holds these figures.
bool askedFor(const DataMgmt::TaxFormHandle& copy) {
    switch (copy.getID().getImmutableID()) {
    case ScheduleA:
        return itemizes(copy);
    case ScheduleB: {
        // From the payers' amounts themselves (lines 1, 3 and 5). Part III's
        // questions answered Yes ask for the schedule too; the nominee,
        // seller-financed mortgage and bond cases have no entries here.
        long interest = amountOf(copy, SchB::FirstInterestAmount);
        for (int payer = 2; payer <= SchB::InterestPayers; ++payer)
            interest += amountOf(copy, SchB::InterestAmount + payer);
        long dividends = amountOf(copy, SchB::FirstDividendAmount);
        for (int payer = 2; payer <= SchB::DividendPayers; ++payer)
            dividends += amountOf(copy, SchB::DividendAmount + payer);
        const long excludable = amountOf(copy, SchB::ExcludableInterest);
        return interest - excludable > ScheduleBThreshold || dividends > ScheduleBThreshold ||
               excludable > 0 || checked(copy, ForeignAccountYes) || checked(copy, ForeignTrustYes);
    }
    case ScheduleSE:
        return amountOf(copy, SchSE::NetEarnings) >= SelfEmploymentThreshold;
    case Form8812:
        return amountOf(copy, F8812::Line13) > 0;
    case StateForm:
        // The program figures some of its lines only.
        return false;
    default:
        return true;
    }
}

// Whether the copy is the other taxpayer's: a separate return keeps the
// spouse's forms, but neither files them nor prints them with it.
bool isOtherTaxpayers(const DataMgmt::TaxFormHandle& copy) {
    const DataMgmt::TaxReturn& taxReturn = copy.getTaxReturnHandle().body("isFiled");
    return DataMgmt::Calculation::isOtherTaxpayersForm(
        taxReturn, taxReturn.findCopy(copy.getID().getImmutableID(), copy.getCopy()));
}

// A form whose filing layout the program never files.
bool neverFiled(int formId) {
    return formId == StateForm;
}

// The IRS's forms fill a letter page but for the W-2, which is a third of
// one (page units).
constexpr int FormW2 = 52;
constexpr RECT FullPageArea{50, 40, 800, 1000};
constexpr RECT W2Area{50, 40, 800, 407};

std::set<int>& draftForms() {
    static std::set<int> drafts;
    return drafts;
}

constexpr char TaxYear[] = "2006";

// The plain list the data tier prints without an artist: one line a
// field, the value in a column at the right.
constexpr int ListTop = 150;
constexpr int ListBottom = 1000;
constexpr int ListValueLeft = 560;
constexpr int ListValueRight = 780;
constexpr int ListLineStep = 30;

// The values' type: a little smaller than the box is high, within 6 and
// 10 points.
constexpr int MinPoints = 6;
constexpr int MaxPoints = 10;
constexpr int CheckBoxAttribute = 0x4;
constexpr int AlignRight = 0x1;
constexpr int AlignCentre = 0x2;

// Whether a field is printed for filing: shown on the form's pages, and not
// one of the program's own boxes, which stand on the screen only.
bool printedForFiling(const DataMgmt::FormFieldDesc& field) {
    return !field.get().hidden && !field.get().screenOnly && field.get().displayLength > 0;
}

// The fields printed on the form, in tab order.
std::vector<const DataMgmt::FormFieldDesc*> printedFields(const DataMgmt::TaxFormDesc& desc) {
    std::vector<const DataMgmt::FormFieldDesc*> fields;
    for (const DataMgmt::FormFieldDescPtr& field : desc.getFieldDescs())
        if (printedForFiling(*field))
            fields.push_back(field.get());
    return fields;
}

int pageCountOf(const DataMgmt::TaxFormHandle& form) {
    return std::max<int>(1, form.getDescriptorHandle().getPageCount());
}

struct PlacedField {
    const DataMgmt::FormFieldDesc* field;
    RECT box;
};
using PlannedPage = std::vector<PlacedField>;

// The plain list: the printed fields shared out in order over the form's
// pages, as many on each page as the last needs at most.
std::vector<PlannedPage> listPages(const DataMgmt::TaxFormHandle& form) {
    const auto& desc = *form.getDescriptorHandle().getBody();
    const std::vector<const DataMgmt::FormFieldDesc*> fields = printedFields(desc);
    const std::size_t pages = static_cast<std::size_t>(pageCountOf(form));
    const std::size_t perPage = std::max<std::size_t>(1, (fields.size() + pages - 1) / pages);
    std::vector<PlannedPage> result(pages);
    for (std::size_t i = 0; i < fields.size(); ++i)
        result[std::min(i / perPage, pages - 1)].push_back({fields[i], RECT{}});
    for (PlannedPage& page : result) {
        const int step = page.empty() ? ListLineStep
                                      : std::min<int>(ListLineStep,
                                                      (ListBottom - ListTop) / static_cast<int>(page.size()));
        int y = ListTop;
        for (PlacedField& placed : page) {
            placed.box = RECT{ListValueLeft, y, ListValueRight, y + step};
            y += step;
        }
    }
    return result;
}

// The pages as the artist lays the form out, or the plain list without one.
std::vector<PlannedPage> plannedPages(const DataMgmt::TaxFormHandle& form) {
    FilingFormArtist* artist = getFilingFormArtist();
    if (artist == nullptr)
        return listPages(form);
    const auto& desc = *form.getDescriptorHandle().getBody();
    std::vector<PlannedPage> result;
    for (const FilingPage& page : artist->layOut(form)) {
        PlannedPage planned;
        for (const FilingFieldBox& box : page.fields)
            if (const DataMgmt::FormFieldDescPtr* field = desc.findFieldDesc(box.fieldId);
                field != nullptr && !(*field)->get().screenOnly)
                planned.push_back({field->get(), box.box});
        result.push_back(std::move(planned));
    }
    if (result.empty())
        result.emplace_back();
    return result;
}

bool pageHoldsValue(const DataMgmt::TaxFormHandle& form, const PlannedPage& page) {
    for (const PlacedField& placed : page)
        if (!form.getFormField(placed.field->getID()).getData(false)->empty())
            return true;
    return false;
}

// Where and how the value goes in its box: amounts to the right, texts to
// the left, a check box's mark in the middle, in type that fits the box.
void placeValue(const PlacedField& placed, FieldPrintingDesc::Definition& value) {
    const RECT& box = placed.box;
    const int height = std::max<int>(1, box.bottom - box.top);
    const int points = std::clamp(height * 55 / 100, MinPoints, MaxPoints);
    const int textHeight = points * 100 / 72;
    value.y = static_cast<std::int16_t>(box.top + std::max(0, (height - textHeight) / 2));
    value.attributes = points << 8;
    if (placed.field->isBoolean()) {
        value.attributes |= CheckBoxAttribute | AlignCentre;
        value.x = static_cast<std::int16_t>((box.left + box.right) / 2);
    } else if (placed.field->isText()) {
        value.x = static_cast<std::int16_t>(box.left + 3);
    } else {
        value.attributes |= AlignRight;
        value.x = static_cast<std::int16_t>(box.right - 3);
    }
}

bool belongsToPrintList(const DataMgmt::TaxFormHandle& copy, int contents) {
    switch (contents) {
    case kFormsToFile:
        return isFiled(copy);
    case kFormsForRecords:
        return isFiled(copy) || isHeldForRecords(copy);
    default:
        return isSupporting(copy);
    }
}

} // namespace

DataMgmt::TaxFormDescHandleIter getFormsToPrint(const DataMgmt::TaxReturnHandle& taxReturn, bool,
                                                int contents) {
    std::vector<DataMgmt::TaxFormDescHandle> forms;
    std::set<int> seen;
    for (DataMgmt::TaxFormHandleIter copies = taxReturn.getTaxForms(); !copies.atEOL(); copies.next()) {
        const DataMgmt::TaxFormHandle& copy = copies.getTaxFormHandle();
        const int id = copy.getID().getImmutableID();
        if (seen.count(id) != 0 || !belongsToPrintList(copy, contents))
            continue;
        seen.insert(id);
        forms.push_back(copy.getDescriptorHandle());
    }
    return DataMgmt::TaxFormDescHandleIter(std::move(forms));
}

bool holdsEntries(const DataMgmt::TaxFormHandle& copy) {
    // Form 1040's own entries come over from the taxpayer information.
    if (copy.getID().getImmutableID() == Form1040)
        return copy.isDataEntered();
    for (const DataMgmt::FormFieldPtr& field : copy.body("holdsEntries").getFields()) {
        const auto& definition = field->getDesc()->get();
        if (!field->getValue().empty() && !definition.directCarry && !definition.hidden &&
            !definition.screenOnly)
            return true;
    }
    return false;
}

bool holdsOwnEntries(const DataMgmt::TaxFormHandle& copy) {
    for (const DataMgmt::FormFieldPtr& field : copy.body("holdsOwnEntries").getFields()) {
        const auto& definition = field->getDesc()->get();
        const bool figured = (definition.calculated || definition.directCarry) && !field->overridden;
        if (!field->getValue().empty() && !figured && !definition.hidden && !definition.screenOnly)
            return true;
    }
    return false;
}

bool isFiled(const DataMgmt::TaxFormHandle& copy) {
    return hasFilingLayout(copy.getID().getImmutableID()) && holdsEntries(copy) && askedFor(copy) &&
           !isOtherTaxpayers(copy);
}

bool isSupporting(const DataMgmt::TaxFormHandle& copy) {
    const int id = copy.getID().getImmutableID();
    return (!hasFilingLayout(id) || neverFiled(id)) && holdsEntries(copy) && !isOtherTaxpayers(copy);
}

bool isHeldForRecords(const DataMgmt::TaxFormHandle& copy) {
    const int id = copy.getID().getImmutableID();
    return hasFilingLayout(id) && !neverFiled(id) && holdsOwnEntries(copy) && !askedFor(copy) &&
           !isOtherTaxpayers(copy);
}

bool isPrintedWithReturn(const DataMgmt::TaxFormHandle& copy) {
    return isFiled(copy) || isSupporting(copy);
}

bool isNotForFiling(const DataMgmt::TaxFormHandle& copy) {
    return hasFilingLayout(copy.getID().getImmutableID()) && holdsEntries(copy) &&
           (!askedFor(copy) || isOtherTaxpayers(copy));
}

bool formAccepted(const DataMgmt::TaxReturnHandle&, const Primitives::MVImmutableFormIdentifier& formId,
                  int) {
    return draftForms().count(formId.getImmutableID()) == 0;
}

void markFormDraft(int formId, bool draft) {
    if (draft)
        draftForms().insert(formId);
    else
        draftForms().erase(formId);
}

RECT filingArea(int formId) {
    return formId == FormW2 ? W2Area : FullPageArea;
}

bool isFilingSupported(const DataMgmt::TaxFormHandle& form) {
    return hasFilingLayout(form.getID().getImmutableID());
}

FormPagePrintingDescIter getPagePrintingDescriptors(const DataMgmt::TaxFormHandle& form) {
    std::vector<FormPagePrintingDescPtr> pages;
    if (!isFilingSupported(form))
        return FormPagePrintingDescIter(std::move(pages));

    const auto& desc = *form.getDescriptorHandle().getBody();
    IOMgmt::FileNamePtr file =
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getFormLayoutFile(
            desc.get().layoutFile);
    int number = 0;
    for (const PlannedPage& page : plannedPages(form)) {
        ++number;
        std::vector<FieldPrintingDescPtr> fields;
        for (const PlacedField& placed : page) {
            FieldPrintingDesc::Definition value;
            placeValue(placed, value);
            value.id2 = static_cast<std::int16_t>(form.getID().getImmutableID());
            value.id3 = static_cast<std::int16_t>(placed.field->getID());
            value.valueString = *form.getFormField(placed.field->getID()).getData(false);
            value.displayLength = placed.field->get().displayLength;
            value.fieldId = placed.field->getID();
            fields.emplace_back(new FieldPrintingDesc(std::move(value)));
        }
        pages.emplace_back(new FormPagePrintingDesc(file, "p" + std::to_string(number), std::move(fields)));
    }
    return FormPagePrintingDescIter(std::move(pages));
}

bool pageShouldPrint(const DataMgmt::TaxFormHandle& form, int page) {
    if (page == 1)
        return true;
    const std::vector<PlannedPage> pages = plannedPages(form);
    if (page < 1 || page > static_cast<int>(pages.size()))
        return false;
    return pageHoldsValue(form, pages[static_cast<std::size_t>(page - 1)]);
}

int countFilingPages(const DataMgmt::TaxFormHandle& form, bool allPages) {
    if (!isFilingSupported(form))
        return 0;
    const std::vector<PlannedPage> pages = plannedPages(form);
    if (allPages)
        return static_cast<int>(pages.size());
    if (!form.isDataEntered())
        return 0;
    int count = 0;
    for (std::size_t page = 0; page < pages.size(); ++page)
        if (page == 0 || pageHoldsValue(form, pages[page]))
            ++count;
    return count;
}

std::string getFormCaption(const DataMgmt::TaxFormHandle& form) {
    const DataMgmt::TaxFormDescHandle desc = form.getDescriptorHandle();
    std::string name = desc.getMenuName();
    if (!name.empty() && name[0] == '-')
        name.erase(0, 1); // a worksheet's mark
    return name + " \x97 " + desc.getTitle() + " \x97 " + TaxYear;
}

std::string get2DBarcodeText(const DataMgmt::TaxReturnHandle&,
                             const Primitives::MVImmutableFormIdentifier& formId, int copy,
                             const std::string& text) {
    return std::to_string(formId.getImmutableID()) + "." + std::to_string(copy) + ":" + text;
}

} // namespace DataPrintMgmt
