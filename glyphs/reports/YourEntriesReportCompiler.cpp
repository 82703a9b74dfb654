#include "glyphs/reports/YourEntriesReportCompiler.h"

#include <algorithm>
#include <memory>

#include "datatier/model/FormFieldHandle.h"
#include "datatier/properties/DisplayValuePairs.h"
#include "datatier/utils/UtilitiesMgr.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/reports/EntryGroup.h"
#include "glyphs/reports/ReportStyle.h"
#include "identifiers/FieldIdTables.h"
#include "identifiers/FormIds.h"
#include "toolkit/graphics/FontPool.h"

namespace GlyphReportMgmt {

using DataMgmt::EntryItem;
using DataMgmt::EntryItemPtr;
using DataMgmt::EntryListIter;
using DataMgmt::TaxDataStoreHandle;
using GlyphMgmt::ReportGlyph;

namespace {

constexpr int LiveFieldLength = 10;
// The characters a list's drop-down marker covers at the box's right.
constexpr std::size_t DropDownMarkerChars = 3;

const char* const PindrelNotice[] = {
    "We're sorry, but your return is no longer eligible for Pindrel. You'll need to choose another "
    "electronic filing option. To choose another electronic filing option:",
    "        1. Click the Take Me To... button in the lower right corner of the program.",
    "        2. Scroll up to Federal Return Filing Options.",
    "        3. Click on Federal Return Filing Options and then click Go.",
    "        4. Follow the instructions on the screen.",
    "You can print these instructions for your reference by clicking the Print button.",
};

const char* const RindleNotice[] = {
    "We're sorry, but your return is no longer eligible for Rindle IRA. You'll need to remove the Rindle "
    "IRA option from your return. To remove the Rindle IRA option:",
    "        1. Click the Take Me To... button in the lower right corner of the program.",
    "        2. Scroll up to the Adjustments section.",
    "        3. Click the IRA Contributions topic and then click Go.",
    "        4. Follow the instructions on the screen.",
    "You can print these instructions for your reference by clicking the Print button.",
};

// The notice fields of the filing options stand for a notice, not a value.
bool isNoticeField(const Primitives::MVImmutableIdentifier& field) {
    return field == TaxpayerInfoFieldIds.Field969 || field == TaxpayerInfoFieldIds.Field701;
}

bool isValueCode(int formatCode) {
    return formatCode == DataMgmt::kEntryItemValue || formatCode == DataMgmt::kEntryItemAccumulated;
}

} // namespace

YourEntriesReportCompiler::YourEntriesReportCompiler(const DataMgmt::TaxReturnHandle* taxReturn)
    : ReportGlyphCompiler(*taxReturn), m_goToFormButton("gotofbtn", false) {}

YourEntriesReportCompiler::~YourEntriesReportCompiler() = default;

std::uint16_t YourEntriesReportCompiler::getFieldDisplayLength(const DataMgmt::FormFieldHandle& field,
                                                               std::uint8_t width) {
    const std::uint16_t own = ScreenGlyphCompiler::getFieldDisplayLength(field, width);
    if (!field.isRestrictedList() && !field.isUnrestrictedList())
        return own;
    // A list shows its choice's text, not the code it stores, when its box
    // has room for it: the report has that room, the form may not.
    Properties::DisplayValuePairs pairs;
    getTaxReturn().getFieldDisplayValuePairs(field, pairs);
    std::size_t longest = 0;
    for (const auto& [display, value] : pairs)
        longest = std::max(longest, display.size());
    return static_cast<std::uint16_t>(std::max<std::size_t>(own, longest + DropDownMarkerChars));
}

ReportGlyph* YourEntriesReportCompiler::beginEntriesReport(const ReportMgmt::YourEntriesReportPtr& report) {
    ReportGlyph* page = beginReport(nullptr);
    setTaxReturn(report->getTaxReturnHandle());
    return page;
}

ReportGlyph* YourEntriesReportCompiler::buildEntriesReport(ReportMgmt::YourEntriesReportPtr& report,
                                                           TaxDataStoreHandle store) {
    std::unique_ptr<ReportGlyph> page(beginEntriesReport(report));
    const std::string name = getTaxReturn().getDisplayName();
    addTextParagraph(BoldFont, "All entries that you have made in your ");
    addText(BoldFont, name);
    addText(BoldFont, " tax return are listed below.");
    addEntries(report->getReportEntries(), store);
    addTextParagraph(BoldFont, "End of ");
    addText(BoldFont, name);
    addText(BoldFont, " entries.");
    return page.release();
}

ReportGlyph* YourEntriesReportCompiler::buildOptionEntriesReport(ReportMgmt::YourEntriesReportPtr& report,
                                                                 TaxDataStoreHandle store) {
    std::unique_ptr<ReportGlyph> page(beginEntriesReport(report));
    addOptionEntries(report->getReportEntries(), store);
    return page.release();
}

ReportGlyph*
YourEntriesReportCompiler::buildOtherTaxpayerFormsReport(ReportMgmt::YourEntriesReportPtr& report,
                                                         TaxDataStoreHandle store) {
    std::unique_ptr<ReportGlyph> page(beginEntriesReport(report));
    const EntryListIter entries = report->getReportEntries();
    if (entries.atEOL()) {
        addTextParagraph(NormalFont,
                         "Currently there are no forms assigned to the other taxpayer in your return.");
        addTextParagraph(NormalFont,
                         "This means you've already deleted them, or there were no forms assigned to "
                         "the other taxpayer when you imported last year's return.");
        addTextParagraph(NormalFont, "Forms you deleted have been permanently removed from your ");
        addText(NormalFont, Utils::UtilitiesMgr::getInstance().getInstallation().getTaxYearStr());
        addText(NormalFont, " return.");
    } else {
        addTextParagraph(NormalFont,
                         "Here is a list of the Other Taxpayer's Forms that we will delete from your "
                         "return.");
    }
    addBlankLine(NormalFont);
    addOtherTaxpayerForms(entries, store);
    return page.release();
}

bool YourEntriesReportCompiler::addCommonEntryLines(int formatCode, const std::string& entryText) {
    switch (formatCode) {
    case DataMgmt::kEntryItemHeading:
        addEntryHeading(entryText);
        return true;
    case DataMgmt::kEntryItemError:
    case DataMgmt::kEntryItemNote:
        addWideTextRow(entryText);
        return true;
    case DataMgmt::kEntryItemEmphasised:
        addEntryEmphasis(entryText);
        return true;
    default:
        // Deleted copies and unknown codes show nothing; values are the
        // caller's.
        return !isValueCode(formatCode);
    }
}

bool YourEntriesReportCompiler::beginEntry(EntryGroup& group, const EntryItem& entry, bool withHeading,
                                           const TaxDataStoreHandle& store) {
    if (group.startsGroup(entry) && entry.getFormId().isValid()) {
        addBlankLine(NormalFont);
        addBlankLine(NormalFont);
        if (withHeading)
            addFormHeading(entry.getFormId(), entry.getCopyNumber());
    }
    group.follow(entry);
    return !addCommonEntryLines(entry.getFormatCode(), store.idToString(entry.getEntryStringId()));
}

void YourEntriesReportCompiler::addEntries(EntryListIter entries, const TaxDataStoreHandle& store) {
    EntryGroup group;
    for (; !entries.atEOL(); entries.next()) {
        const EntryItemPtr entry = entries.getEntryItem();
        if (!beginEntry(group, *entry, true, store))
            continue;
        const std::string description = store.idToString(entry->getDescriptionStringId());
        addTextParagraph(NormalFont, "    ");
        addJumpButton(m_goToFormButton, group.form, group.copy, group.field);
        addText(NormalFont, " -- ");
        addLiveField(group.form, group.copy, group.field, LiveFieldLength);
        addText(NormalFont, "     ");
        addText(NormalFont, description);
    }
}

void YourEntriesReportCompiler::addOptionEntries(EntryListIter entries, const TaxDataStoreHandle& store) {
    EntryGroup group;
    for (; !entries.atEOL(); entries.next()) {
        const EntryItemPtr entry = entries.getEntryItem();
        if (!beginEntry(group, *entry, !isNoticeField(entry->getFieldId()), store))
            continue;
        const std::string description = store.idToString(entry->getDescriptionStringId());
        addTextParagraph(NormalFont, "    ");
        const bool optionForm = group.form == FormIds::Form92;
        if (optionForm && group.field == TaxpayerInfoFieldIds.Field969) {
            for (const char* line : PindrelNotice)
                addTextParagraph(NormalFont, line);
        } else if (optionForm && group.field == TaxpayerInfoFieldIds.Field701) {
            for (const char* line : RindleNotice)
                addTextParagraph(NormalFont, line);
        } else {
            addText(NormalFont, "  ");
            addLiveField(group.form, group.copy, group.field, LiveFieldLength);
            addText(NormalFont, "  ");
            addText(NormalFont, description);
        }
    }
}

void YourEntriesReportCompiler::addOtherTaxpayerForms(EntryListIter entries,
                                                      const TaxDataStoreHandle& store) {
    EntryGroup group;
    for (; !entries.atEOL(); entries.next()) {
        const EntryItemPtr entry = entries.getEntryItem();
        if (group.startsGroup(*entry) && entry->getFormId().isValid()) {
            const std::string description = store.idToString(entry->getDescriptionStringId());
            addFormTitleWithText("(" + description + ")", BoldFont, entry->getFormId(),
                                 entry->getCopyNumber(), 0, true, false);
        }
        group.follow(*entry);
    }
}

} // namespace GlyphReportMgmt
