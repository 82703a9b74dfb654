#include "glyphs/reports/LLYReportCompiler.h"

#include <memory>

#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/utils/UtilitiesMgr.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/reports/EntryGroup.h"
#include "glyphs/reports/ReportStyle.h"
#include "toolkit/graphics/FontPool.h"

namespace GlyphReportMgmt {

using DataMgmt::EntryItem;
using DataMgmt::EntryItemPtr;
using DataMgmt::EntryList;
using DataMgmt::EntryListIter;
using DataMgmt::TaxDataStoreHandle;
using GlyphMgmt::ReportGlyph;
using Primitives::MVImmutableFormIdentifier;

namespace {

constexpr int UpdatableReportKind = 12;
constexpr int LabelWidth = 250;
constexpr int ThisYearWidth = 120;
constexpr int LiveAmountLength = 12;

Utils::Installation& installation() {
    return Utils::UtilitiesMgr::getInstance().getInstallation();
}

bool isPlaceholderName(const std::string& name) {
    for (const char* placeholder : {"Field ", "Void ", "New Field"})
        if (name.find(placeholder) != std::string::npos)
            return true;
    return false;
}

bool hasValue(EntryListIter entries) {
    for (; !entries.atEOL(); entries.next())
        if (entries.getEntryItem()->getFormatCode() == DataMgmt::kEntryItemValue)
            return true;
    return false;
}

} // namespace

LLYReportCompiler::LLYReportCompiler(const DataMgmt::TaxReturnHandle* taxReturn, int reportKind)
    : ReportGlyphCompiler(*taxReturn), m_reportKind(reportKind), m_goToFormButton("gotofbtn", false) {}

LLYReportCompiler::~LLYReportCompiler() = default;

void LLYReportCompiler::addNoRelevantDataPage(const EntryListIter& entries, const TaxDataStoreHandle& store) {
    // A list without any entry has no first line to show.
    if (!entries.atEOL())
        addTextParagraph(BoldFont, store.idToString(entries.getEntryItem()->getEntryStringId()));
    addBlankLine(BoldFont);
    addTextParagraph(NormalFont, "We're sorry. This file contains no relevant data to import.");
    addBlankLine(NormalFont);
    addTextParagraph(NormalFont, "If this is not the correct file for your " +
                                     installation().getLastTaxYearStr() +
                                     " tax return, use Take Me To ... to return to" +
                                     " the Load Last Year's Data and Imports topic." +
                                     " Then, just go through the topic again," +
                                     " selecting the correct file when we ask for the" + " file name.");
}

void LLYReportCompiler::addIntroduction(bool updatable) {
    addTextParagraph(NormalFont, "This report shows your last year's entries");
    if (updatable) {
        addText(NormalFont, " and lets you update for this year.");
        addTextParagraph(
            NormalFont,
            "You may make changes here or click the 'Go To Form' button to work in the form itself.  "
            "From the form, you can return to this report by clicking the 'Close' button above the "
            "form");
    }
    addText(NormalFont, ".");
}

void LLYReportCompiler::addColumnTitles(int valueWidth, bool updatable) {
    addBlankLine(NormalFont);
    addRule(0, LabelWidth);
    beginCellRow();
    beginCell(LabelWidth);
    addText(BoldFont, "Field Description");
    beginCell(valueWidth);
    addText(BoldFont, installation().getLastTaxYearStr());
    if (updatable) {
        beginCell(ThisYearWidth);
        addText(BoldFont, installation().getTaxYearStr());
        beginCell(ButtonWidth);
        addText(BoldFont, " ");
    }
    endCellRow();
}

ReportGlyph* LLYReportCompiler::buildLastYearReport(EntryListIter& entries, TaxDataStoreHandle store) {
    std::unique_ptr<ReportGlyph> page(beginReport(nullptr));
    bool updatable = m_reportKind == UpdatableReportKind;
    const int valueWidth = updatable ? 250 : 440;
    EntryList informational(DataMgmt::kEntryListLocal, "informational text - belongs at end");
    EntryList deleted(DataMgmt::kEntryListLocal, "Deleted Form Copies");
    EntryList headers(DataMgmt::kEntryListLocal, "Header Lines");

    if (!hasValue(entries)) {
        addNoRelevantDataPage(entries, store);
        return page.release();
    }
    addIntroduction(updatable);

    for (EntryListIter all = entries; !all.atEOL(); all.next()) {
        const EntryItemPtr entry = all.getEntryItem();
        if (entry->getFormatCode() == DataMgmt::kEntryItemDeletedCopy)
            deleted.addItem(entry);
        else if (entry->getFormatCode() == DataMgmt::kEntryItemHeading)
            headers.addItem(entry);
    }
    EntryListIter nextDeleted = deleted.getIterator();
    if (!headers.isEmpty())
        addLastYearLine(valueWidth, updatable, 0, headers.getIterator().getEntryItem(), informational, store);

    EntryGroup group;
    MVImmutableFormIdentifier runForm;
    int displayCopy = 0;
    int nextDisplayCopy = 0;
    for (EntryListIter all = entries; !all.atEOL(); all.next()) {
        const EntryItemPtr entry = all.getEntryItem();
        const int code = entry->getFormatCode();
        if (code == DataMgmt::kEntryItemHeading)
            continue;
        if (code != DataMgmt::kEntryItemDeletedCopy && group.startsGroup(*entry)) {
            group.follow(*entry);
            // Copies of one form that follow each other are numbered on
            // from the first one's number.
            if (!runForm.isValid() || runForm != group.form) {
                runForm = group.form;
                displayCopy = group.copy;
            } else {
                displayCopy = nextDisplayCopy;
            }
            if (group.form.isValid()) {
                const bool wasDeleted = !nextDeleted.atEOL() &&
                                        nextDeleted.getEntryItem()->getFormId() == group.form &&
                                        nextDeleted.getEntryItem()->getCopyNumber() == group.copy;
                if (wasDeleted) {
                    --displayCopy;
                    updatable = false;
                }
                addFormTitle(BoldFont, group.form, displayCopy, group.copy, true, false);
                if (wasDeleted) {
                    beginParagraph(1);
                    addText(BoldFont,
                            "(was not imported because it is not relevant to this year's tax situation)");
                    nextDeleted.next();
                }
                addColumnTitles(valueWidth, updatable);
            }
            nextDisplayCopy = displayCopy + 1;
        }
        addLastYearLine(valueWidth, updatable, displayCopy, entry, informational, store);
    }

    for (EntryListIter notes = informational.getIterator(); !notes.atEOL(); notes.next())
        addWideTextRow(store.idToString(notes.getEntryItem()->getEntryStringId()));
    return page.release();
}

std::string LLYReportCompiler::fieldLabel(const EntryItem& entry) {
    const DataMgmt::FormFieldHandle field =
        getTaxReturn().getTaxForm(entry.getFormId(), 1).getFormField(entry.getFieldId());
    const std::string name = field.getDisplayName();
    return isPlaceholderName(name) ? field.getLineNumber() : name;
}

void LLYReportCompiler::addLastYearLine(int valueWidth, bool updatable, int displayCopy,
                                        const EntryItemPtr& entry, EntryList& informational,
                                        const TaxDataStoreHandle& store) {
    const std::string entryText = store.idToString(entry->getEntryStringId());
    switch (entry->getFormatCode()) {
    case DataMgmt::kEntryItemHeading:
        addEntryHeading(entryText);
        break;
    case DataMgmt::kEntryItemValue:
    case DataMgmt::kEntryItemAccumulated:
        beginCellRow();
        beginCell(LabelWidth);
        addText(NormalFont, fieldLabel(*entry));
        beginCell(valueWidth);
        addText(NormalFont, entryText);
        if (updatable) {
            beginCell(ThisYearWidth);
            addLiveField(entry->getFormId(), displayCopy, entry->getFieldId(), LiveAmountLength);
            addText(NormalFont, " ");
            if (entry->getFormatCode() == DataMgmt::kEntryItemAccumulated)
                addText(NormalFont, "*");
            beginCell(ButtonWidth);
            addJumpButton(m_goToFormButton, entry->getFormId(), displayCopy, entry->getFieldId());
        }
        endCellRow();
        break;
    case DataMgmt::kEntryItemError:
        addWideTextRow(entryText);
        break;
    case DataMgmt::kEntryItemNote:
        informational.addItem(entry);
        break;
    case DataMgmt::kEntryItemEmphasised:
        addEntryEmphasis(entryText);
        break;
    default:
        break;
    }
}

} // namespace GlyphReportMgmt
